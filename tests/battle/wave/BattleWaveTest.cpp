#include <gtest/gtest.h>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionWave.h"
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

// The start delay runs again at every wave change: the new wave's first unit comes that many
// frames after the change.
TEST_F(BattleWaveTest, TheStartDelayRestartsAtEveryWaveChange) {
    struct Case {
        std::int32_t start_delay, change_frame, first_unit_frame;
    };
    for (const Case c : {Case{2, 3, 5}, Case{3, 4, 7}}) {
        battle = two_player_battle(Common::LevelType_PVE);
        context = context_of(battle, game_record(1));
        battle->BattlePrepareScheduler = scheduler(1);
        human = battle->PlayerList[0];
        human->EnergySourcePrepareTime = scheduler(c.start_delay);
        start({wave(1, 1, 1, 1), wave(2, 1, 1, 1)});
        std::int32_t changed = 0;
        std::int32_t first_unit = 0;
        for (std::int32_t i = 1; i <= 10 && first_unit == 0; ++i) {
            frame();
            if (changed == 0 && human->WaveData->WaveIndex == 1) changed = i;
            if (changed != 0 && human->WaveData->WaveProduceIndex == 1) first_unit = i;
        }
        EXPECT_EQ(changed, c.change_frame) << "start delay " << c.start_delay;
        EXPECT_EQ(first_unit, c.first_unit_frame) << "start delay " << c.start_delay;
    }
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

// A start delay of 0, or a wave with neither a delay nor a clear delay, has nothing to wait for;
// the battle can be won.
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

// The first wave's one unit comes in frame 1, so its production is complete from frame 2; the
// monsters are gone from frame `cleared_from` on. A delay of 0 never arrives by itself: the
// other delay decides, and only a wave without either advances as soon as it is complete.
TEST_F(BattleWaveTest, TheWaveAdvancesWhenADelayWithAPeriodArrives) {
    struct Case {
        std::int32_t delay, clear_delay, cleared_from, advance_frame;
    };
    const Case cases[] = {
        {0, 3, 4, 6},  // no delay: the clear delay counts from the frame the wave is cleared
        {3, 0, 2, 4},  // no clear delay: the delay, although cleared at once
        {0, 0, 9, 2},  // neither: as soon as production is complete
        {2, 5, 2, 3},  // the delay first
        {5, 1, 2, 2},  // the clear delay first
    };
    for (const Case& c : cases) {
        battle = two_player_battle(Common::LevelType_PVE);
        context = context_of(battle, game_record(1));
        battle->BattlePrepareScheduler = scheduler(1);
        human = battle->PlayerList[0];
        human->EnergySourcePrepareTime = scheduler(0);
        auto first = wave(1, 1, 1, 0);
        first->Delay = Fix64(c.delay).Raw();
        first->ClearDelay = Fix64(c.clear_delay).Raw();
        start({first, wave(2, 1, 1, 9)});
        std::int32_t advanced = 0;
        for (std::int32_t i = 1; i <= 10 && advanced == 0; ++i) {
            frame(i >= c.cleared_from);
            if (human->WaveData->WaveIndex == 1) advanced = i;
        }
        EXPECT_EQ(advanced, c.advance_frame) << c.delay << "/" << c.clear_delay;
    }
}

// Like a delay, an interval of 0 never fires by itself; with nothing else to wait for, the wave
// makes one unit in every frame.
TEST_F(BattleWaveTest, AZeroIntervalProducesOneUnitEveryFrame) {
    human->EnergySourcePrepareTime = scheduler(0);
    start({wave(1, 3, 0, 9), wave(2, 0, 1, 9)});
    std::vector<std::int32_t> produced;
    for (int i = 0; i < 4; ++i) {
        frame();
        produced.push_back(human->WaveData->WaveProduceIndex);
    }
    EXPECT_EQ(produced, (std::vector<std::int32_t>{1, 2, 3, 3}));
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
