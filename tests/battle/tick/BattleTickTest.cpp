/*
 * Runs whole frames of a PVP battle and checks what each frame leaves behind: supplied energy, the
 * decision at the time limit, payments and drops for removed units, and the advance of waves.
 * Tests usually produce a unit, mark it as waiting for removal and call tick, since the removal
 * and its effects happen inside the next frame. The removal pass comes before the AI and wave
 * passes, and a battle decided in it skips them. SetUp parks both players' waves, so tests that
 * need waves set the wave index back first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/ai/BattleAI.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/core/BattleExtensionWave.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "battle/tick/BattleTickExtension.h"
#include "tests/battle/support/BattleWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

using Fix64 = platform::fix64::Fix64;
using test_support::BattleWorldFixture;
using UnitPtr = BattleExtension::UnitPtr;

// A quarter second is exact in binary, so four frames make one second.
const Fix64 kFrame = Fix64(1) / Fix64(4);

// A robot that only counts its frames.
class CountingAI final : public BattleAI {
public:
    explicit CountingAI(int& ticks) : BattleAI(0), _ticks(ticks) {}
    // Nothing but the count changes, so the AI cannot influence the battle it is used to observe.
    void Tick(Fix64, const std::shared_ptr<BattlePlayer>&, BattleContext&) override { ++_ticks; }

private:
    // The count stays with the test because the AI is handed over to the context's dictionary. The
    // counter has to outlive every call of Tick.
    int& _ticks;
};

class BattleTickTest : public testing::Test {
protected:
    // The tests that loop over a table also call this by hand, so that each case starts with a new
    // battle, full energy timers and no units left from the case before.
    void SetUp() override {
        context = world.create_pvp();
        ASSERT_TRUE(context);
        BattleExtension::InitCache(*context);
        battle = context->Battle;
        // The waves are not under test here.
        for (const auto& player : battle->PlayerList)
            player->WaveData->WaveIndex = 99;
    }

    BattleExtension::PlayerPtr player(Common::BattleCamp camp) {
        return BattleExtension::FindPlayer(*battle, camp);
    }

    // Returns the first unit produced, or null when nothing was produced. Camp and type together
    // select the group it lands in: camp 2 and Soldier give Soldier_Camp_2.
    UnitPtr unit(Common::BattleCamp camp, BattleUnitType type, std::int32_t config_id = 501) {
        const auto units = BattleExtension::ProduceUnit(*context, camp, type, config_id, 1, 1, 0, Fix64::One,
                                                        Fix64::One, nullptr, nullptr, false, 1, 0, nullptr);
        return units.empty() ? nullptr : units[0];
    }

    // The killer is recorded only as a classify id and a unit id. The tests produce no such
    // killer, so the rewards have to follow from the classify id, for example Tower_Camp_1 paying
    // camp 1.
    void killed_by(const UnitPtr& victim, BattleClassifyID killer) {
        victim->KillerUnit = std::make_shared<BattleUnitTarget>();
        victim->KillerUnit->ClassifyId = killer;
        victim->KillerUnit->UnitId = 1;
        mark(victim, BattleUnitStatus_WaitRemoveByDeath);
    }

    // As the rules mark a unit: through SetStatus, which also pauses its movement (the unit passes
    // still walk units waiting for removal).
    void mark(const UnitPtr& target, BattleUnitStatus status) {
        BattleExtension::SetStatus(target, status, nullptr, *context);
    }

    void tick() { BattleTickExtension::Tick(*battle, kFrame, *context); }

    BattleWorldFixture world;
    std::shared_ptr<BattleContext> context;
    std::shared_ptr<Battle> battle;
};

// Three frames are 0.75 seconds and pay nothing; the fourth completes one second and raises 100 to
// 103. TotalEarnEnergy stays 0, which sets the supply apart from energy earned by kills.
TEST_F(BattleTickTest, SupplyEnergyIsPaidEachPeriodWithoutCountingAsEarned) {
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(player(Common::BattleCamp_Camp_1)->Energy, 100);
    tick();
    for (const auto camp : {Common::BattleCamp_Camp_1, Common::BattleCamp_Camp_2}) {
        EXPECT_EQ(player(camp)->Energy, 103);
        EXPECT_EQ(player(camp)->TotalEarnEnergy, 0);
    }
}

// A debug operation may fill the energy to the int32 limit; the supply then stops there.
TEST_F(BattleTickTest, SupplyEnergyStopsAtTheEndOfTheRange) {
    const auto camp1 = player(Common::BattleCamp_Camp_1);
    BattleExtension::EarnEnergy(camp1, std::numeric_limits<std::int32_t>::max());
    // Eight frames are two periods. Camp 2 going from 100 to 106 proves that the supply was paid,
    // so camp 1 was really held at the limit and did not overflow.
    for (int i = 0; i < 8; ++i)
        tick();
    EXPECT_EQ(camp1->Energy, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(player(Common::BattleCamp_Camp_2)->Energy, 106);
}

// The kill counts set for both camps, and the status expected once the time is up.
struct LimitCase {
    std::int32_t kills_1;
    std::int32_t kills_2;
    BattleStatus status;
};

// Inherits SetUp and the helpers, so each parameter runs in its own new battle.
class BattleLimitTest : public BattleTickTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(BattleLimitTest, TheTimeLimitDecidesByScoreWithTiesToCampOne) {
    player(Common::BattleCamp_Camp_1)->InfoData->KillCount = GetParam().kills_1;
    player(Common::BattleCamp_Camp_2)->InfoData->KillCount = GetParam().kills_2;
    // 39 quarter-second frames are 9.75 seconds, just short of the limit. The next frame reaches
    // 10 seconds and decides the battle.
    for (int i = 0; i < 39; ++i)
        tick();
    EXPECT_EQ(battle->Status, BattleStatus_Playing);
    tick();
    EXPECT_EQ(battle->Status, GetParam().status);
}

// Two ties are included, one without kills and one with equal kills, because both must go to camp
// 1.
INSTANTIATE_TEST_SUITE_P(Scores, BattleLimitTest,
                         testing::Values(LimitCase{0, 0, BattleStatus_Camp_1_Win},
                                         LimitCase{2, 2, BattleStatus_Camp_1_Win},
                                         LimitCase{1, 2, BattleStatus_Camp_2_Win},
                                         LimitCase{3, 1, BattleStatus_Camp_1_Win}));

TEST_F(BattleTickTest, AKillPaysDeathEnergyAndACountToTheKillersCamp) {
    const auto victim = unit(Common::BattleCamp_Camp_2, Soldier);
    killed_by(victim, Tower_Camp_1);
    tick();
    const auto killer = player(Common::BattleCamp_Camp_1);
    // One frame is too short for a supply payment, so the 6 above the starting 100 comes from the
    // kill alone.
    EXPECT_EQ(killer->Energy, 106);  // the PVP death energy
    EXPECT_EQ(killer->TotalEarnEnergy, 6);
    EXPECT_EQ(killer->InfoData->KillCount, 1);
    EXPECT_TRUE(BattleExtension::Find(*battle, Soldier_Camp_2)->UnitList.empty());
}

// Death energy is paid from 1 up, to the killer and to an arrived soldier's owner alike.
TEST_F(BattleTickTest, DeathEnergyOfOneIsPaid) {
    struct Case {
        bool killed;  // else arrived
        std::int32_t death_energy, paid;
    };
    const Case cases[] = {{true, 0, 0}, {true, 1, 1}, {true, 2, 2}, {false, 0, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        // Without a new battle the energy paid in earlier cases would add up in the totals below.
        SetUp();
        // Camp 1 is the player paid in both kinds of case: as the killer of a camp 2 soldier, or
        // as the owner of its own arrived soldier.
        const auto camp = c.killed ? Common::BattleCamp_Camp_2 : Common::BattleCamp_Camp_1;
        const auto victim = unit(camp, Soldier);
        // Replaces the death energy the unit was produced with, which the tests around this one
        // see as 6.
        BattlePropertyExtension::SetBaseValue(victim->Property->DeathEnergy, Fix64(c.death_energy));
        if (c.killed)
            killed_by(victim, Tower_Camp_1);
        else
            mark(victim, BattleUnitStatus_WaitRemoveByArrived);
        tick();
        const auto paid_player = player(Common::BattleCamp_Camp_1);
        EXPECT_EQ(paid_player->TotalEarnEnergy, c.paid)
            << (c.killed ? "kill" : "arrival") << " " << c.death_energy;
        EXPECT_EQ(paid_player->Energy, 100 + c.paid);
    }
}

// The killer is a wave monster of camp 2. That camp gets neither energy nor a kill, but it does
// get the chest; the drop times of 2 end up as one reward entry and one event.
TEST_F(BattleTickTest, AWaveMonsterKillPaysNothingButItsDropStillGoesToTheKillersCamp) {
    const auto victim = unit(Common::BattleCamp_Camp_1, Soldier);
    victim->DropData = std::make_shared<BattleUnitDropData>();
    victim->DropData->DropTreasureChestId = 7;
    victim->DropData->DropTimes = 2;
    killed_by(victim, LevelSoldier_Camp_2);
    int drops = 0;
    context->OnDropReward.Subscribe([&](const UnitPtr&, const BattleContext::RewardList&) { ++drops; });
    tick();
    const auto killer = player(Common::BattleCamp_Camp_2);
    EXPECT_EQ(killer->Energy, 100);
    EXPECT_EQ(killer->InfoData->KillCount, 0);
    ASSERT_EQ(killer->PveDropRewardList.Count(), 1);
    EXPECT_EQ(killer->PveDropRewardList[0]->Id, 7);
    EXPECT_EQ(drops, 1);
}

TEST_F(BattleTickTest, WithoutAChestOpenerADropIsLoggedAndGivesNothing) {
    // The opener is taken away before the tick, and the missing reward must show as an error line
    // instead of stopping the removal pass.
    context->TreasureChestOpener = nullptr;
    const auto victim = unit(Common::BattleCamp_Camp_1, Soldier);
    victim->DropData = std::make_shared<BattleUnitDropData>();
    victim->DropData->DropTreasureChestId = 7;
    victim->DropData->DropTimes = 2;
    killed_by(victim, LevelSoldier_Camp_2);
    tarvane_test_support::LogCapture log;
    tick();
    EXPECT_TRUE(player(Common::BattleCamp_Camp_2)->PveDropRewardList.empty());
    EXPECT_TRUE(log.Contains("[E]> RemoveUnit: no treasure chest opener, chest 7 gives nothing"));
}

TEST_F(BattleTickTest, ARemovedTowerFreesItsSlotInTheSameFrame) {
    BattleExtension::LocationPtr slot;
    ASSERT_TRUE(BattleExtension::TryGetFixedLocation(*battle, Common::BattleCamp_Camp_1,
                                                     BattleFixedLocationType_Tower, 2, slot));
    const auto tower =
        BattleExtension::ProduceUnit(*context, Common::BattleCamp_Camp_1, Tower, 201, 1, 1, 0, Fix64::One,
                                     Fix64::One, nullptr, slot, false, 1, 0, nullptr);
    // Makes sure the tower really occupies the slot, since otherwise the empty list after the tick
    // would prove nothing.
    ASSERT_EQ(slot->UnitList.size(), 1u);
    tower[0]->Status = BattleUnitStatus_WaitRemoveByMerge;
    tick();
    EXPECT_TRUE(slot->UnitList.empty());
}

TEST_F(BattleTickTest, ABattleDecidedInTheRemovalPassRunsNoLaterPass) {
    int ticks = 0;
    context->AIDict[1] = std::make_shared<CountingAI>(ticks);
    // A first frame with nothing to remove shows that the AI is reached at all. Only then does an
    // unchanged count in the second frame mean that the pass was skipped.
    tick();
    EXPECT_EQ(ticks, 1);
    const auto monster = unit(Common::BattleCamp_Camp_2, LevelSoldier);
    // A hurt of 3 is enough to bring camp 1 down with one arrival. The whole hurt is reported as a
    // single change of RizeHp.
    monster->Property->ArrivedHurt = 3;
    mark(monster, BattleUnitStatus_WaitRemoveByArrived);
    int hits = 0;
    context->OnRizeHpChange.Subscribe([&](const BattleExtension::PlayerPtr&) { ++hits; });
    tick();
    EXPECT_EQ(battle->Status, BattleStatus_Camp_2_Win);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ticks, 1);
}

// Both players' first waves are complete and have nothing to wait for, so each advances in the
// next frame, unless something in that frame's removal pass stops it: a soldier arriving adds
// an extra to the opponent's wave (that wave is no longer complete, and its extra comes in the
// next frame), and a battle decided there runs no wave advance at all.
TEST_F(BattleTickTest, WhichWavesAdvanceInTheFrame) {
    enum class Removed { Nothing, SoldierOfCampOne, DecidingMonster };
    struct Case {
        Removed removed;
        // The wave index expected for each camp after the frame, and how many extras camp 2's wave
        // has produced by then.
        std::int32_t wave_1, wave_2, extras_made_2;
    };
    const Case cases[] = {
        {Removed::Nothing, 1, 1, 0},
        {Removed::SoldierOfCampOne, 1, 0, 0},
        {Removed::DecidingMonster, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_GE(battle->BattleLevel->WaveList.Count(), 2);
        // A timer whose EscapeValue equals its Value has run out, so neither the battle's
        // preparation nor the players' energy sources hold the waves back.
        battle->BattlePrepareScheduler->EscapeValue = battle->BattlePrepareScheduler->Value;
        for (const auto& p : battle->PlayerList) {
            p->EnergySourcePrepareTime->EscapeValue = p->EnergySourcePrepareTime->Value;
            BattleExtension::InitWave(p, battle->BattleLevel->WaveList[0], *battle);
            // SetUp left the index at 99, so it has to return to 0 for the first wave to be the
            // current one.
            p->WaveData->WaveIndex = 0;
            // A produce index equal to the number of entries means that the whole wave has been
            // produced. With both delays at 0 below, nothing is left to wait for.
            p->WaveData->WaveProduceIndex = battle->BattleLevel->WaveList[0]->ProduceDataList.Count();
            p->WaveData->WaveDelay->Value = 0;
            p->WaveData->WaveClearDelay->Value = 0;
        }
        // The arrival touches only the opponent: camp 1 still advances to wave 1, while camp 2
        // stays on wave 0 with an extra that is not yet produced.
        if (c.removed == Removed::SoldierOfCampOne)
            mark(unit(Common::BattleCamp_Camp_1, Soldier), BattleUnitStatus_WaitRemoveByArrived);
        if (c.removed == Removed::DecidingMonster) {
            const auto monster = unit(Common::BattleCamp_Camp_2, LevelSoldier);
            // Far more than needed, so that the arrival surely decides the battle inside the
            // removal pass.
            monster->Property->ArrivedHurt = 1000;
            mark(monster, BattleUnitStatus_WaitRemoveByArrived);
        }
        tick();
        const auto label = static_cast<int>(c.removed);
        EXPECT_EQ(player(Common::BattleCamp_Camp_1)->WaveData->WaveIndex, c.wave_1) << label;
        EXPECT_EQ(player(Common::BattleCamp_Camp_2)->WaveData->WaveIndex, c.wave_2) << label;
        EXPECT_EQ(player(Common::BattleCamp_Camp_2)->WaveData->WaveExtraProduceIndex, c.extras_made_2)
            << label;
    }
}

// The monster arrives just as in the deciding test, but the battle goes on and RizeHp is still at
// its maximum.
TEST_F(BattleTickTest, AnInvinciblePlayerTakesNoDamage) {
    player(Common::BattleCamp_Camp_1)->Invincibility = true;
    const auto monster = unit(Common::BattleCamp_Camp_2, LevelSoldier);
    mark(monster, BattleUnitStatus_WaitRemoveByArrived);
    tick();
    EXPECT_EQ(battle->Status, BattleStatus_Playing);
    EXPECT_TRUE(BattlePropertyExtension::IsMaxValue(player(Common::BattleCamp_Camp_1)->RizeHp));
}

// The arrived soldier is queued for the other side: its config id 301 appears among the extras
// stored under camp 2 in the current wave. Its owner gets one arrival and 6 energy.
TEST_F(BattleTickTest, APvpArrivalJoinsTheOpponentsWaveAndCountsForItsOwner) {
    for (const auto& p : battle->PlayerList)
        p->WaveData->WaveIndex = 0;
    const auto soldier = unit(Common::BattleCamp_Camp_1, Soldier, 301);
    mark(soldier, BattleUnitStatus_WaitRemoveByArrived);
    tick();
    const auto owner = player(Common::BattleCamp_Camp_1);
    EXPECT_EQ(owner->InfoData->ArrivedCount, 1);
    EXPECT_EQ(owner->Energy, 106);
    const auto& wave = battle->BattleLevel->WaveList[0];
    const auto* extra = wave->ExtraDataDict.Find(Common::BattleCamp_Camp_2);
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ((*extra)->ProduceDataList.Count(), 1);
    EXPECT_EQ((*extra)->ProduceDataList[0]->UnitId, 301);
}

// The flags are kept per defending player. The living monster belongs to camp 2 and threatens camp
// 1, so camp 1's flag is false and camp 2's is true.
TEST_F(BattleTickTest, WaveClearFlagsAreMadeByTheRemovalPass) {
    unit(Common::BattleCamp_Camp_2, LevelSoldier);
    tick();
    const auto& clear = *context->FrameCache->WaveClearDict;
    EXPECT_FALSE(clear.at(Common::BattleCamp_Camp_1));
    EXPECT_TRUE(clear.at(Common::BattleCamp_Camp_2));
}

}  // namespace
}  // namespace DIDadezazev::Battle
