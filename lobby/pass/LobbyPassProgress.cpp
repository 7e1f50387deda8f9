/*
 * Reduces the battle pass to what a lobby box needs and paints it. Of asks BattlePassExtension for
 * the next free row and the claim flag, and Show turns those plus the live record into marks, text
 * and bar width.
 */
#include "lobby/pass/LobbyPassProgress.h"

#include "lobby/common/LobbyMainCommon.h"
#include "lobby/pass/BattlePassExtension.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

// The pass rules may add missing row entries; the boxes only read, so they ask on a copy.
LobbyPassProgress LobbyPassProgress::Of(const Common::PlayerData& player, const ConfigManager& configs) {
    LobbyPassProgress progress;
    // A player without a record gets an empty one, so no row has an entry and nothing is
    // claimable.
    const auto pass =
        player.BattlePassData ? player.BattlePassData->Clone() : std::make_shared<Common::BattlePassData>();
    // The pass rules demand these outputs, but the box has no use for them.
    BattlePassConfigPtr next_vip;
    std::int32_t unlock_id = 0;
    std::int32_t unlock_index = 0;
    BattlePassExtension::GetBattlePassUnlockData(*pass, player, configs.Tables(), progress.NextRewardRow,
                                                 next_vip, unlock_id, unlock_index, progress.HasClaim);
    return progress;
}

void LobbyPassBox::Show(const Common::PlayerData& player, const LobbyPassProgress& progress) const {
    LobbyMainCommon::SetActive(Vip, player.BattlePassData && player.BattlePassData->VipLevel > 0);
    LobbyMainCommon::SetActive(Reminder, progress.HasClaim);
    LobbyMainCommon::PlayClaimEffect(ClaimEffect, progress.HasClaim);
    // A waiting reward replaces the coin count, so this branch leaves before the text and bar are
    // written again.
    if (progress.HasClaim) {
        LobbyMainCommon::SetText(ProgressText, "Claim Reward");
        LobbyMainCommon::SetBarWidth(ProgressBar, FullWidth);
        return;
    }
    const std::int32_t coin = player.BattlePassData ? player.BattlePassData->BpCoin : 0;
    // Without a next row the need is 0 and the text ends in "/0".
    const std::int32_t need = progress.NextRewardRow ? progress.NextRewardRow->UnlockMedalCount : 0;
    LobbyMainCommon::SetText(ProgressText, platform::text::Format("{0}/{1}", coin, need));
    LobbyMainCommon::SetBarWidth(ProgressBar, LobbyMainCommon::Fraction(coin, need) * FullWidth);
}

}  // namespace DIDadezazev
