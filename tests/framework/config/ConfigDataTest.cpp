// The shipped tables: they all load, and every id one table names exists where it points.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/config/records/ConfigRegistry.h"
#include "schemas/Battle.msg.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using Battle::BattleMap;
using platform::engine::LogChannel;
using tarvane_test_support::LogCapture;

// One whole unit in fixed point with 32 fraction bits: 1 << 32 = 4294967296, so a position of -200
// is stored as -200 * kOne = -858993459200. The shift starts from a 64-bit 1 because shifting a
// 32-bit int by 32 is undefined.
constexpr std::int64_t kOne = std::int64_t{1} << 32;

// Carries a list of types as an empty value, so that a lambda can deduce the whole pack from its
// argument without building any record. BattleMap stays out of the list below because its key
// field is spelled Id, which record_id does not handle.
template <class... T>
struct RecordClasses {};
using AllRecordClasses =
    RecordClasses<TarvaneBattleServerConfig, TarvaneRobotConfig, TarvaneLobbyServerConfig, CommonConfig,
                  TarvaneBattleElementConfig, TarvaneBattleWaveConfig, TarvaneConfig,
                  TarvaneBattleMapRewardConfig, TarvaneBattlePassConfig, TarvaneBattleLevelConfig,
                  TarvaneBattleProductConfig, TarvaneResourceTypeConfig, TarvaneBattleUnitUpgradeCardConfig,
                  TarvaneBattlePassSeasonConfig, TarvaneResourceConfig, TarvaneBattleUnitConfig,
                  TarvaneMonsterCollectionConfig, TarvaneGuideStepConfig, TarvaneShopConfig,
                  TarvaneTreasureChestConfig, TarvaneBattleUnitBattleMergeConfig,
                  TarvaneBattleClassifyRelationConfig, TarvaneTipConfig, TarvaneBattleMapConfig>;

// Hides the one difference in spelling among the listed classes, so that the loading test can
// treat them alike.
template <class T>
std::int32_t record_id(const T& record) {
    // This must be if constexpr: the branch not taken is dropped for each T, while a plain if
    // would compile both and fail on the member the class lacks.
    if constexpr (std::is_same_v<T, CommonConfig>)
        return record.id;
    else
        return record.ID;
}

// The repository's tables, read from their files with the built-in registry.
class ConfigDataTest : public ::testing::Test {
protected:
    // Runs before each test, so every test loads its own full set. A registered path P is read
    // from assets/P.json under the source folder. A file that cannot be opened gives nullopt
    // rather than an empty text, so that the loader sees a missing table and not a malformed one.
    void SetUp() override {
        tables.Load(*ConfigRegistry::CreateFull(), [](const std::string& path) -> std::optional<std::string> {
            std::ifstream file(tarvane_test_support::SourceDir() + "/assets/" + path + ".json");
            if (!file) return std::nullopt;
            return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        });
        config = &tables;
    }

