/*
 * Prepares robot opponents and the client record handed to a battle, and answers client
 * heartbeats. InitRobot turns a robot config row into a playable account: random medals and win
 * record first, then cards drawn by rarity, then the automatic deck and upgrade passes over those
 * cards. It finishes by setting a ControllerLevel, which battle settlement uses to tell robots
 * from people.
 */
#include "server/lobby/ServerExtension.h"

#include <algorithm>

#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Server {

// The address comes from the live client context, while the identity fields and ControllerLevel
// come from its stored data. Player data isn't filled in here.
std::shared_ptr<ClientData> ServerExtension::CreateBattleClientData(const ILobbyClientContext& client,
                                                                    std::int32_t battle_player_id) {
    const auto& data = *client.Data();
    auto record = std::make_shared<ClientData>();
    record->Id = data.Id;
    record->Uuid = data.Uuid;
    record->Token = data.Token;
    record->BattlePlayerId = battle_player_id;
    record->ClientAddress = client.UDPAddress();
    record->ControllerLevel = data.ControllerLevel;
    return record;
}

// Each pair is the number of cards to draw and the levels added to their base. Level 2 means 6
// ordinary cards at +6, 4 rare at +3, 1 epic at its base level and no legendary. A level outside 1
// to 3 gets the smallest set.
std::vector<ServerExtension::RobotCardConfig> ServerExtension::RobotCardSet(std::int32_t card_level) {
    switch (card_level) {
        case 3:
            return {{8, 8}, {6, 6}, {2, 2}, {0, 0}};
        case 2:
            return {{6, 6}, {4, 3}, {1, 0}, {0, 0}};
        case 1:
            return {{4, 4}, {3, 1}, {0, 0}, {0, 0}};
        default:
            return {{3, 0}, {0, 0}, {0, 0}, {0, 0}};
    }
}

IClientContext& ServerExtension::InitRobot(IClientContext& client, const TarvaneRobotConfig& robot_config,
                                           const IConfigSource& config_manager) {
    auto& data = *client.Data();
    auto& player = *data.PlayerData;
    if (!player.BattleData) player.BattleData = std::make_shared<Common::BattleData>();
    platform::random::Random medal_random = Progression::ServerEnvironment::NewRandom();
    player.BattleData->MedalCount = static_cast<std::int32_t>(
        RandomValueExtension::RandomValue(robot_config.RandomMedal, &medal_random).ToInt());
    platform::random::Random win_random = Progression::ServerEnvironment::NewRandom();
    // The range moves up by 16 wins per robot level: level 1 draws from 42 up to 58. Losses fill
    // the record up to 100 battles, so 50 wins go with 50 losses.
    const std::int32_t wins = win_random.Next(16 * robot_config.Level + 26, 16 * robot_config.Level + 42);
    player.BattleData->PvpWinnerTimes = wins;
    player.BattleData->PvpLoserTimes = 100 - wins;

    const auto card_set = RobotCardSet(robot_config.CardLevel);
    const auto resource_list = config_manager.ConfigList<TarvaneResourceConfig>();
    // Must keep the order of the RobotCardSet entries, since the loop pairs the two by index.
    const Common::RareType rarities[] = {Common::RareType_Ordinarily, Common::RareType_Rare,
                                         Common::RareType_Epic, Common::RareType_Legend};
    for (std::size_t i = 0; i < card_set.size(); ++i)
        init_robot_card(player, rarities[i], card_set[i].CardKind, card_set[i].CardExtraLevel, resource_list);
    // Both passes work on the player's cards, so they follow the draw.
    Progression::CommonExtension::CheckAutoPrepare(player, config_manager, Common::OpenLevel_All);
    Progression::CommonExtension::CheckAutoUpgrade(player, config_manager);
    // The added 1 keeps a robot with BrainLevel 0 above 0, the mark OnBattleResult tests to leave
    // robots out of medals and rewards.
    data.ControllerLevel = robot_config.BrainLevel + 1;
    return client;
}

void ServerExtension::init_robot_card(
    Common::PlayerData& player, Common::RareType rare_type, std::int32_t count, std::int32_t extra_level,
    const std::vector<std::shared_ptr<const TarvaneResourceConfig>>& resource_list) {
    // Only producers and towers of the wanted rarity can be drawn.
    std::vector<std::shared_ptr<const TarvaneResourceConfig>> candidates;
    for (const auto& resource : resource_list)
        if (resource->CardRare == rare_type &&
            (resource->Type == Common::ResourceType_Producer || resource->Type == Common::ResourceType_Tower))
            candidates.push_back(resource);
    platform::random::Random random = Progression::ServerEnvironment::NewRandom();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = random.Next(0, static_cast<std::int32_t>(candidates.size()));
        // Once the pool is empty no index is valid and the remaining rounds do nothing: asking for
        // 8 cards from 5 candidates unlocks 5.
        if (index >= static_cast<std::int32_t>(candidates.size())) continue;
        const auto& candidate = candidates[static_cast<std::size_t>(index)];
        auto resource = Progression::CommonExtension::EnsureGetValue(player.ResourceDict, candidate->ID);
        resource->Unlock = true;
        // Capped at the card's own maximum: base 1 plus 6 extra with a maximum of 5 gives 5.
        resource->Level = std::min(extra_level + candidate->BaseLevel, candidate->MaxLevel);
        // Removing the drawn card keeps later rounds from picking it again, so the cards are
        // distinct.
        candidates.erase(candidates.begin() + index);
    }
}

void ServerExtension::OnHeartbeat(IServerContext& context, const std::shared_ptr<Protocol::C2S_Heartbeat>&,
                                  const IClientContext& client) {
    context.SendProtocol(std::make_shared<Protocol::S2C_Heartbeat>(), client, false);
}

}  // namespace DIDadezazev::Server
