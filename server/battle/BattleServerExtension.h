#pragma once

#include <memory>

#include "schemas/ServerProtocol.msg.h"
#include "server/ServerInterfaces.h"

namespace DIDadezazev::Server {

// The battle server's handler of a battle creation request.
class BattleServerExtension {
public:
    static void OnCreateBattle(IBattleServerContext& context,
                               const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b);
};

}  // namespace DIDadezazev::Server