    // Relies on the lookup answering null for an id without a row; nearly every reference check
    // below goes through it.
    template <class T>
    bool has(std::int32_t id) const {
        return config->Config<T>(id) != nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<const T>> rows() const {
        return config->ConfigList<T>();
    }

    LogCapture load_log;  // from before the loading on
    ConfigTables tables;
    // A const view of tables, set once SetUp has loaded them, so tests can look rows up but not
    // load or clear.
    const ConfigTables* config = nullptr;
};

// Any line on the Error channel during SetUp fails the test with its text. After that, each class
// must have at least one row, and each row must be found again under the id it carries.
TEST_F(ConfigDataTest, EveryTableLoadsWithoutAnErrorAndHoldsRowsUnderTheirOwnIds) {
    for (const auto& line : load_log.lines)
        EXPECT_NE(line.channel, LogChannel::Error) << line.text;
    // The outer lambda gets the pack from the tag argument. The inner one takes no argument that R
    // could be deduced from, so the fold names it through the explicit template operator() call,
    // once per class in list order.
    auto check = [&]<class... T>(RecordClasses<T...>) {
        auto one = [&]<class R>() {
            SCOPED_TRACE(typeid(R).name());
            auto list = rows<R>();
            EXPECT_FALSE(list.empty());
            for (const auto& record : list) {
                // Both sides are shared pointers, so this compares identity: the lookup must
                // return the very record that the list holds. A row keyed "7" whose ID says 8
                // fails here, since looking up 8 gives null or another record.
                EXPECT_EQ(config->Config<R>(record_id(*record)), record);
            }
        };
        (one.template operator()<T>(), ...);
    };
    check(AllRecordClasses{});
    // The same round trip for the battle maps, which use Id.
    auto maps = rows<BattleMap>();
    ASSERT_FALSE(maps.empty());
    for (const auto& map : maps) {
        EXPECT_EQ(config->Config<BattleMap>(map->Id), map);
    }
}

// Compares raw integers, so a position that lost even the lowest fraction bit while being read
// would fail.
TEST_F(ConfigDataTest, BattleMapPositionsAreTheRawFixedPointValuesOfTheText) {
    auto map = config->Config<BattleMap>(1);
    ASSERT_NE(map, nullptr);
    // A plain 8, without the kOne scale that the positions below carry.
    EXPECT_EQ(map->LinkPathArrivedDistance, 8);
    const auto& camp_one = *map->FixedLocationCampGroupDict.At(1);
    const auto& towers = *camp_one.FixedLocationGroupDict.At(1);
    const auto& first = *towers.FixedLocationDict.At(1);
    EXPECT_EQ(first.Position->X, -200 * kOne);
    EXPECT_EQ(first.Position->Y, -250 * kOne);
    // The same group and location as above, but for camp 2: its Y is +250 where camp 1 has -250.
    const auto& camp_two_first =
        *map->FixedLocationCampGroupDict.At(2)->FixedLocationGroupDict.At(1)->FixedLocationDict.At(1);
    EXPECT_EQ(camp_two_first.Position->Y, 250 * kOne);
    const auto& path = *map->LinkPathGroupDict.At(3)->LinkPathDict.At(0);
    // The size is asserted before indexing, since a failed ASSERT leaves the test while a failed
    // EXPECT would run on into the missing element.
    ASSERT_GE(path.PositionList.size(), 2u);
    EXPECT_EQ(path.PositionList[0]->X, -400 * kOne);
    EXPECT_EQ(path.PositionList[0]->Y, -100 * kOne);
}

// Walks every map and demands path groups 1 to 4, camps 1 and 2, and within each camp location
// kinds 1 to 3 and 9. Find gives a null pointer for a missing key, so a gap is reported under the
// traced map id instead of being dereferenced. The first missing group ends the whole test, later
// maps included.
TEST_F(ConfigDataTest, BattleMapsMeetTheBattleInvariants) {
    for (const auto& map : rows<BattleMap>()) {
        SCOPED_TRACE(map->Id);
        for (std::int32_t path_group : {1, 2, 3, 4}) {
            const auto* group = map->LinkPathGroupDict.Find(path_group);
            ASSERT_NE(group, nullptr) << "path group " << path_group;
            // Each group needs a path under key 0, and that path needs at least one position.
            const auto* path = (*group)->LinkPathDict.Find(0);
            ASSERT_NE(path, nullptr);
            EXPECT_FALSE((*path)->PositionList.empty());
        }
        for (std::int32_t camp : {1, 2}) {
            SCOPED_TRACE(camp);
            const auto* camp_group = map->FixedLocationCampGroupDict.Find(camp);
            ASSERT_NE(camp_group, nullptr);
            // The camp is stored twice, as the dictionary key and as an enum inside the group; the
            // two must agree.
            EXPECT_EQ(static_cast<std::int32_t>((*camp_group)->BattleCamp), camp);
            const auto& kinds = (*camp_group)->FixedLocationGroupDict;
            // For these kinds the loop counter has to list exactly the location ids, in the
            // dictionary's own order, with Max equal to their number. Locations 1, 2, 3 need
            // ValueList {1, 2, 3} and Max 3; adding a location without extending the counter
            // fails.
            for (std::int32_t kind : {1, 2, 3}) {
                const auto* group = kinds.Find(kind);
                ASSERT_NE(group, nullptr) << "location kind " << kind;
                ASSERT_NE((*group)->LoopCounter, nullptr);
                std::vector<std::int32_t> ids;
                for (const auto& [id, location] : (*group)->FixedLocationDict) {
                    EXPECT_GE(id, 1);
                    // The id is also held twice, as key and as field.
                    EXPECT_EQ(location->Id, id);
                    EXPECT_NE(location->Position, nullptr);
                    EXPECT_TRUE(location->UnitList.empty());
                    ids.push_back(id);
                }
                // Copied into a vector so that it can be compared with ids as a sequence: {2, 1,
                // 3} does not match {1, 2, 3}.
                std::vector<std::int32_t> counter((*group)->LoopCounter->ValueList.begin(),
                                                  (*group)->LoopCounter->ValueList.end());
                EXPECT_EQ(counter, ids);
                EXPECT_EQ((*group)->LoopCounter->Max, static_cast<std::int32_t>(ids.size()));
            }
            // Kind 9 is held to less than the kinds above: it must exist and contain location 10,
            // and its counter is not looked at.
            const auto* deploy = kinds.Find(9);
            ASSERT_NE(deploy, nullptr);
            EXPECT_NE((*deploy)->FixedLocationDict.Find(10), nullptr);
        }
    }
}

// Works in two passes whose order matters: the resources first yield the highest card level of
// each unit, then the units use that number to decide how many upgrade rows must exist.
TEST_F(ConfigDataTest, BattleRowsPointAtRowsThatExist) {
    const std::int32_t max_merge_level = config->SingleConfig<TarvaneConfig>()->MaxMergeLevel;
    std::map<std::int32_t, std::int32_t> card_levels;  // unit id -> highest card level of its cards
    for (const auto& resource : rows<TarvaneResourceConfig>()) {
        SCOPED_TRACE(resource->ID);
        switch (resource->Type) {
            case 2:  // producer
            case 3:  // tower
            case 5:  // base
                // Asserted before the level is recorded, so card_levels gets entries here only for
                // units that have a row.
                ASSERT_TRUE(has<TarvaneBattleUnitConfig>(resource->ReferenceID));
                // operator[] starts a new unit at 0, so the first card sets the value and later
                // ones can only raise it. Two cards of one unit with MaxLevel 5 and 8 leave 8.
                card_levels[resource->ReferenceID] =
                    std::max(card_levels[resource->ReferenceID], resource->MaxLevel);
                EXPECT_GE(resource->BaseLevel, 1);
                EXPECT_LE(resource->BaseLevel, resource->MaxLevel);
                break;
            case 1:  // element
                EXPECT_TRUE(has<TarvaneBattleElementConfig>(resource->ReferenceID));
                break;
            // The ReferenceID of other resource types is not checked.
            default:
                break;
        }
    }
    for (const auto& unit : rows<TarvaneBattleUnitConfig>()) {
        SCOPED_TRACE(unit->ID);
        // A unit that no card refers to reads 0 here; the max lifts that to 1, so its first
        // upgrade row is still required.
        const std::int32_t levels = std::max(1, card_levels[unit->ID]);
        for (std::int32_t level = 1; level <= levels; ++level) {
            // Upgrade rows of a unit lie on consecutive ids, starting at UpgradeCardID for level
            // 1. With UpgradeCardID 100 and three levels, rows 100, 101 and 102 must exist.
            auto upgrade =
                config->Config<TarvaneBattleUnitUpgradeCardConfig>(unit->UpgradeCardID + level - 1);
            ASSERT_NE(upgrade, nullptr) << "card level " << level;
            for (std::int32_t element : upgrade->AttackElementIDList)
                EXPECT_TRUE(has<TarvaneBattleElementConfig>(element));
            // A product is required only once some level has an attack of at least 1; a unit that
            // never attacks may leave AttackProductID pointing nowhere.
            if (upgrade->Attack >= 1) {
                EXPECT_TRUE(has<TarvaneBattleProductConfig>(unit->AttackProductID));
            }
        }
        // Merge rows are consecutive as well, but their number is the global MaxMergeLevel, the
        // same for every unit. With BattleMergeID 20 and a maximum of 3, these are rows 20 to 22.
        for (std::int32_t merge = 1; merge <= max_merge_level; ++merge)
            EXPECT_TRUE(has<TarvaneBattleUnitBattleMergeConfig>(unit->BattleMergeID + merge - 1));
        for (std::int32_t produced : unit->DeathProduce) {
            EXPECT_TRUE(has<TarvaneBattleUnitConfig>(produced));
        }
        EXPECT_GE(unit->ColliderSize.size(), 2u);
    }
    for (const auto& product : rows<TarvaneBattleProductConfig>()) {
        EXPECT_GE(product->ColliderSize.size(), 2u);
        // A product may name a further product; a value below 1 names none.
        if (product->ProductID >= 1) {
            EXPECT_TRUE(has<TarvaneBattleProductConfig>(product->ProductID));
        }
    }
    for (const auto& collection : rows<TarvaneMonsterCollectionConfig>())
        for (const auto& entry : collection->UnitList) {
            EXPECT_TRUE(has<TarvaneBattleUnitConfig>(entry.V1));
        }
    // No column read in this test leads to these ids, so they are listed by hand.
    for (std::int32_t classify_id : {11, 12, 21, 22, 41, 42, 51, 52})
        EXPECT_TRUE(has<TarvaneBattleClassifyRelationConfig>(classify_id)) << classify_id;
}

// Starts at each level's first wave and follows entry 0 of NextWaveIDList until an id has no wave
// row. Other branches are not walked.
TEST_F(ConfigDataTest, LevelsAndWavesFormChainsThatEnd) {
    for (const auto& level : rows<TarvaneBattleLevelConfig>()) {
        SCOPED_TRACE(level->ID);
        EXPECT_TRUE(has<BattleMap>(level->BattleMapID));
        for (std::int32_t card : level->CardGuide) {
            EXPECT_TRUE(has<TarvaneResourceConfig>(card));
        }
        // Follow the first branch; a PVP level opens every wave, so its chain must end on its own.
        std::set<std::int32_t> seen;
        auto wave = config->Config<TarvaneBattleWaveConfig>(level->StartWaveID);
        ASSERT_NE(wave, nullptr);
        while (wave != nullptr) {
            // insert reports false for an id already in the set. For a chain 1, 2, 1 the assert
            // leaves the test on the second visit to 1; without it the loop would never finish.
            ASSERT_TRUE(seen.insert(wave->ID).second) << "the chain returns to wave " << wave->ID;
            // The last wave also has to name a successor, one without a row, so a chain ends on a
            // failed lookup and not on an empty list.
            EXPECT_FALSE(wave->NextWaveIDList.empty()) << wave->ID;
            for (const auto& entry : wave->DataList) {
                // Type decides which table V1 points into: a monster collection for type 0, a
                // single unit otherwise.
                if (wave->Type == 0)
                    EXPECT_TRUE(has<TarvaneMonsterCollectionConfig>(entry.V1)) << wave->ID;
                else
                    EXPECT_TRUE(has<TarvaneBattleUnitConfig>(entry.V1)) << wave->ID;
                // Here V5 is itself the chest id, with 0 for no chest.
                if (entry.V5 != 0) {
                    EXPECT_TRUE(has<TarvaneTreasureChestConfig>(entry.V5));
                }
            }
            for (const auto& idle : wave->IdleRewardList) {
                EXPECT_GE(idle.V3, 1) << wave->ID;
                // Unlike in DataList, V5 only tells that the reward is a chest; the chest id is in
                // V1.
                if (idle.V5 != 0) {
                    EXPECT_TRUE(has<TarvaneTreasureChestConfig>(idle.V1));
                }
            }
            if (wave->FirstPassTreasureID != 0) {
                EXPECT_TRUE(has<TarvaneTreasureChestConfig>(wave->FirstPassTreasureID));
            }
            // The check for an empty list above only records a failure and goes on, so this guard
            // is what keeps index 0 from being read on an empty list.
            wave = wave->NextWaveIDList.empty()
                       ? nullptr
                       : config->Config<TarvaneBattleWaveConfig>(wave->NextWaveIDList[0]);
        }
    }
    auto game = config->SingleConfig<TarvaneConfig>();
    auto guide = config->Config<TarvaneBattleLevelConfig>(game->EntryGuideLevelID);
    ASSERT_NE(guide, nullptr);
    // Type 1 is also what the lobby test requires of each map's PVELevelID, whereas PVPLevelID
    // needs type 0.
    EXPECT_EQ(guide->Type, 1);
}

// Follows the ids outside battle: default rewards, maps, chests, shop items, the pass and the
// servers.
TEST_F(ConfigDataTest, LobbyRowsPointAtRowsThatExist) {
    auto game = config->SingleConfig<TarvaneConfig>();
    for (const auto& reward : game->DefaultRewardList) {
        EXPECT_TRUE(has<TarvaneResourceConfig>(reward.V1));
    }
    // These three must exist whether or not a row names them.
    EXPECT_TRUE(has<TarvaneResourceConfig>(1) && has<TarvaneResourceConfig>(2) &&
                has<TarvaneResourceConfig>(3));

    // Map ids climb one by one from 1, each with its levels and chest sequences.
    std::int32_t expected_map = 1;
    for (const auto& map : rows<TarvaneBattleMapConfig>()) {
        SCOPED_TRACE(map->ID);
        // Rows arrive in the order of the text, so this demands both gapless ids and ascending
        // order in the file. Ids 1, 2, 3 pass; 1, 3 fails because 2 was expected.
        EXPECT_EQ(map->ID, expected_map++);
        // Asserted, because the type checks after it dereference the looked-up levels.
        ASSERT_TRUE(has<TarvaneBattleLevelConfig>(map->PVPLevelID));
        ASSERT_TRUE(has<TarvaneBattleLevelConfig>(map->PVELevelID));
        EXPECT_EQ(config->Config<TarvaneBattleLevelConfig>(map->PVPLevelID)->Type, 0);
        EXPECT_EQ(config->Config<TarvaneBattleLevelConfig>(map->PVELevelID)->Type, 1);
        EXPECT_TRUE(has<TarvaneTreasureChestConfig>(map->PVETreasureChestID));
        EXPECT_TRUE(has<TarvaneTreasureChestConfig>(map->PVPTreasureChestID));
        // The two counts may be equal.
        EXPECT_LE(map->ExitMedalCount, map->EnterMedalCount);
        for (std::int32_t resource : map->UnlockResourceList) {
            EXPECT_TRUE(has<TarvaneResourceConfig>(resource));
        }
    }
    for (const auto& reward : rows<TarvaneBattleMapRewardConfig>())
        for (const auto& entry : reward->RewardList) {
            EXPECT_TRUE(has<TarvaneResourceConfig>(entry.V1));
        }

    // Chests: paid prices of at least 1, nested chests that exist and never lead back.
    for (const auto& chest : rows<TarvaneTreasureChestConfig>()) {
        SCOPED_TRACE(chest->ID);
        EXPECT_GE(chest->ExtraPrice, 1);
        // Walks all chests nested under this one, with pending as a stack. reached lets each
        // nested chest in once, so a chest shared by two parents is opened once and the walk ends.
        std::vector<std::int32_t> pending{chest->ID};
        std::set<std::int32_t> reached;
        while (!pending.empty()) {
            auto current = config->Config<TarvaneTreasureChestConfig>(pending.back());
            pending.pop_back();
            // Nested ids are pushed without a check; one that has no row shows up here when it is
            // popped.
            ASSERT_NE(current, nullptr);
            for (const auto& entry : current->RewardList) {
                // V4 tells what V1 is: a resource id when 0, another chest's id otherwise.
                if (entry.V4 == 0) {
                    EXPECT_TRUE(has<TarvaneResourceConfig>(entry.V1));
                    continue;
                }
                // Catches a way back to the starting chest at any depth. For A to B to C to B, the
                // walk from A ends quietly thanks to reached, and the loop is reported when B is
                // the start.
                ASSERT_NE(entry.V1, chest->ID) << "chest contains itself";
                if (reached.insert(entry.V1).second) pending.push_back(entry.V1);
            }
        }
    }
    for (const auto& item : rows<TarvaneShopConfig>()) {
        SCOPED_TRACE(item->ID);
        EXPECT_GE(item->CurrencyPrice, 1);
        // Zero or a negative id means the item sells no chest.
        if (item->TreasureChestID > 0) {
            EXPECT_TRUE(has<TarvaneTreasureChestConfig>(item->TreasureChestID));
        }
        for (const auto& entry : item->RewardList) {
            EXPECT_TRUE(has<TarvaneResourceConfig>(entry.V1));
        }
    }

    // The pass: rows of existing seasons whose rewards exist; the first season's id names a row.
    auto seasons = rows<TarvaneBattlePassSeasonConfig>();
    // front() on an empty vector is undefined, so this has to stop the test.
    ASSERT_FALSE(seasons.empty());
    EXPECT_TRUE(has<TarvaneBattlePassConfig>(seasons.front()->ID));
    for (const auto& row : rows<TarvaneBattlePassConfig>()) {
        SCOPED_TRACE(row->ID);
        EXPECT_TRUE(has<TarvaneBattlePassSeasonConfig>(row->SeasonID));
        // Despite the name RewardList, each of the two is a pointer to a single reward, and both
        // must be set. V1 selects the table for V2: 1 a resource, 2 a chest. Other values of V1
        // pass without a lookup.
        for (const auto& reward : {row->RewardList, row->VIPRewardList}) {
            ASSERT_NE(reward, nullptr);
            if (reward->V1 == 1) {
                EXPECT_TRUE(has<TarvaneResourceConfig>(reward->V2));
            }
            if (reward->V1 == 2) {
                EXPECT_TRUE(has<TarvaneTreasureChestConfig>(reward->V2));
            }
        }
    }

    // The servers the login and the service kit read.
    for (std::int32_t server : {101, 201}) {
        auto lobby = config->Config<TarvaneLobbyServerConfig>(server);
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->Address, nullptr);
        EXPECT_FALSE(lobby->BISecret.empty());
        // The same id has to exist in both the lobby and the battle server table.
        EXPECT_TRUE(has<TarvaneBattleServerConfig>(server));
    }
}

