/*
 * Declares stateless helpers that set up robots, build the client record for a battle and answer
 * heartbeats. All are static and work on the contexts and config passed in, so nothing is kept
 * between calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneRobotConfig.h"
#include "schemas/Login.msg.h"
#include "server/ServerInterfaces.h"

namespace DIDadezazev::Server {

// Robots, the client heartbeat and the battle-side client record.
class ServerExtension {
public:
    // One rarity's share of a robot's cards: CardKind is how many different cards to draw, and
    // CardExtraLevel is added to each card's base level before the cap.
    struct RobotCardConfig {
        std::int32_t CardKind = 0;
        std::int32_t CardExtraLevel = 0;
        RobotCardConfig(std::int32_t card_kind, std::int32_t card_extra_level)
            : CardKind(card_kind), CardExtraLevel(card_extra_level) {}
        void Set(std::int32_t card_kind, std::int32_t card_extra_level) {
            CardKind = card_kind;
            CardExtraLevel = card_extra_level;
        }
    };

    static std::shared_ptr<ClientData> CreateBattleClientData(const ILobbyClientContext& client,
                                                              std::int32_t battle_player_id);
    // Changes the given client in place and returns the same reference; its data and player data
    // must already exist.
    static IClientContext& InitRobot(IClientContext& client, const TarvaneRobotConfig& robot_config,
                                     const IConfigSource& config_manager);
    // Draws up to count distinct cards of one rarity and unlocks them on the player; fewer when
    // the list runs short.
    static void init_robot_card(
        Common::PlayerData& player, Common::RareType rare_type, std::int32_t count, std::int32_t extra_level,
        const std::vector<std::shared_ptr<const TarvaneResourceConfig>>& resource_list);
    static void OnHeartbeat(IServerContext& context, const std::shared_ptr<Protocol::C2S_Heartbeat>& c2s,
                            const IClientContext& client);
    // The card sets by the robot row's CardLevel: ordinary, rare, epic, legendary.
    static std::vector<RobotCardConfig> RobotCardSet(std::int32_t card_level);
};

}  // namespace DIDadezazev::Server
