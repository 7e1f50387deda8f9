#pragma once

#include <memory>

#include "lobby/common/LobbyServices.h"

namespace DIDadezazev {

class BattleShareData;
class CommonShareData;

// The battle-result analytics record of the battle that just ended, for the local player of the
// battle's camp; the player's battle data is already the record after the battle. Throws
// std::runtime_error when a record it reads is missing.
std::shared_ptr<ILobbyAnalytics::BattleResult> BuildBattleResultBI(const CommonShareData& common,
                                                                   const BattleShareData& battle,
                                                                   bool is_winner);

// Builds and queues it; a failure is logged ("Send BattleResult Error: {0}") and nothing is queued.
void SendBattleResultBI(ILobbyAnalytics& analytics, const CommonShareData& common,
                        const BattleShareData& battle, bool is_winner);

}  // namespace DIDadezazev