// The message-id table: one distinct 16-bit id per message class name.
TEST(ProtocolMapData, GivesEveryMessageItsOwnSixteenBitId) {
    // Read straight from the file, not through the registry or ConfigTables.
    std::ifstream file(tarvane_test_support::SourceDir() + "/assets/Config/Common/ProtocolMap.json");
    ASSERT_TRUE(file);
    const auto table = nlohmann::ordered_json::parse(file);
    ASSERT_TRUE(table.is_object());
    std::set<std::int64_t> ids;
    for (const auto& [name, id] : table.items()) {
        // Checked first because get would throw on a string and end the loop without naming the
        // entry. A number written as 3.0 is refused too, as it parses as a float.
        ASSERT_TRUE(id.is_number_integer()) << name;
        EXPECT_GE(id.get<std::int64_t>(), 0) << name;
        // The id is read as 64 bits, so 65536 is seen as too large; read into 16 bits it would
        // wrap to 0 and pass.
        EXPECT_LE(id.get<std::int64_t>(), 65535) << name;
        EXPECT_TRUE(ids.insert(id.get<std::int64_t>()).second) << name << " shares its id";
    }
    // The loop above would accept an empty object, so a few names are required outright.
    for (const char* name :
         {"C2S_Login", "S2C_Login", "C2S_Heartbeat", "S2C_Heartbeat", "C2S_SyncFrameCmd", "S2C_SyncFrameCmd",
          "C2S_MatchOperation", "L2B_CreateBattle", "C2S_DebugResource"})
        EXPECT_TRUE(table.contains(name)) << name;
}

}  // namespace
}  // namespace DIDadezazev
