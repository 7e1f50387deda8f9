#pragma once

#include <string>

#include "framework/core/Module.h"
#include "framework/game/Game.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev {

// The process-wide message listeners that belong to no window or scene: the session check, the
// heartbeat reply, the UDP ping reply, the server error notice and the frame commands. A module of
// the root behaviour; it also makes sure the shared records of the network layer exist.
class ProtocolReceiver : public Module<Game> {
public:
    // The text of the "Connect Error" dialog for a session-check result.
    static std::string CheckingContent(std::int32_t result);

protected:
    Routine on_init(ParamList param_list) override;

private:
    void on_checking(std::int32_t result);
    void on_server_error(const std::string& msg);
    void back_to_login();
};

}  // namespace DIDadezazev
