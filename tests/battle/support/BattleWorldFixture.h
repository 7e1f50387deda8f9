/*
 * Sets up the config tables and the map for whole battles and creates contexts from them through
 * GenerateBattleContext. The constructor links the rows by id: levels name a map and a first wave,
 * waves name units, resources name units, and units name their first upgrade and merge rows.
 * player_data makes decks that refer to the same resource ids, so rows and decks must change
 * together. A test can adjust the public rows, the seed or the chest opener and then call create
 * or create_pvp.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/random/CommonRandom.h"
#include "framework/config/records/ConfigRecords.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/support/BattleConfigTables.h"

namespace DIDadezazev::Battle::test_support {

// A small but complete battle world: game settings, tower units 201-203, producer 301, monster
// 501 (all on upgrade rows 1000.. and merge rows 2000..), resources (towers 11-13 with weights
// 1, 1, 2, producer 21, conversion 71, gobble 81), products 1 (fixed, +50 %, chains 2) and 2
// (follow, +20 %), a map with three tower slots, two producer
// slots and deploy offset (0, 5) per camp, waves 1 -> {2, 3}, and PVE level 1 / PVP level 2
// (base price 10, increase 5).
struct BattleWorldFixture {
    using Fix64 = platform::fix64::Fix64;

    // These members are initialized in the order written, before the constructor body, so the rows
    // exist when it registers them.
    std::shared_ptr<BattleConfigTables> tables = std::make_shared<BattleConfigTables>();
    std::shared_ptr<TarvaneBattleMapConfig> map_config = std::make_shared<TarvaneBattleMapConfig>();
    std::shared_ptr<TarvaneBattleLevelConfig> pve_level = level(1, Common::LevelType_PVE);
    std::shared_ptr<TarvaneBattleLevelConfig> pvp_level = level(2, Common::LevelType_PVP);
    std::shared_ptr<BattleMap> map = std::make_shared<BattleMap>();
    std::shared_ptr<TarvaneBattleWaveConfig> wave_1 = wave(1, {2, 3});

    BattleWorldFixture() {
        auto game = std::make_shared<TarvaneConfig>();
        game->ID = 1;
        // Lower than the six merge rows added below, so rows exist beyond this limit.
        game->MaxMergeLevel = 4;
        game->WaveEarnPVEStore = 5;
        tables->Add<TarvaneConfig>(game);
        // The five units share one set of values and differ only in id, so a test tells them apart
        // by id alone.
        for (const std::int32_t id : {201, 202, 203, 301, 501})
            tables->Add<TarvaneBattleUnitConfig>(unit(id));
        for (std::int32_t level = 1; level <= 6; ++level) {
            auto card = std::make_shared<TarvaneBattleUnitUpgradeCardConfig>();
            // Level 1 must land on id 1000, the UpgradeCardID set by unit(). The six levels take
            // ids 1000 to 1005.
            card->ID = 999 + level;
            card->Level = level;
            // Grows with the level so that a result shows which row was used: 100 at level 1, 300
            // at level 3.
            card->Hp = 100 * level;
            card->Attack = 10;
            card->AttackRange = 100;
            card->AttackInterval = 1.0f;
            tables->Add<TarvaneBattleUnitUpgradeCardConfig>(card);
            auto merge = std::make_shared<TarvaneBattleUnitBattleMergeConfig>();
            merge->ID = 1999 + level;
            // Merge level 1 adds nothing, and each further level adds 0.5. Level 3, for example,
            // is row 2002 with a factor of 1.0.
            merge->Hp = 0.5f * static_cast<float>(level - 1);
            tables->Add<TarvaneBattleUnitBattleMergeConfig>(merge);
        }
        // The three tower weights add up to 4, and resource 13 holds half of that.
        add_resource(11, Common::ResourceType_Tower, 201, 1);
        add_resource(12, Common::ResourceType_Tower, 202, 1);
        add_resource(13, Common::ResourceType_Tower, 203, 2);
        add_resource(21, Common::ResourceType_Producer, 301, 1);
        // The producer refers to unit 301 as the towers refer to 201 to 203. Conversion and gobble
        // cards have reference 0, for which no unit row exists.
        add_resource(71, Common::ResourceType_Conversion, 0, 1);
        add_resource(81, Common::ResourceType_Gobble, 0, 1);
        tables->Add<TarvaneBattleWaveConfig>(wave_1);
        // Waves 2 and 3 have no successors, so the chain that starts at wave 1 ends after one
        // step.
        tables->Add<TarvaneBattleWaveConfig>(wave(2, {}));
        tables->Add<TarvaneBattleWaveConfig>(wave(3, {}));
        tables->Add<TarvaneBattleLevelConfig>(pve_level);
        tables->Add<TarvaneBattleLevelConfig>(pvp_level);
        // Product 1 names product 2 as its chained product. Product 2 names 0, which has no row,
        // so the chain stops there.
        tables->Add<TarvaneBattleProductConfig>(product(1, BattleMovementType_Fixed, 0.5f, 2));
        tables->Add<TarvaneBattleProductConfig>(product(2, BattleMovementType_Follow, 0.2f, 0));
        map_config->ID = 1;
        tables->Add<TarvaneBattleMapConfig>(map_config);
        build_map();
        // The map is registered under an explicit key. It must equal the BattleMapID that level()
        // sets, and it matches the id of map_config too.
        tables->Add<BattleMap>(1, map);
    }

    static std::shared_ptr<TarvaneBattleUnitConfig> unit(std::int32_t id) {
        auto row = std::make_shared<TarvaneBattleUnitConfig>();
        row->ID = id;
        // Must stay the id of the first upgrade and merge rows that the constructor adds.
        row->UpgradeCardID = 1000;
        row->BattleMergeID = 2000;
        // Normal and PVP energy differ, so a result of 4 or 6 shows which one was used.
        row->DeathEnergy = 4;
        row->PvpDeathEnergy = 6;
        row->ArrivedHurt = 1;
        row->ColliderType = 0;
        row->ColliderSize = {40, 40};
        return row;
    }

    // A product with no life span configured, 10 x 10 collider.
    static std::shared_ptr<TarvaneBattleProductConfig> product(std::int32_t id, BattleMovementType movement,
                                                               float extra_power, std::int32_t chained) {
        auto row = std::make_shared<TarvaneBattleProductConfig>();
        row->ID = id;
        row->MovementType = movement;
        row->ExtraPowerFactor = extra_power;
        // The id of another product row, or 0 for none.
        row->ProductID = chained;
        row->MoveSpeed = 300;
        row->ColliderSize = {10, 10};
        return row;
    }

    // The PVE and PVP levels share prices, energy, time limit and score factors, so a difference
    // between two battles made from them comes from the type or the id. The map and wave ids must
    // name entries that the constructor adds.
    static std::shared_ptr<TarvaneBattleLevelConfig> level(std::int32_t id, Common::LevelType type) {
        auto row = std::make_shared<TarvaneBattleLevelConfig>();
        row->ID = id;
        row->Type = type;
        row->BattleMapID = 1;
        row->StartWaveID = 1;
        row->BasePrice = 10;
        row->IncreasePrice = 5;
        row->InitialEnergy = 100;
        row->SupplyEnergy = 3;
        row->SupplyEnergyInterval = 1.0f;
        row->BattleLimitTime = 10.0f;
        row->ScoreKillFactor = 2.0f;
        row->ScoreSummonCardFactor = 0.5f;
        row->ScoreArrivedFactor = 10.0f;
        return row;
    }

    static std::shared_ptr<TarvaneBattleWaveConfig> wave(std::int32_t id, std::vector<std::int32_t> next) {
        auto row = std::make_shared<TarvaneBattleWaveConfig>();
        row->ID = id;
        // The list is taken by value and moved into the row, so a caller's own vector is not
        // changed.
        row->NextWaveIDList = std::move(next);
        row->UnlockWaveLevel = 1;
        row->Type = 1;
        // A single entry, whose first number is the id of the monster unit row 501.
        row->DataList = {IntV6{501, 2, 100, 100, 7, 1}};
        row->ProduceInterval = 1.0f;
        return row;
    }

    // A player whose deck holds towers 11-13, producer 21, conversion 71 and gobble 81, all level 1.
    static std::shared_ptr<Common::PlayerData> player_data(const std::string& id) {
        auto data = std::make_shared<Common::PlayerData>();
        data->InfoData = std::make_shared<Common::PlayerInfoData>();
        data->InfoData->Id = id;
        data->InfoData->Nickname = "nick_" + id;
        data->BattleData = std::make_shared<Common::BattleData>();
        // The same for each player, so both sides of a PVP battle begin with equal medals.
        data->BattleData->MedalCount = 30;
        auto group = std::make_shared<Common::PrepareGroup>();
        // Fills one deck and the owned resources in the same step, so no card in a deck lacks its
        // resource data. It works on group and data by reference and stores the deck in the group
        // under its type.
        const auto deck = [&](Common::ResourceType type, std::vector<std::int32_t> ids) {
            auto prepare = std::make_shared<Common::PrepareData>();
            prepare->Type = type;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                auto cell = std::make_shared<Common::PrepareCellData>();
                cell->ReferenceId = ids[i];
                // Cells are keyed by position in the deck, starting at 0, while ResourceDict is
                // keyed by resource id. The tower deck {11, 12, 13} gives cells 0, 1 and 2, and
                // resources 11, 12 and 13.
                prepare->CellDict.Set(static_cast<std::int32_t>(i), cell);
                auto resource = std::make_shared<Common::ResourceData>();
                resource->Id = ids[i];
                resource->Level = 1;
                data->ResourceDict.Set(ids[i], resource);
            }
            group->PrepareDict.Set(type, prepare);
        };
        deck(Common::ResourceType_Tower, {11, 12, 13});
        deck(Common::ResourceType_Producer, {21});
        deck(Common::ResourceType_Conversion, {71});
        deck(Common::ResourceType_Gobble, {81});
        // The player has this one prepare group, stored under key 0.
        data->PrepareGroupDict.Set(0, group);
        return data;
    }

    // A battle built with a fixed seed source (seed), so seeds are repeatable.
    std::int32_t seed = 1234;
    // Chests echo their id and multiple as the reward, so the expected loot can be written down
    // without config rows. A test may put another opener here before calling create.
    std::shared_ptr<const BattleTreasureChestOpener> chest_opener = std::make_shared<EchoChestOpener>();
    // Builds a context from the current state of the fixture, so changes to map_config, seed or
    // chest_opener must come before the call.
    std::shared_ptr<BattleContext> create(const TarvaneBattleLevelConfig& level_config,
                                          const BattleExtension::PlayerDataList& players,
                                          std::vector<std::string>* log = nullptr) {
        // A new source with no draws taken on each call, so two battles created with the same seed
        // value start from the same seed sequence. Changing the seed member gives another one.
        CommonRandom seeds(seed, 0);
        BattleExtension::EventLog sink;
        // Without a log the sink stays empty. With one, the lambda keeps only the pointer, so the
        // vector must live as long as the context may still write lines to it.
        if (log) sink = [log](const std::string& line) { log->push_back(line); };
        return BattleExtension::GenerateBattleContext(tables, chest_opener, *map_config, level_config,
                                                      players, seeds, sink);
    }

    std::shared_ptr<BattleContext> create_pvp(std::vector<std::string>* log = nullptr) {
        // Player "a" comes first in the list and "b" second.
        return create(*pvp_level, {player_data("a"), player_data("b")}, log);
    }

private:
    // A reference of 0 stands for a card with no unit behind it. Each card costs the same energy,
    // 1, so cards differ by type, reference and weight.
    void add_resource(std::int32_t id, Common::ResourceType type, std::int32_t reference,
                      std::int32_t weight) {
        auto row = std::make_shared<TarvaneResourceConfig>();
        row->ID = id;
        row->Type = type;
        row->ReferenceID = reference;
        row->CardWeight = weight;
        row->CardEnergy = 1;
        tables->Add<TarvaneResourceConfig>(row);
    }

    // Converts whole numbers to raw fixed-point values, the form that map positions are stored in.
    static std::shared_ptr<BattleVector2> vector(std::int32_t x, std::int32_t y) {
        auto v = std::make_shared<BattleVector2>();
        v->X = Fix64(x).Raw();
        v->Y = Fix64(y).Raw();
        return v;
    }

    void add_locations(Common::BattleCamp camp, BattleFixedLocationType type, std::int32_t count,
                       std::int32_t y) {
        // Called several times per camp, so the camp's entry has to be fetched if it exists.
        // Replacing it would drop the groups added before.
        auto camp_group = CommonExtension::EnsureGetValue(map->FixedLocationCampGroupDict, camp);
        camp_group->BattleCamp = camp;
        auto group = std::make_shared<BattleFixedLocationGroup>();
        group->LoopCounter = std::make_shared<Common::SchedulerLoopCounterInt32>();
        // Ids start at 1 and set the x position: three slots at y -500 lie at (100, -500), (200,
        // -500) and (300, -500). A count of 0 creates the group with no slots.
        for (std::int32_t id = 1; id <= count; ++id) {
            auto location = std::make_shared<BattleFixedLocation>();
            location->Id = id;
            location->Position = vector(100 * id, y);
            group->FixedLocationDict.Set(id, location);
        }
        camp_group->FixedLocationGroupDict.Set(type, group);
    }

    // Each path type gets one straight path of two points along x = 0, stored under key 0.
    void add_path(BattleLinkPathGroup::Types::Type type, std::int32_t from_y, std::int32_t to_y) {
        auto group = std::make_shared<BattleLinkPathGroup>();
        auto path = std::make_shared<BattleLinkPath>();
        path->PositionList.Add(vector(0, from_y));
        path->PositionList.Add(vector(0, to_y));
        group->LinkPathDict.Set(0, path);
        map->LinkPathGroupDict.Set(type, group);
    }

    void build_map() {
        map->Id = 1;
        for (const auto camp : {Common::BattleCamp_Camp_1, Common::BattleCamp_Camp_2}) {
            // The camps face each other across y = 0: camp 1 at -500, camp 2 at 500.
            const std::int32_t y = camp == Common::BattleCamp_Camp_1 ? -500 : 500;
            add_locations(camp, BattleFixedLocationType_Tower, 3, y);
            // The offset is added for both camps, which puts producers at y -400 for camp 1 and
            // 600 for camp 2.
            add_locations(camp, BattleFixedLocationType_Producer, 2, y + 100);
            add_locations(camp, BattleFixedLocationType_Base, 1, y);
            // Creates an empty deploy group. The lookups with At below need both the camp entry
            // and this group, so the call must come before them.
            add_locations(camp, BattleFixedLocationType_Deploy, 0, 0);
            auto deploy = std::make_shared<BattleFixedLocation>();
            deploy->Id = 10;
            // The same small vector for both camps, since it is an offset and not a place on the
            // map.
            deploy->Position = vector(0, 5);
            map->FixedLocationCampGroupDict.At(camp)
                ->FixedLocationGroupDict.At(BattleFixedLocationType_Deploy)
                ->FixedLocationDict.Set(10, deploy);
        }
        using Type = BattleLinkPathGroup::Types::Type;
        // The paths between players mirror each other and the level paths start from the middle at
        // y 0. All four end at -400 or 400, which is 100 short of the tower rows.
        add_path(Type::P1_To_P2, -400, 400);
        add_path(Type::P2_To_P1, 400, -400);
        add_path(Type::Level_To_P1, 0, -400);
        add_path(Type::Level_To_P2, 0, 400);
    }
};

}  // namespace DIDadezazev::Battle::test_support
