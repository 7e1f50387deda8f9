#pragma once

#include <memory>

#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

// The sub-records of a player record that the rules write. A record parsed from storage or a
// message may lack any of them; writers create what is missing, readers treat it as empty.
class PlayerRecords {
public:
    static Common::BattleData& EnsureBattleData(Common::PlayerData& player) {
        if (!player.BattleData) player.BattleData = std::make_shared<Common::BattleData>();
        return *player.BattleData;
    }

    static Common::PVEData& EnsurePveData(Common::PlayerData& player) {
        Common::BattleData& battle_data = EnsureBattleData(player);
        if (!battle_data.PveData) battle_data.PveData = std::make_shared<Common::PVEData>();
        return *battle_data.PveData;
    }

    static Common::BattlePassData& EnsureBattlePassData(Common::PlayerData& player) {
        if (!player.BattlePassData) player.BattlePassData = std::make_shared<Common::BattlePassData>();
        return *player.BattlePassData;
    }

    static Common::GiftPackData& EnsureGiftPackData(Common::PlayerData& player) {
        if (!player.GiftPackData) player.GiftPackData = std::make_shared<Common::GiftPackData>();
        return *player.GiftPackData;
    }

    // Read-only views: null when the sub-record is absent.
    static const Common::PVEData* FindPveData(const Common::PlayerData& player) {
        return player.BattleData ? player.BattleData->PveData.get() : nullptr;
    }
};

}  // namespace DIDadezazev::Progression
