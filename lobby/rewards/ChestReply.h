#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"

namespace DIDadezazev::LobbyMainCommon {

// What a chest box does with the lobby's answer to its open request (the PVP and the PVE chest
// answer alike): a refusal is toasted; a success takes the reply's maps and battle record into
// the player's record, opens the reveal with the record from before the request, raises the
// record's change when the reveal closes, posts the tutorial trigger and queues the cost.
template <class TReply>
void ApplyChestReply(const BaseUI& box, const std::shared_ptr<Common::PlayerData>& before,
                     const std::shared_ptr<TReply>& reply, std::int32_t reason, std::int32_t chest_level,
                     GuideTriggerType guide_trigger) {
    if (!reply) return;
    if (reply->Result != Common::Result_Success) {
        Toast(box, "Collect failed, reason: " + ResultName(reply->Result));
        return;
    }
    const std::shared_ptr<CommonShareData> data = ShareData(box);
    const auto player = data ? data->PlayerData() : nullptr;
    if (!player) return;
    Battle::CommonExtension::Sync(player->ResourceDict, reply->ResourceDict);
    Battle::CommonExtension::Sync(player->PrepareGroupDict, reply->PrepareGroupDict);
    player->BattleData = reply->BattleData;
    auto* reveal = box.UIManager()
                       ? box.UIManager()->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath)
                       : nullptr;
    if (reveal != nullptr) {
        reveal->Init(RewardList(reply->RewardList), before, reason, chest_level, false);
        reveal->OnWindowClose.AddListener(
            [data](WindowUI&) { data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty); });
    } else {
        data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
    }
    PostGuideTrigger(box.Framework(), guide_trigger);
    SendLobbyItemChange(box.Framework(), RewardList(reply->CostList), player, reason, true);
}

}  // namespace DIDadezazev::LobbyMainCommon
