#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecords.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::BattleHarness {

// The shipped configuration tables (read by the start-up loader from an assets folder) and the
// players that the harness puts into its battles. Outlives every context it creates.
class HarnessWorld {
public:
    // False (with a reason) when the folder's tables do not load or lack the game settings.
    // overlay_dir (when not empty) holds tables of the same paths whose rows are added to the
    // shipped ones, replacing a row of the same id: data for tools and benchmarks that the game
    // does not ship.
    bool TryLoad(const std::string& assets_dir, std::string& error, const std::string& overlay_dir = "");

    // A battle of the level built with seeds drawn from a generator seeded with seed, so equal
    // arguments give equal battles. Null (with a reason) when the level cannot make one.
    std::shared_ptr<Battle::BattleContext> Create(std::int32_t level_id, std::int32_t seed,
                                                  std::string& error) const;
    // The same with the given players (the first is camp 1) in place of full-deck ones.
    std::shared_ptr<Battle::BattleContext> Create(std::int32_t level_id, std::int32_t seed,
                                                  const Battle::BattleExtension::PlayerDataList& players,
                                                  std::string& error) const;

    // The frame length of the game settings, in seconds.
    platform::fix64::Fix64 FrameSeconds() const;
    std::shared_ptr<const Battle::IConfigSource> Config() const { return _source; }
    // The game server's chest rules, so dropped chests open as in the game.
    std::shared_ptr<const Battle::BattleTreasureChestOpener> ChestOpener() const;

    // A player whose deck holds every card-weighted tower, producer, conversion and gobble
    // resource of the tables, at the resource's base level.
    std::shared_ptr<Common::PlayerData> PlayerData(const std::string& id) const;

private:
    std::shared_ptr<ConfigTables> _source = std::make_shared<ConfigTables>();
};

}  // namespace DIDadezazev::BattleHarness
