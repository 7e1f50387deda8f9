#include "net/FakeProtocolServer.h"

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "platform/proto/Descriptor.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;

DIDadezazev::Framework* FakeProtocolServer::Framework() const {
    return main_module() ? main_module()->Framework() : nullptr;
}

// A new server starts with empty tables; nothing else to prepare.
Routine FakeProtocolServer::on_init(ParamList) {
    co_return;
}

void FakeProtocolServer::OnReceivedProtocol(ProtocolPtr protocol) {
    if (!protocol) return;
    if (!accepts_from_client(&protocol->GetDescriptor())) {
        Logger::Warning(
            Format("FakeProtocolServer: {0} is taken only from the servers; a client's is dropped",
                   protocol->GetDescriptor().Name()));
        return;
    }
    _dispatch.Enqueue(std::move(protocol));
}

void FakeProtocolServer::Send(const platform::proto::Message& protocol) {
    if (IProtocolInbox* client = main_module()) client->OnReceivedProtocol(protocol.Clone());
}

void FakeProtocolServer::on_tick(float dt) {
    const float wait_time = main_module() ? main_module()->ReplyWaitSeconds() : 10.0f;
    // A message one hosted server posts to the other while the queue drains is handled in the
    // same drain, so a lobby -> battle -> lobby chain completes in one dispatch.
    _dispatch.Dispatch(dt, wait_time, {}, ProtocolDispatchTable::Drain::UntilEmpty);
}

}  // namespace DIDadezazev
