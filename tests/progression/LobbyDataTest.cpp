#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "framework/config/ConfigTables.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneMonsterCollectionConfig.h"
#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/LogCapture.h"

// The lobby tables the game ships must let every progression rule run: ids that one table names
// exist in the table they point into, chests nest without cycles, the ladder climbs.
namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;
using Progression::CurrencyExtension;

std::optional<std::string> asset_text(const std::string& path) {
    std::ifstream file(tarvane_test_support::SourceDir() + "/assets/" + path + ".json");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped tables, read by the same loader as at start-up.
class LobbyDataTest : public testing::Test {
protected:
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

    // The level's chain of waves from its start; a chain that does not end within the size of the
    // wave table fails the test.
    static std::vector<std::shared_ptr<const TarvaneBattleWaveConfig>> Chain(
        const TarvaneBattleLevelConfig& level) {
        std::vector<std::shared_ptr<const TarvaneBattleWaveConfig>> chain;
        const std::size_t bound = tables->ConfigList<TarvaneBattleWaveConfig>().size();
        for (auto wave = tables->Config<TarvaneBattleWaveConfig>(level.StartWaveID); wave;) {
            chain.push_back(wave);
            if (chain.size() > bound) {
                ADD_FAILURE() << "level " << level.ID << ": the wave chain never ends";
                break;
            }
            if (wave->NextWaveIDList.empty()) break;
            wave = tables->Config<TarvaneBattleWaveConfig>(wave->NextWaveIDList[0]);
        }
        return chain;
    }

    // What PVE battles of the level give a player who clears every wave it is offered, from wave
    // level `level` on: each battle stops before the first wave above the level (0 counts as 1),
    // and reaching a wave whose unlock level equals the player's raises it by one. Appends the
    // reached wave of each battle to `reached` and returns the final wave level.
    static std::int32_t Climb(const TarvaneBattleLevelConfig& level, std::int32_t wave_level,
                              std::vector<std::int32_t>& reached) {
        const auto chain = Chain(level);
        for (std::size_t battles = 0; battles <= chain.size() + 1; ++battles) {
            std::shared_ptr<const TarvaneBattleWaveConfig> last;
            for (const auto& wave : chain) {
                if (wave->UnlockWaveLevel > std::max(wave_level, 1)) break;
                last = wave;
            }
            if (!last) return wave_level;
            reached.push_back(last->ID);
            if (wave_level != 0 && wave_level != last->UnlockWaveLevel) return wave_level;
            wave_level = last->UnlockWaveLevel + 1;
        }
        ADD_FAILURE() << "level " << level.ID << ": the wave level climbs without end";
        return wave_level;
    }

    static Battle::IConfigSource* tables;
};

Battle::IConfigSource* LobbyDataTest::tables = nullptr;

TEST_F(LobbyDataTest, EveryTableLoadsWithoutAnError) {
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
        if (!entry->Unlock) continue;
        ++cards;
        EXPECT_EQ(entry->Level, row->BaseLevel);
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
        PlayerData player;
        const auto entry = Entry(player, row->ID);
        entry->Unlock = true;
        entry->Level = row->BaseLevel;
        entry->Count = 1000;
        CommonExtension::CheckAutoUpgrade(player, *tables);
        EXPECT_EQ(entry->Level, row->MaxLevel) << row->ID;
    }
    EXPECT_GE(cards, 10);
    EXPECT_LE(cards, 20);
    EXPECT_EQ(rarities.size(), 4u);
}

TEST_F(LobbyDataTest, TheMapLadderClimbs) {
    const auto maps = tables->ConfigList<TarvaneBattleMapConfig>();
    ASSERT_GE(maps.size(), 3u);
    ASSERT_LE(maps.size(), 5u);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE(maps[i]->ID);
        EXPECT_EQ(maps[i]->ID, static_cast<std::int32_t>(i) + 1);
        EXPECT_LE(maps[i]->ExitMedalCount, maps[i]->EnterMedalCount);
        if (i > 0) {
            EXPECT_GT(maps[i]->EnterMedalCount, maps[i - 1]->EnterMedalCount);
        }
        for (const std::int32_t id : maps[i]->UnlockResourceList)
            EXPECT_TRUE(ResourceExists(id)) << id;
        for (const std::int32_t start : {maps[i]->PVETreasureChestID, maps[i]->PVPTreasureChestID}) {
            ASSERT_TRUE(ChestExists(start)) << start;
            for (std::int32_t opened = 0; opened < 5; ++opened)
                EXPECT_GE(Progression::TreasureExtension::GetSequenceTreasureChest(*tables, start, opened)
                              ->ExtraPrice,
                          1);
        }
    }
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "lobby-data-climber", 1, 1, *tables);
    CommonExtension::IncreaseMedal(player, 100000, *tables);
    EXPECT_EQ(player.BattleData->CurrentMapId, maps.back()->ID);
}

TEST_F(LobbyDataTest, WavesNameExistingRows) {
    for (const auto& wave : tables->ConfigList<TarvaneBattleWaveConfig>()) {
        SCOPED_TRACE(wave->ID);
        // 0 is the end of a chain; any other next id is a row.
        for (const std::int32_t next : wave->NextWaveIDList)
            EXPECT_TRUE(next == 0 || tables->Config<TarvaneBattleWaveConfig>(next) != nullptr) << next;
        for (const IntV6& entry : wave->DataList) {
            if (wave->Type == 0) {
                EXPECT_NE(tables->Config<TarvaneMonsterCollectionConfig>(entry.V1), nullptr) << entry.V1;
            } else {
                EXPECT_NE(tables->Config<TarvaneBattleUnitConfig>(entry.V1), nullptr) << entry.V1;
            }
            EXPECT_GE(entry.V2, 1);
            if (entry.V5 != 0) {
                EXPECT_TRUE(ChestExists(entry.V5)) << entry.V5;
            }
        }
        if (wave->FirstPassTreasureID != 0) {
            EXPECT_TRUE(ChestExists(wave->FirstPassTreasureID));
        }
    }
}

