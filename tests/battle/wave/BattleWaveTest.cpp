#include <gtest/gtest.h>

#include "battle/common/CommonExtension.h"
#include "battle/core/BattleExtension.h"
#include "battle/tick/BattleTickExtension.h"
#include "tests/battle/support/BattleFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;
using platform::fix64::Fix64;

std::shared_ptr<Common::SchedulerFix64> scheduler(std::int32_t seconds) {
    return CommonExtension::InitRaw(std::make_shared<Common::SchedulerFix64>(), Fix64(seconds).Raw());
}

std::shared_ptr<BattleWave> wave(std::int32_t id, std::int32_t units, std::int32_t interval,
                                 std::int32_t delay) {
    auto w = std::make_shared<BattleWave>();
    w->Id = id;
    for (std::int32_t i = 0; i < units; ++i) {
        auto data = std::make_shared<BattleProduceData>();
        data->UnitId = 501;
        w->ProduceDataList.Add(data);
    }
    w->ProduceInterval = Fix64(interval).Raw();
    w->Delay = Fix64(delay).Raw();
    w->ClearDelay = Fix64(delay).Raw();
    return w;
}

class BattleWaveTest : public ::testing::Test {
protected:
    BattleWaveTest()
        : battle(two_player_battle(Common::LevelType_PVE)), context(context_of(battle, game_record(1))) {
        battle->BattlePrepareScheduler = scheduler(1);
        battle->BattleConfigPool = std::make_shared<BattleConfigPool>();
        battle->BattleConfigPool->CommonConfig = std::make_shared<BattleCommonConfig>();
        battle->BattleConfigPool->CommonConfig->WaveEarnPveStone = 4;
        for (const auto& player : battle->PlayerList)
            player->EnergySourcePrepareTime = scheduler(2);
        human = battle->PlayerList[0];
    }

    void start(std::initializer_list<std::shared_ptr<BattleWave>> waves) {
        for (const auto& w : waves)
            battle->BattleLevel->WaveList.Add(w);
        BattleExtension::InitWave(human, battle->BattleLevel->WaveList[0], *battle);
    }

    void frame(bool cleared = false) {
        context->FrameCache = std::make_shared<BattleFrameCache>();
        BattleTickExtension::tick_current_wave(*battle, Fix64(1), *context);
        context->FrameCache->WaveClearDict = std::make_shared<BattleFrameCache::CampFlags>();
        (*context->FrameCache->WaveClearDict)[Common::BattleCamp_Camp_1] = cleared;
        BattleTickExtension::tick_next_wave(*battle, Fix64(1), *context);
    }

    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
    std::shared_ptr<BattlePlayer> human;
};

TEST_F(BattleWaveTest, FirstUnitComesInTheFirstFrameAfterTheStartDelay) {
    start({wave(1, 3, 5, 1)});
    frame();  // preparation ends; start delay 1 of 2
    EXPECT_EQ(human->WaveData->WaveProduceIndex, 0);
    frame();
    EXPECT_EQ(human->WaveData->WaveProduceIndex, 1);
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(human->WaveData->WaveProduceIndex, 1);  // the interval of 5 has not come round
    frame();
    EXPECT_EQ(human->WaveData->WaveProduceIndex, 2);
}

TEST_F(BattleWaveTest, EmptyWaveIsCompleteExceptWhileExtrasAreMade) {
    auto w = wave(1, 0, 1, 1);
    auto extra = std::make_shared<BattleWaveExtraData>();
    extra->ProduceDataList.Add(std::make_shared<BattleProduceData>());
    extra->ProduceDataList.Add(std::make_shared<BattleProduceData>());
    w->ExtraDataDict.Set(Common::BattleCamp_Camp_1, extra);
    start({w, wave(2, 0, 1, 1)});
    bool complete = true;
    const auto step = [&] {
        BattleTickExtension::tick_current_wave(human, Fix64(1), *battle->BattleLevel, *context, complete);
    };
    step();
    step();  // the start delay passes
    EXPECT_FALSE(complete);
    EXPECT_EQ(human->WaveData->WaveExtraProduceIndex, 1);
    step();
    EXPECT_FALSE(complete);
    step();
    EXPECT_TRUE(complete);
    EXPECT_EQ(human->WaveData->WaveExtraProduceIndex, 2);
}

TEST_F(BattleWaveTest, PauseStopsProductionAdvanceAndPreparation) {
    start({wave(1, 3, 1, 1)});
    context->PausePVEWave = true;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(battle->BattlePrepareScheduler->EscapeValue, 0);
    EXPECT_EQ(human->WaveData->WaveProduceIndex, 0);
}

TEST_F(BattleWaveTest, NextWaveEarnsStonesAndTheLastWaveWinsOnceCleared) {
    start({wave(1, 0, 1, 1), wave(2, 0, 1, 1)});
    std::vector<std::int32_t> triggered;
    context->OnNextWaveTrigger.Subscribe(
        [&](const auto&, Common::BattleCamp, std::int32_t id) { triggered.push_back(id); });
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(triggered, std::vector<std::int32_t>{2});
    EXPECT_EQ(human->WaveData->WaveIndex, 1);
    EXPECT_EQ(human->PveStone, 4);
    for (int i = 0; i < 5; ++i)
        frame(false);  // the last wave is done but its monsters live
    EXPECT_EQ(battle->Status, BattleStatus_Playing);
    frame(true);
    EXPECT_EQ(battle->Status, BattleStatus_Camp_1_Win);
}

// A start delay, wave delay or clear delay of 0 has arrived at once; the battle can be won.
TEST_F(BattleWaveTest, ZeroDelaysArriveAtOnce) {
    struct Case {
        std::int32_t start_delay, wave_delay;
    };
    for (const Case c : {Case{0, 1}, Case{2, 0}, Case{0, 0}}) {
        battle = two_player_battle(Common::LevelType_PVE);
        context = context_of(battle, game_record(1));
        battle->BattlePrepareScheduler = scheduler(1);
        human = battle->PlayerList[0];
        human->EnergySourcePrepareTime = scheduler(c.start_delay);
        start({wave(1, 1, 1, c.wave_delay), wave(2, 0, 1, c.wave_delay)});
        for (int i = 0; i < 8 && battle->Status == BattleStatus_Playing; ++i)
            frame(true);
        EXPECT_EQ(human->WaveData->WaveIndex, 1) << c.start_delay << "/" << c.wave_delay;
        EXPECT_EQ(battle->Status, BattleStatus_Camp_1_Win) << c.start_delay << "/" << c.wave_delay;
    }
}

TEST_F(BattleWaveTest, EmptyDrawIsLoggedNotProduced) {
    EventLog log(*context);
    BattleProduceData data;
    data.UnitId = -1;
    BattleTickExtension::produce_wave_unit(human, data, *context);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("produce_wave_unit error"), std::string::npos);
    EXPECT_TRUE(battle->ClassifyGroupList.empty());
}

}  // namespace
}  // namespace DIDadezazev::Battle
