#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/NullSafeWidgets.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev::LobbyMainCommon {

using DIDadezazev::SetActive;
using DIDadezazev::SetText;
// Draws a bar: its size-delta width becomes fraction x full width, its height kept.
void SetBarWidth(platform::engine::RectTransform* bar, float width);
// clamp(have / need, 0, 1) in floating point; a need of 0 or less counts as full.
float Fraction(std::int64_t have, std::int64_t need);

std::shared_ptr<CommonShareData> ShareData(const BaseUI& ui);
ConfigManager* Configs(const BaseUI& ui);
// The player's record, or none before the first login reply.
std::shared_ptr<Common::PlayerData> Player(const BaseUI& ui);
std::int64_t ServerTime(const BaseUI& ui);
// Raises the player-record change so every view refreshes at the next shared-data tick.
void NotifyPlayerChanged(const BaseUI& ui);
// Shows or hides a box's claim glow; a shown glow plays its "ep_UI_Streamer" state when it has one.
void PlayClaimEffect(platform::engine::RectTransform* effect, bool visible);
// A reply's reward list as the reveal windows take it.
std::vector<std::shared_ptr<Common::RewardData>> RewardList(
    const platform::proto::Repeated<std::shared_ptr<Common::RewardData>>& list);
// The name a result code is shown by ("LackResource").
std::string ResultName(std::int32_t result);
void Toast(const BaseUI& ui, const std::string& text);

}  // namespace DIDadezazev::LobbyMainCommon
