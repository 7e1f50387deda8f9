#pragma once

#include <functional>
#include <memory>

#include "framework/core/Module.h"
#include "net/ProtocolDispatchTable.h"
#include "net/ProtocolInbox.h"

namespace DIDadezazev {

class Framework;

// The base of an in-process server that takes the network's place in single mode. Attached under
// the dispatcher, it receives every client message as an object, dispatches it to the hosted
// servers' handlers in its own tick, and hands its replies to the client as copies.
class FakeProtocolServer : public Module<IProtocolInbox> {
public:
    DIDadezazev::Framework* Framework() const;

    // The hosted servers register their request handlers here; called once after the start-up.
    virtual void OnRegisterProtocolReceiver() = 0;

    // Queues a client's message object itself for the hosted servers; one the host takes only from
    // its own servers is dropped with a warning.
    void OnReceivedProtocol(ProtocolPtr protocol);

    template <class T>
    ProtocolDispatchTable::ListenerId RegisterProtocolListener(
        std::function<void(const std::shared_ptr<T>&)> callback) {
        return _dispatch.AddListener(&T::Descriptor(),
                                     [callback = std::move(callback)](const ProtocolPtr& protocol) {
                                         callback(std::static_pointer_cast<T>(protocol));
                                     });
    }
    template <class T>
    void DeregisterProtocolListener(ProtocolDispatchTable::ListenerId id) {
        _dispatch.RemoveListener(&T::Descriptor(), id);
    }

    // Delivers a deep copy to the client's receive queue.
    void Send(const platform::proto::Message& protocol);
    template <class TWaitProtocol>
    void Send(const platform::proto::Message& protocol,
              std::function<void(const std::shared_ptr<TWaitProtocol>&)> on_success,
              std::function<void()> on_failed) {
        AddWaitProtocol<TWaitProtocol>(std::move(on_success), std::move(on_failed));
        Send(protocol);
    }
    template <class TWaitProtocol>
    void AddWaitProtocol(std::function<void(const std::shared_ptr<TWaitProtocol>&)> on_success,
                         std::function<void()> on_failed) {
        auto wait_data = std::make_shared<ProtocolWaitData>();
        if (on_success)
            wait_data->OnSuccess = [on_success = std::move(on_success)](const ProtocolPtr& reply) {
                on_success(std::static_pointer_cast<TWaitProtocol>(reply));
            };
        wait_data->OnFailed = std::move(on_failed);
        _dispatch.AddWaiter(&TWaitProtocol::Descriptor(), std::move(wait_data));
    }

    std::size_t QueuedCount() const { return _dispatch.QueuedCount(); }

protected:
    Routine on_init(ParamList param_list) override;
    void on_tick(float dt) override;
    // Whether a client may send messages of this type; the messages the hosted servers send each
    // other are refused by the host that defines them.
    virtual bool accepts_from_client(ProtocolType) const { return true; }
    // Queues a message one hosted server sends another.
    void post_between_servers(ProtocolPtr protocol) { _dispatch.Enqueue(std::move(protocol)); }

private:
    ProtocolDispatchTable _dispatch;
};

}  // namespace DIDadezazev
