/*
 * Tests the shipped JSON data by loading it once for the suite and sharing it through a static
 * pointer that the tests only read. Some tests go through the rows and follow their ids into other
 * tables; others run the real progression rules on a fresh player and check that the data lets
 * them get where they should. Several checks put bounds on row counts, so adding or removing
 * cards, maps or chests can require a change here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "framework/config/ConfigRegistry.h"
#include "framework/config/ConfigTables.h"
#include "server/progression/CurrencyExtension.h"
#include "server/progression/TreasureExtension.h"
#include "tests/server/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

// The lobby tables the game ships must let every progression rule run: ids that one table names
// exist in the table they point into, chests nest without cycles, the ladder climbs.
namespace {

using namespace tarvane_test_support;
using Server::CommonExtension;
using Server::CurrencyExtension;

// Reads from the source tree named by TARVANE_SOURCE_DIR. A file that cannot be opened gives
// nullopt, which the loader can tell apart from a file with no text.
std::optional<std::string> asset_text(const std::string& path) {
    std::ifstream file(std::string(TARVANE_SOURCE_DIR) + "/assets/" + path + ".json");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped tables, read by the same loader as at start-up.
class LobbyDataTest : public testing::Test {
protected:
    // The tables are loaded through the concrete type but kept as the interface, which is all the
    // tests use. Loading once is enough because each test changes only its own player.
    static void SetUpTestSuite() {
        auto* loaded = new ConfigTables();
        loaded->Load(*ConfigRegistry::CreateFull(), asset_text);
        tables = loaded;
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }

    static bool ResourceExists(std::int32_t id) {
        return tables->Config<TarvaneResourceConfig>(id) != nullptr;
    }
    static bool ChestExists(std::int32_t id) {
        return tables->Config<TarvaneTreasureChestConfig>(id) != nullptr;
    }

    static Battle::IConfigSource* tables;
};

Battle::IConfigSource* LobbyDataTest::tables = nullptr;

TEST_F(LobbyDataTest, EveryTableLoadsWithoutAnError) {
    // The suite's own load ran before this capture existed, so its errors would be missed. The
    // tables are loaded a second time with the log already listening.
    LogCapture log;
    ConfigTables again;
    again.Load(ConfigRegistry(), asset_text);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 0u)
        << (log.lines.empty() ? "" : log.lines[0].text);
}

TEST_F(LobbyDataTest, ANewPlayerStartsWithPlacedCardsAndTodaysPlays) {
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "lobby-data-test", 1, 1, *tables);
    EXPECT_GT(CurrencyExtension::GetCurrency(player, Coin), 0);
    std::int32_t cards = 0;
    for (const auto& [id, entry] : player.ResourceDict) {
        const auto row = tables->Config<TarvaneResourceConfig>(id);
        ASSERT_NE(row, nullptr) << id;
        // Locked entries need a row in the resource table but no place in a group, so they are
        // skipped only after the row check.
        if (!entry->Unlock) continue;
        ++cards;
        EXPECT_EQ(entry->Level, row->BaseLevel);
        // An unlocked card must stand in every prepare group, not just one, among the cells for
        // its own type.
        for (const auto& [group, prepare_group] : player.PrepareGroupDict) {
            const auto cells = CellsOf(player, group, row->Type);
            EXPECT_NE(std::find(cells.begin(), cells.end(), id), cells.end()) << id << " in group " << group;
        }
    }
    EXPECT_GE(cards, 2);
    EXPECT_EQ(player.PrepareGroupDict.Count(), tables->SingleConfig<TarvaneConfig>()->MaxPrepareGroupCount);
    EXPECT_EQ(player.BattlePassData->RewardDict.size(), 1u);
    EXPECT_GT(player.BattleData->PvpDailyPlayTimes, 0);
    EXPECT_GT(player.BattleData->PveData->PvePlayTimes, 0);
    for (const IntV2& reward : tables->SingleConfig<TarvaneConfig>()->DefaultRewardList)
        EXPECT_TRUE(ResourceExists(reward.V1)) << reward.V1;
}

TEST_F(LobbyDataTest, TenToTwentyCardsThatUpgradeToTheirMaximum) {
    std::int32_t cards = 0;
    std::set<std::int32_t> rarities;
    for (const auto& row : tables->ConfigList<TarvaneResourceConfig>()) {
        if (row->Type != Tower && row->Type != Producer) continue;
        ++cards;
        rarities.insert(row->CardRare);
        // A new player for each card keeps one card's upgrade from affecting the next.
        PlayerData player;
        const auto entry = Entry(player, row->ID);
        entry->Unlock = true;
        entry->Level = row->BaseLevel;
        // A thousand copies must carry the card from its base level to its maximum in one call. A
        // table that asks for more stops short and fails the check below.
        entry->Count = 1000;
        CommonExtension::CheckAutoUpgrade(player, *tables);
        EXPECT_EQ(entry->Level, row->MaxLevel) << row->ID;
    }
    EXPECT_GE(cards, 10);
    EXPECT_LE(cards, 20);
    // The playable cards must between them use exactly four different rarities.
    EXPECT_EQ(rarities.size(), 4u);
}

TEST_F(LobbyDataTest, TheMapLadderClimbs) {
    const auto maps = tables->ConfigList<TarvaneBattleMapConfig>();
    ASSERT_GE(maps.size(), 3u);
    ASSERT_LE(maps.size(), 5u);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE(maps[i]->ID);
        // Ids must follow list order without gaps: index 0 is map 1, index 1 is map 2.
        EXPECT_EQ(maps[i]->ID, static_cast<std::int32_t>(i) + 1);
        // The exit threshold may equal the entry threshold but not exceed it. Entry thresholds
        // themselves must rise strictly from one map to the next.
        EXPECT_LE(maps[i]->ExitMedalCount, maps[i]->EnterMedalCount);
        if (i > 0) {
            EXPECT_GT(maps[i]->EnterMedalCount, maps[i - 1]->EnterMedalCount);
        }
        for (const std::int32_t id : maps[i]->UnlockResourceList)
            EXPECT_TRUE(ResourceExists(id)) << id;
        for (const std::int32_t start : {maps[i]->PVETreasureChestID, maps[i]->PVPTreasureChestID}) {
            ASSERT_TRUE(ChestExists(start)) << start;
            // Asks for the chest after 0 to 4 openings from each starting chest. The start is
            // asserted first because the result is dereferenced directly.
            for (std::int32_t opened = 0; opened < 5; ++opened)
                EXPECT_GE(
                    Server::TreasureExtension::GetSequenceTreasureChest(*tables, start, opened)->ExtraPrice,
                    1);
        }
    }
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "lobby-data-climber", 1, 1, *tables);
    // One gain of 100000 medals must take a new player to the last map, so a final threshold out
    // of reach of that sum fails here.
    CommonExtension::IncreaseMedal(player, 100000, *tables);
    EXPECT_EQ(player.BattleData->CurrentMapId, maps.back()->ID);
}

TEST_F(LobbyDataTest, ChestsNestWithoutCyclesAndNameExistingRows) {
    const auto chests = tables->ConfigList<TarvaneTreasureChestConfig>();
    EXPECT_GE(chests.size(), 6u);
    bool any_nested = false;
    // Walks the chests depth first, with path holding only the ids on the current branch. Two
    // branches may share a chest, as in 1 to 2 to 4 and 1 to 3 to 4, but 1 to 2 to 1 fails on the
    // second insert of 1. The failed ASSERT returns from the lambda, which also stops the
    // recursion. It is a std::function so that it can call itself by name.
    std::function<void(std::int32_t, std::set<std::int32_t>&)> walk = [&](std::int32_t id,
                                                                          std::set<std::int32_t>& path) {
        ASSERT_TRUE(path.insert(id).second) << "chest cycle through " << id;
        const auto chest = tables->Config<TarvaneTreasureChestConfig>(id);
        ASSERT_NE(chest, nullptr) << id;
        for (const IntV4& entry : chest->RewardList) {
            // A non-zero V4 makes V1 a chest id to descend into; zero makes it a resource id.
            if (entry.V4 != 0) {
                walk(entry.V1, path);
            } else {
                EXPECT_TRUE(ResourceExists(entry.V1)) << "chest " << id << " names " << entry.V1;
            }
        }
        path.erase(id);
    };
    // Starting from every chest also covers those that no other chest names.
    for (const auto& chest : chests) {
        for (const IntV4& entry : chest->RewardList)
            any_nested = any_nested || entry.V4 != 0;
        std::set<std::int32_t> path;
        walk(chest->ID, path);
    }
    // Without at least one nested chest the cycle check above would pass without having tested
    // anything.
    EXPECT_TRUE(any_nested);
}

TEST_F(LobbyDataTest, TheSeasonHasALadderOfRewardsThatExist) {
    const auto first_season = tables->SingleConfig<TarvaneBattlePassSeasonConfig>();
    ASSERT_NE(first_season, nullptr);
    EXPECT_LE(first_season->StartTime, first_season->EndTime);
    // The new player's unlocked entry is keyed by the first season's id: it must be a row.
    EXPECT_NE(tables->Config<TarvaneBattlePassConfig>(first_season->ID), nullptr);
    std::int32_t rows = 0;
    for (const auto& row : tables->ConfigList<TarvaneBattlePassConfig>()) {
        if (row->SeasonID != first_season->ID) continue;
        ++rows;
        EXPECT_GE(row->AdvancedOpenCostSone, 1);
        for (const auto& reward : {row->RewardList, row->VIPRewardList}) {
            ASSERT_NE(reward, nullptr) << row->ID;
            // V1 decides which table V2 points into: 2 means a chest, any other value a resource.
            if (reward->V1 == 2) {
                EXPECT_TRUE(ChestExists(reward->V2)) << row->ID;
            } else {
                EXPECT_TRUE(ResourceExists(reward->V2)) << row->ID;
            }
        }
    }
    EXPECT_GE(rows, 8);
}

TEST_F(LobbyDataTest, IdleRewardsAndShopRowsAreUsable) {
    for (const auto& wave : tables->ConfigList<TarvaneBattleWaveConfig>()) {
        for (const IntV6& entry : wave->IdleRewardList) {
            EXPECT_GE(entry.V3, 1) << wave->ID;
            // Here V5 marks a chest, unlike the chest rows above, where V4 does.
            EXPECT_TRUE(entry.V5 != 0 ? ChestExists(entry.V1) : ResourceExists(entry.V1)) << wave->ID;
        }
    }
    std::int32_t gift_packs = 0;
    for (const auto& row : tables->ConfigList<TarvaneShopConfig>()) {
        EXPECT_GE(row->CurrencyPrice, 1) << row->ID;
        if (row->TreasureChestID != 0) {
            EXPECT_TRUE(ChestExists(row->TreasureChestID)) << row->ID;
        }
        for (const IntV2& reward : row->RewardList)
            EXPECT_TRUE(ResourceExists(reward.V1)) << row->ID;
        gift_packs += row->ProductType == Common::ShopProductType::ShopProductType_ArchmageGiftPack ? 1 : 0;
    }
    EXPECT_GE(gift_packs, 2);
    PlayerData player;
    // A player with no history must still be offered a gift pack.
    EXPECT_NE(CommonExtension::GetCurrentGiftPackConfig(player, *tables, true), nullptr);
}

}  // namespace
