#pragma once

#include <cstdint>
#include <string>

namespace DIDadezazev {

class Framework;
class GuideManager;
class LobbyManager;

// The lobby services the battle flow calls, found in the subsystem container (none before the
// start-up has registered them).
namespace LobbyFlowServices {
GuideManager* Guide(const Framework* framework);
LobbyManager* Lobby(const Framework* framework);
void ForceQuitGuide(const Framework* framework);
void AddGuideTrigger(const Framework* framework, std::int32_t trigger_type, const std::string& param);
}  // namespace LobbyFlowServices

}  // namespace DIDadezazev
