#include "net/FakeProtocolServer.h"

#include "framework/root/Framework.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev {

DIDadezazev::Framework* FakeProtocolServer::Framework() const {
    return DIDadezazev::Framework::Instance();
}

// A new server starts with empty tables; nothing else to prepare.
Routine FakeProtocolServer::on_init(ParamList) {
    co_return;
}

void FakeProtocolServer::Send(const platform::proto::Message& protocol) {
    if (ProtocolManager* client = main_module()) client->OnReceivedProtocol(protocol.Clone());
}

void FakeProtocolServer::on_tick(float dt) {
    const float wait_time = main_module() ? main_module()->ProtocolWaitTime : 10.0f;
    _dispatch.Dispatch(dt, wait_time, {});
}

}  // namespace DIDadezazev
