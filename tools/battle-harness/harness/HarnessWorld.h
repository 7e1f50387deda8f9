#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "battle/context/BattleContext.h"
#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecords.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::BattleHarness {

// The shipped configuration tables (read by the start-up loader from an assets folder) and the
// players that the harness puts into its battles. Outlives every context it creates.
class HarnessWorld {
public:
    // Every battle of this world gets chest_opener (see UnopenedChests).
    explicit HarnessWorld(std::shared_ptr<const Battle::BattleTreasureChestOpener> chest_opener)
        : _chest_opener(std::move(chest_opener)) {}

    // False (with a reason) when the folder's tables do not load or lack the game settings.
    bool TryLoad(const std::string& assets_dir, std::string& error);

    // A battle of the level built with seeds drawn from a generator seeded with seed, so equal
    // arguments give equal battles. Null (with a reason) when the level cannot make one.
    std::shared_ptr<Battle::BattleContext> Create(std::int32_t level_id, std::int32_t seed,
                                                  std::string& error) const;

    // The frame length of the game settings, in seconds.
    platform::fix64::Fix64 FrameSeconds() const;
    std::shared_ptr<const Battle::IConfigSource> Config() const { return _source; }
    std::shared_ptr<const Battle::BattleTreasureChestOpener> ChestOpener() const { return _chest_opener; }

    // A player whose deck holds every card-weighted tower, producer, conversion and gobble
    // resource of the tables, at the resource's base level.
    std::shared_ptr<Common::PlayerData> PlayerData(const std::string& id) const;

private:
    std::shared_ptr<ConfigTables> _source = std::make_shared<ConfigTables>();
    std::shared_ptr<const Battle::BattleTreasureChestOpener> _chest_opener;
};

}  // namespace DIDadezazev::BattleHarness