// A new player's first battle is the entry tutorial: clearing it must open a first-pass chest, or
// the chest window never follows that battle. Every draw of the chest gives something.
TEST_F(LobbyDataTest, TheEntryTutorialEndsWithAFirstPassChest) {
    const auto level =
        tables->Config<TarvaneBattleLevelConfig>(tables->SingleConfig<TarvaneConfig>()->EntryGuideLevelID);
    ASSERT_NE(level, nullptr);
    const auto chain = Chain(*level);
    ASSERT_FALSE(chain.empty());
    const auto& last = chain.back();
    SCOPED_TRACE(last->ID);
    // A new player (wave level 0) reaching the last wave steps the wave level and opens its chest.
    const auto chest = tables->Config<TarvaneTreasureChestConfig>(last->FirstPassTreasureID);
    ASSERT_NE(chest, nullptr) << last->FirstPassTreasureID;
    EXPECT_EQ(chest->Level, Common::TreasureChestLevel_Pve);
    std::int32_t weights = 0;
    for (const IntV4& entry : chest->RewardList)
        weights += entry.V3;
    const std::int32_t draws = chest->RandomType == 0 ? weights : 1;
    for (std::int32_t draw = 0; draw < draws; ++draw) {
        ScriptedRandom random({draw});
        Progression::RewardList rewards;
        EXPECT_TRUE(
            Progression::TreasureExtension::TryOpenTreasureChest(random, chest->ID, 1, *tables, rewards, 0))
            << "draw " << draw;
    }
}

// Each map plays its own levels, and PVE on every map carries the wave level (and the idle reward
// that follows the reached wave) further than the map before it.
TEST_F(LobbyDataTest, EveryMapHasItsOwnLevelsAndAPveLadderToClimb) {
    std::set<std::int32_t> levels_seen;
    std::int32_t wave_level = 0;
    std::int32_t top_level_before = 0;
    std::int32_t last_reached = 0;
    for (const auto& map : tables->ConfigList<TarvaneBattleMapConfig>()) {
        SCOPED_TRACE(map->ID);
        const auto pve = tables->Config<TarvaneBattleLevelConfig>(map->PVELevelID);
        const auto pvp = tables->Config<TarvaneBattleLevelConfig>(map->PVPLevelID);
        ASSERT_NE(pve, nullptr);
        ASSERT_NE(pvp, nullptr);
        EXPECT_EQ(pve->Type, Common::LevelType_PVE);
        EXPECT_EQ(pvp->Type, Common::LevelType_PVP);
        EXPECT_EQ(pve->MapID, map->ID);
        EXPECT_EQ(pvp->MapID, map->ID);
        EXPECT_TRUE(levels_seen.insert(pve->ID).second) << pve->ID;
        EXPECT_TRUE(levels_seen.insert(pvp->ID).second) << pvp->ID;
        EXPECT_GE(Chain(*pvp).size(), 3u);

        const auto chain = Chain(*pve);
        ASSERT_GE(chain.size(), 10u);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_FALSE(chain[i]->IdleRewardList.empty()) << chain[i]->ID;
            if (i == 0) continue;
            EXPECT_GT(chain[i]->ID, chain[i - 1]->ID);
            EXPECT_GE(chain[i]->UnlockWaveLevel, chain[i - 1]->UnlockWaveLevel);
        }
        // The final wave ends the chain, so clearing it wins the battle.
        EXPECT_EQ(chain.back()->NextWaveIDList, std::vector<std::int32_t>{0});

        // A player arriving with the wave level of the maps before climbs to this map's last wave.
        std::vector<std::int32_t> reached;
        wave_level = Climb(*pve, wave_level, reached);
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(reached.back(), chain.back()->ID);
        EXPECT_GT(wave_level, top_level_before);
        top_level_before = wave_level;
        // Idle nodes are appended only for a higher wave id than the newest node's.
        for (const std::int32_t id : reached) {
            EXPECT_GE(id, last_reached);
            last_reached = id;
        }
    }
    EXPECT_GT(wave_level, 20);
}

TEST_F(LobbyDataTest, ChestsNestWithoutCyclesAndNameExistingRows) {
    const auto chests = tables->ConfigList<TarvaneTreasureChestConfig>();
    EXPECT_GE(chests.size(), 6u);
    bool any_nested = false;
    std::function<void(std::int32_t, std::set<std::int32_t>&)> walk = [&](std::int32_t id,
                                                                          std::set<std::int32_t>& path) {
        ASSERT_TRUE(path.insert(id).second) << "chest cycle through " << id;
        const auto chest = tables->Config<TarvaneTreasureChestConfig>(id);
        ASSERT_NE(chest, nullptr) << id;
        for (const IntV4& entry : chest->RewardList) {
            if (entry.V4 != 0) {
                walk(entry.V1, path);
            } else {
                EXPECT_TRUE(ResourceExists(entry.V1)) << "chest " << id << " names " << entry.V1;
            }
        }
        path.erase(id);
    };
    for (const auto& chest : chests) {
        for (const IntV4& entry : chest->RewardList)
            any_nested = any_nested || entry.V4 != 0;
        std::set<std::int32_t> path;
        walk(chest->ID, path);
    }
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
    EXPECT_NE(CommonExtension::GetCurrentGiftPackConfig(player, *tables, true), nullptr);
}

}  // namespace
