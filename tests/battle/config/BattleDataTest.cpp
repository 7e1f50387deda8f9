/*
 * Runs the battle rules on the JSON tables under the assets folder instead of on made-up data. The
 * tables are loaded once for the suite and read by each test through the configuration interface.
 * One test checks the map layouts, one builds a battle for each level and drives it for 200
 * frames, and one compares the waves offered to a high-ranked player with the chain written in the
 * tables. Players are given decks made from the resource table, so new rows of the dealt kinds
 * join the tests by themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionOperation.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/config/records/ConfigRegistry.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/support/BuildPaths.h"

// The battle tables the game ships must make every level playable: the battle builds, each
// player gets a hand of the map's kinds, and frames with card uses and merges run.
namespace DIDadezazev::Battle {
namespace {

using Fix64 = platform::fix64::Fix64;

// Passed to the loader as its file reader: the table path gets the assets folder in front and
// .json behind. A file that can't be opened gives nullopt, so the loader can tell a missing table
// from an empty one.
std::optional<std::string> asset_text(const std::string& path) {
    std::ifstream file(tarvane_test_support::SourceDir() + "/assets/" + path + ".json");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class BattleDataTest : public testing::Test {
protected:
    // Reading and parsing all registered tables is done once per suite. The tests share the
    // result, so they must treat it as read-only.
    static void SetUpTestSuite() {
        loaded = std::make_shared<ConfigTables>();
        loaded->Load(*ConfigRegistry::CreateFull(), asset_text);
    }
    static void TearDownTestSuite() { loaded.reset(); }

    // Returned as shared ownership of the interface, because a battle context takes the source in
    // that form.
    std::shared_ptr<IConfigSource> source() const { return loaded; }

    // A deck of every shipped card of the kinds a battle deals, at level 1.
    static std::shared_ptr<Common::PlayerData> player_data(const IConfigSource& tables,
                                                           const std::string& id) {
        auto data = std::make_shared<Common::PlayerData>();
        data->InfoData = std::make_shared<Common::PlayerInfoData>();
        data->InfoData->Id = id;
        auto group = CommonExtension::GetCurrentPrepareGroup(*data);
        for (const auto& row : tables.ConfigList<TarvaneResourceConfig>()) {
            const auto type = static_cast<Common::ResourceType>(row->Type);
            // Rows of other resource types are skipped, since the deck holds only these five
            // kinds.
            if (type != Common::ResourceType_Tower && type != Common::ResourceType_Producer &&
                type != Common::ResourceType_Conversion && type != Common::ResourceType_Gobble &&
                type != Common::ResourceType_Base)
                continue;
            // The first card of a kind creates that kind's entry and later cards find the same
            // one. Using the current cell count as the key numbers the cells 0, 1, 2 in table
            // order, with no gaps or overwritten cells.
            auto prepare = CommonExtension::EnsureGetValue(group->PrepareDict, type);
            prepare->Type = type;
            auto cell = std::make_shared<Common::PrepareCellData>();
            cell->ReferenceId = row->ID;
            prepare->CellDict.Set(prepare->CellDict.Count(), cell);
            // The cell only names a card by id; the player's level for it is kept here under the
            // same id, so both have to be filled for each row.
            auto resource = std::make_shared<Common::ResourceData>();
            resource->Id = row->ID;
            resource->Level = 1;
            data->ResourceDict.Set(row->ID, resource);
        }
        return data;
    }

    static std::shared_ptr<ConfigTables> loaded;
};

// The static member needs this definition outside the class. It stays null until SetUpTestSuite
// runs.
std::shared_ptr<ConfigTables> BattleDataTest::loaded;

TEST_F(BattleDataTest, TheBattleMapHasEverythingABattleNeeds) {
    const auto tables = source();
    for (const auto& map : tables->ConfigList<BattleMap>()) {
        for (const std::int32_t path_type : {1, 2, 3, 4})
            EXPECT_TRUE(map->LinkPathGroupDict.ContainsKey(path_type))
                << "map " << map->Id << " path " << path_type;
        for (const auto camp : {Common::BattleCamp_Camp_1, Common::BattleCamp_Camp_2}) {
            // Find gives a pointer to the stored entry, or null when the key is absent. The
            // assertion has to come before the dereference below, so a missing camp ends the test
            // with the map's id instead of crashing.
            const auto* camp_group = map->FixedLocationCampGroupDict.Find(camp);
            ASSERT_NE(camp_group, nullptr) << "map " << map->Id;
            const auto& groups = (*camp_group)->FixedLocationGroupDict;
            for (const auto type : {BattleFixedLocationType_Tower, BattleFixedLocationType_Producer,
                                    BattleFixedLocationType_Base})
                EXPECT_TRUE(groups.ContainsKey(type)) << "map " << map->Id << " type " << type;
            const auto* deploy = groups.Find(BattleFixedLocationType_Deploy);
            ASSERT_NE(deploy, nullptr);
            EXPECT_TRUE((*deploy)->FixedLocationDict.ContainsKey(10));
        }
    }
}

// Each level goes through the same steps: find its map, build a battle for two players with full
// decks, check the opening hands and waves, then play. The frames last 1/20 s, so 200 of them make
// 10 seconds of battle time.
TEST_F(BattleDataTest, EveryLevelBuildsAndPlays) {
    const auto tables = source();
    for (const auto& level : tables->ConfigList<TarvaneBattleLevelConfig>()) {
        const auto map_config = tables->Config<TarvaneBattleMapConfig>(level->MapID);
        ASSERT_NE(map_config, nullptr) << "level " << level->ID;
        // Keeps the lines reported while the battle is built, so that a null context can be
        // explained by the last one in the failure message.
        std::vector<std::string> log;
        const auto context = BattleExtension::GenerateBattleContext(
            tables, std::make_shared<test_support::EchoChestOpener>(), *map_config, *level,
            {player_data(*tables, "a"), player_data(*tables, "b")},
            [&](const std::string& line) { log.push_back(line); });
        ASSERT_NE(context, nullptr) << "level " << level->ID << (log.empty() ? "" : ": " + log.back());
        for (const auto& player : context->Battle->PlayerList)
            EXPECT_EQ(player->CurrentCardList.Count(), 4) << "level " << level->ID;
        EXPECT_FALSE(context->Battle->BattleLevel->WaveList.empty());

        const Fix64 dt = Fix64(1) / Fix64(20);
        for (std::int32_t frame = 0; frame < 200; ++frame) {
            // Every tenth frame each player uses a card, taking hand places 0 and 1 in turn: frame
            // 0 uses 0, frame 10 uses 1, frame 20 uses 0. The operations are recorded before
            // TickDrive runs that frame.
            if (frame % 10 == 0) {
                for (const auto& player : context->Battle->PlayerList) {
                    auto use = std::make_shared<Protocol::Operation>();
                    use->Type = Protocol::OperationType_UseCard;
                    use->CardIndex = (frame / 10) % 2;
                    BattleExtension::AddOperation(*context->GameRecord, player, use);
                }
            }
            BattleExtension::TickDrive(*context, dt);
        }
        // Asks only that some use was counted for the first player, not all 20 requests, so the
        // test does not depend on how many of them the rules accept.
        EXPECT_GT(context->Battle->PlayerList[0]->CardPool->TotalUseCount, 0) << "level " << level->ID;
    }
}

// A player at the top of the wave ladder is offered the level's whole chain, down to the wave
// that ends it (a chain that revisits a wave would show here as a list longer than the table).
TEST_F(BattleDataTest, APlayerAtTheTopWaveLevelIsOfferedTheWholeChain) {
    const auto tables = source();
    for (const auto& level : tables->ConfigList<TarvaneBattleLevelConfig>()) {
        if (level->Type != Common::LevelType_PVE) continue;
        SCOPED_TRACE(level->ID);
        std::vector<std::int32_t> chain;
        // Follows the first next-wave id from the start wave until a wave has none or is not in
        // the table. The size bound stops a circular chain: with 10 waves in the table the walk
        // ends at 11 entries.
        for (auto wave = tables->Config<TarvaneBattleWaveConfig>(level->StartWaveID);
             wave && chain.size() <= tables->ConfigList<TarvaneBattleWaveConfig>().size();
             wave = wave->NextWaveIDList.empty()
                        ? nullptr
                        : tables->Config<TarvaneBattleWaveConfig>(wave->NextWaveIDList[0]))
            chain.push_back(wave->ID);
        auto player = player_data(*tables, "top");
        player->BattleData = std::make_shared<Common::BattleData>();
        player->BattleData->PveData = std::make_shared<Common::PVEData>();
        // Has to be in place before the context is generated, because the wave list is read from
        // the finished context.
        player->BattleData->PveData->WaveLevel = 1000;
        const auto map_config = tables->Config<TarvaneBattleMapConfig>(level->MapID);
        ASSERT_NE(map_config, nullptr);
        const auto context =
            BattleExtension::GenerateBattleContext(tables, std::make_shared<test_support::EchoChestOpener>(),
                                                   *map_config, *level, {player}, [](const std::string&) {});
        ASSERT_NE(context, nullptr);
        std::vector<std::int32_t> offered;
        for (const auto& wave : context->Battle->BattleLevel->WaveList)
            offered.push_back(wave->Id);
        // Compares order as well as content, so a skipped, repeated or swapped wave fails.
        EXPECT_EQ(offered, chain);
    }
}

}  // namespace
}  // namespace DIDadezazev::Battle
