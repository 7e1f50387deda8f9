#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Module.h"
#include "net/ProtocolDispatchTable.h"
#include "net/ProtocolInbox.h"
#include "net/ProtocolTransport.h"
#include "net/ProtocolWaitData.h"

namespace DIDadezazev {

class FakeProtocolServer;
class WebSocketConnection;
class UDPClientThread;

using ProtocolListenerId = ProtocolDispatchTable::ListenerId;

// The message dispatcher, the network module's submodule. Frames messages as a 2-byte
// little-endian id and the message's encoding, writes the session token into requests, queues what
// the network threads parse and dispatches it once per second-based pass to listeners and
// one-shot waiters. While an in-process server is attached and enabled it takes the network's place.
class ProtocolManager : public Module<IProtocolTransport>, public IProtocolInbox {
public:
    static constexpr std::int32_t ProtocolIDSize = 2;

    // Message types whose missing-listener warning and log lines are left out while IsLogExcept.
    std::set<std::string> LogExceptProtocolType;
    bool IsLogExcept = true;
    std::string TokenPropertyName;
    std::string InsertToken;
    float ProtocolWaitTime = 10.0f;  // seconds

    // The framework of the network module this dispatcher belongs to; none while detached.
    DIDadezazev::Framework* Framework() const override;
    float ReplyWaitSeconds() const override { return ProtocolWaitTime; }

    void Send(const ProtocolPtr& protocol, std::shared_ptr<WebSocketConnection> connection = nullptr);

    // The request form: waits for one TWaitProtocol, raising the waiting block meanwhile.
    template <class TWaitProtocol>
    void Send(const ProtocolPtr& protocol,
              std::function<void(const std::shared_ptr<TWaitProtocol>&)> on_success,
              std::function<void()> on_failed = {}, std::shared_ptr<WebSocketConnection> connection = nullptr,
              bool use_net_block = true) {
        ProtocolCallback typed;
        if (on_success)
            typed = [on_success = std::move(on_success)](const ProtocolPtr& reply) {
                on_success(std::static_pointer_cast<TWaitProtocol>(reply));
            };
        send_waiting(&TWaitProtocol::Descriptor(), protocol, std::move(typed), std::move(on_failed),
                     std::move(connection), use_net_block);
    }

    // The udp_client argument is passed on; the network module uses its own current client.
    void SendByUDP(const ProtocolPtr& protocol, std::shared_ptr<UDPClientThread> udp_client = nullptr);

    template <class T>
    ProtocolListenerId RegisterProtocolListener(std::function<void(const std::shared_ptr<T>&)> callback) {
        return RegisterProtocolListener(&T::Descriptor(),
                                        [callback = std::move(callback)](const ProtocolPtr& protocol) {
                                            callback(std::static_pointer_cast<T>(protocol));
                                        });
    }
    template <class T>
    void DeregisterProtocolListener(ProtocolListenerId id) {
        DeregisterProtocolListener(&T::Descriptor(), id);
    }
    // The same by class descriptor, for callers that pick classes at run time.
    ProtocolListenerId RegisterProtocolListener(ProtocolType type, ProtocolCallback callback) {
        return _dispatch.AddListener(type, std::move(callback));
    }
    void DeregisterProtocolListener(ProtocolType type, ProtocolListenerId id) {
        _dispatch.RemoveListener(type, id);
    }

    // Network threads: parses one frame and queues the message. An empty, short or unknown frame is
    // logged and dropped (false); a body that does not parse throws for the transport to log.
    bool OnReceivedBuffers(std::span<const std::uint8_t> buffers);
    // Any thread: queues an already parsed message.
    void OnReceivedProtocol(ProtocolPtr protocol) override;

    template <class T>
    Routine ConnectFakeProtocolServer() {
        co_await register_submodule<T>();
        attach_fake_protocol_server(submodule<T>());
    }
    // The same for a server type known only at run time (a layer below the host attaches it).
    Routine ConnectFakeProtocolServer(ModuleFactory server);
    template <class T>
    Routine DisconnectFakeProtocolServer() {
        co_await DisconnectFakeProtocolServer(std::type_index(typeid(T)));
    }
    Routine DisconnectFakeProtocolServer(std::type_index server_type);
    template <class T>
    T* GetFakeProtocolServer() const {
        return dynamic_cast<T*>(_fake_protocol_server);
    }
    FakeProtocolServer* GetFakeProtocolServer() const { return _fake_protocol_server; }
    // Whether an in-process server is attached and enabled, so that sends reach it instead of a
    // socket.
    bool IsLoopbackActive() const;

    // Fills the id tables from the JSON object of class names to ids; false when it is no such object.
    bool LoadProtocolMap(std::string_view json);
    // The frame of a message; false when its class has no id.
    bool TryFrame(const platform::proto::Message& protocol, std::vector<std::uint8_t>& frame) const;
    ProtocolType FindProtocolType(std::uint16_t id) const;
    bool TryGetProtocolID(ProtocolType type, std::uint16_t& id) const;

    std::size_t WaitingCount() const { return _dispatch.WaiterCount(); }
    // Received messages not dispatched yet (any thread).
    std::size_t QueuedCount() const { return _dispatch.QueuedCount(); }
    bool IsWaiting(ProtocolType type) const { return _dispatch.HasWaiter(type); }

    // The message's text for log lines: at most 1024 characters, with the session token and the
    // account id masked.
    static std::string print_protocol(const platform::proto::Message& protocol);

protected:
    Routine on_init(ParamList param_list) override;
    void on_tick(float dt) override;

private:
    bool try_prepare_frame(const ProtocolPtr& protocol, bool log, std::vector<std::uint8_t>& frame);
    void send_waiting(ProtocolType reply_type, const ProtocolPtr& protocol, ProtocolCallback on_success,
                      std::function<void()> on_failed, std::shared_ptr<WebSocketConnection> connection,
                      bool use_net_block);
    void insert_token(platform::proto::Message& protocol) const;
    bool loopback_takes(const ProtocolPtr& protocol);
    bool is_log_excepted(ProtocolType type) const;
    void attach_fake_protocol_server(FakeProtocolServer* server);
    void parse_prevent_strip_message() const;

    std::unordered_map<std::uint16_t, ProtocolType> _id_to_type_dict;
    std::unordered_map<ProtocolType, std::uint16_t> _type_to_id_dict;
    ProtocolDispatchTable _dispatch;
    FakeProtocolServer* _fake_protocol_server = nullptr;
};

}  // namespace DIDadezazev
