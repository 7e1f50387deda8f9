#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// What the lobby's pass boxes show of the battle pass: the next row whose free reward is still to
// claim (null when the season has no rows) and whether any reward can be claimed now. It reads the
// record only.
struct LobbyPassProgress {
    std::shared_ptr<const TarvaneBattlePassConfig> NextRewardRow;
    bool HasClaim = false;

    static LobbyPassProgress Of(const Common::PlayerData& player, const ConfigManager& configs);
};

// The parts of a lobby pass box (any may be missing from a template).
struct LobbyPassBox {
    platform::engine::GameObject* Vip = nullptr;
    platform::engine::GameObject* Reminder = nullptr;
    platform::engine::RectTransform* ClaimEffect = nullptr;
    platform::engine::Text* ProgressText = nullptr;
    platform::engine::RectTransform* ProgressBar = nullptr;
    float FullWidth = 0.0f;

    // The VIP mark, the reminder, the glow, and "Claim Reward" on a full bar or coins/need.
    void Show(const Common::PlayerData& player, const LobbyPassProgress& progress) const;
};

}  // namespace DIDadezazev
