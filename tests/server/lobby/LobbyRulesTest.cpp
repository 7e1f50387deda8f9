/*
 * Checks the lobby's rules for PVP settlement, card upgrades, battle pass, medal road, debug
 * requests, nicknames and PVE exits by calling its handlers directly. TestLobby holds the config
 * rows, clients, sent messages and a count of saves, and the tests compare these before and after
 * a call. Settlement needs a record id registered as created, and a PVE exit needs a pending
 * settlement that matches the uploaded battle; the helpers build such matching pairs. Many cases
 * order their calls so that each answer also shows which check runs first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "tests/server/lobby/LobbyTestSupport.h"

namespace tarvane_test_support {
namespace {

using namespace DIDadezazev::Protocol;
using L = LobbyServerExtension;

template <class T>
std::shared_ptr<T> request() {
    return std::make_shared<T>();
}

// ---- PVP settlement ------------------------------------------------------------------------

struct MedalCase {
    // Medal counts before the battle, followed by the signed changes expected. The same change
    // must appear in the uploaded player list and in the stored record.
    std::int32_t winner_medals;
    std::int32_t loser_medals;
    std::int32_t winner_change;
    std::int32_t loser_change;
};

class SettlementTest : public ::testing::TestWithParam<MedalCase> {};

// The result of a battle the battle server created (a new record id each time).
std::shared_ptr<B2L_OnBattleResult> result_of(TestLobby& lobby, const std::string& winner,
                                              const std::string& loser) {
    auto b2l = std::make_shared<B2L_OnBattleResult>();
    b2l->GameRecord = std::make_shared<GameRecord>();
    // The id is registered as created right away, because settlement refuses a battle the lobby
    // does not know. Every call therefore yields a result that can be settled once.
    b2l->GameRecord->RecordId = lobby.NewRecordId();
    lobby.AddCreatedBattle(b2l->GameRecord->RecordId);
    // The first name passed in is put into Camp_1 and so always wins. It is also first in
    // PlayerList, so index 0 is the winner and index 1 the loser.
    b2l->WinnerCamp = Common::BattleCamp_Camp_1;
    b2l->Battle = std::make_shared<Battle::Battle>();
    b2l->Battle->BattleLevel = std::make_shared<Battle::BattleLevel>();
    // Must be the id of the row that settlement_map changes, since the medal values come from
    // there.
    b2l->Battle->BattleLevel->MapId = 1;
    for (const auto& [id, camp] :
         {std::pair{winner, Common::BattleCamp_Camp_1}, std::pair{loser, Common::BattleCamp_Camp_2}}) {
        auto info = std::make_shared<Battle::BattlePlayerInfoData>();
        info->PlayerId = id;
        info->BattleCamp = camp;
        b2l->PlayerList.Add(info);
    }
    return b2l;
}

void settlement_map(TestLobby& lobby) {
    auto& map = lobby.fixture.Map(1, 0, 0);
    // A win gives 30 medals and a loss takes 20. Each full 100 medals of difference is one stage
    // worth 2 medals, up to 3 stages, so the adjustment lies between -6 and +6.
    map.BaseWinMedalCount = 30;
    map.BaseLoseMedalCount = 20;
    map.ExtraMedalStageInterval = 100;
    map.MaxExtraMedalStage = 3;
    map.ExtraMedalCount = 2;
    map.WinDiamond = 7;
}

TEST_P(SettlementTest, MedalsFollowTheStageOfTheDifference) {
    TestLobby lobby;
    settlement_map(lobby);
    auto winner = lobby.AddClient("winner-01", GetParam().winner_medals);
    auto loser = lobby.AddClient("loser-001", GetParam().loser_medals);
    auto b2l = result_of(lobby, "winner-01", "loser-001");
    L::OnBattleResult(lobby, b2l, lobby.session);
    EXPECT_EQ(b2l->PlayerList[0]->ChangeMedalCount, GetParam().winner_change);
    EXPECT_EQ(b2l->PlayerList[1]->ChangeMedalCount, GetParam().loser_change);
    EXPECT_EQ(winner->Data()->PlayerData->BattleData->MedalCount,
              GetParam().winner_medals + GetParam().winner_change);
    EXPECT_EQ(loser->Data()->PlayerData->BattleData->MedalCount,
              GetParam().loser_medals + GetParam().loser_change);
    EXPECT_EQ(lobby.All<S2C_OnBattleResult>().size(), 2u);
    ASSERT_EQ(lobby.to_battle_server.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<L2B_OnBattleResult>(lobby.to_battle_server[0])->Result,
              Common::Result_Success);
}

// 100 against 450 is 350 apart, stage 3, so beating the stronger player gives 30 + 6 and costs 20
// + 6. 600 against 100 would be stage 5, is capped at 3 and gives 30 - 6 and 20 - 6. A gap of 50
// is stage 0. In the last case the loser has only 5 medals, so 5 are taken instead of 20.
INSTANTIATE_TEST_SUITE_P(Medals, SettlementTest,
                         ::testing::Values(MedalCase{100, 450, 36, -26}, MedalCase{600, 100, 24, -14},
                                           MedalCase{100, 50, 30, -20}, MedalCase{100, 5, 30, -5}));

TEST(SettlementRules, StreaksDiamondsRobotsAndTheCachedResult) {
    TestLobby lobby;
    settlement_map(lobby);
    auto player = lobby.AddClient("player-01", 100);
    auto robot = lobby.AddClient("robot-001", 100);
    // The controller level is what sets this client apart as a robot; otherwise it is added just
    // like the player.
    robot->Data()->ControllerLevel = 2;
    // Fewer than the three wins that follow, so the last of them finds no daily play left.
    player->Data()->PlayerData->BattleData->PvpDailyPlayTimes = 2;
    player->Data()->PlayerData->State = Common::PlayerState_Playing;
    robot->Data()->PlayerData->State = Common::PlayerState_Playing;
    // Asked before any battle is settled, so there is no cached result and the answer is an error.
    L::OnRequireBattleResult(lobby, request<C2S_RequireBattleResult>(), *player);
    EXPECT_EQ(lobby.Last<S2C_OnBattleResult>()->Result, Common::Result_NotFoundBattleResult);
    for (int i = 0; i < 3; ++i)
        L::OnBattleResult(lobby, result_of(lobby, "player-01", "robot-001"), lobby.session);
    // A reference to the live record and not a copy, so the checks after the fourth battle see its
    // values through the same name.
    const auto& battle_data = *player->Data()->PlayerData->BattleData;
    EXPECT_EQ(battle_data.PvpContinuationWinnerTimes, 3);
    // Three battles against two daily plays: the counter stops at 0 and does not go negative.
    EXPECT_EQ(battle_data.PvpDailyPlayTimes, 0);
    // Two wins at 7 diamonds each. The third win has no daily play left and pays none, or this
    // would be 21.
    EXPECT_EQ(player->Data()->PlayerData->ResourceDict.At(Diamond)->Count, 14);
    // The robot only leaves the battle state.
    EXPECT_EQ(robot->Data()->PlayerData->BattleData->MedalCount, 100);
    EXPECT_EQ(robot->Data()->PlayerData->State, Common::PlayerState_Lobby);
    // The robot wins this one: a single loss ends the winning streak of 3 and starts the losing
    // streak at 1.
    L::OnBattleResult(lobby, result_of(lobby, "robot-001", "player-01"), lobby.session);
    EXPECT_EQ(battle_data.PvpContinuationWinnerTimes, 0);
    EXPECT_EQ(battle_data.PvpContinuationLoserTimes, 1);
    const auto cached = ILobbyClientContextExtension::GetCachedProtocol<S2C_OnBattleResult>(*player);
    L::OnRequireBattleResult(lobby, request<C2S_RequireBattleResult>(), *player);
    // Compares pointers: the answer is the cached message itself, not a result worked out again.
    EXPECT_EQ(lobby.Last<S2C_OnBattleResult>(), cached);
}

TEST(SettlementRules, AResultUploadedAgainIsConfirmedWithoutASecondSettlement) {
    TestLobby lobby;
    settlement_map(lobby);
    auto winner = lobby.AddClient("winner-01", 100);
    lobby.AddClient("loser-001", 100);
    // Built once and cloned per upload, because a second call of result_of would get a new record
    // id and count as another battle. The clones keep the two uploads from sharing changes made
    // while settling.
    auto b2l = result_of(lobby, "winner-01", "loser-001");
    for (int i = 0; i < 2; ++i)
        L::OnBattleResult(lobby, b2l->Clone(), lobby.session);
    // One win at equal medals: 100 + 30. A second settlement would have added to it and raised the
    // win count to 2.
    EXPECT_EQ(winner->Data()->PlayerData->BattleData->MedalCount, 130);
    EXPECT_EQ(winner->Data()->PlayerData->BattleData->PvpWinnerTimes, 1);
    EXPECT_EQ(lobby.to_battle_server.size(), 2u) << "both uploads are confirmed";
}

// Forged uploads: no record, record 0, or an id no created battle has.
TEST(SettlementRules, OnlyABattleTheBattleServerCreatedIsSettled) {
    TestLobby lobby;
    settlement_map(lobby);
    auto winner = lobby.AddClient("winner-01", 55);
    lobby.AddClient("loser-001", 100);
    // Taken from the same source as real ids but not registered as created, so it looks like a
    // genuine one.
    const std::uint64_t never_created = lobby.NewRecordId();
    for (const std::optional<std::uint64_t> record_id :
         {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(0),
          std::optional<std::uint64_t>(never_created)}) {
        auto forged = result_of(lobby, "winner-01", "loser-001");
        // Has to come after result_of, which registers its own id. Left registered, that battle
        // would be known to the lobby.
        lobby.created.clear();
        if (record_id)
            forged->GameRecord->RecordId = *record_id;
        else
            forged->GameRecord = nullptr;
        L::OnBattleResult(lobby, forged, lobby.session);
        ASSERT_FALSE(lobby.to_battle_server.empty());
        EXPECT_EQ(std::dynamic_pointer_cast<L2B_OnBattleResult>(lobby.to_battle_server.back())->Result,
                  Common::Result_VerifyError);
    }
    EXPECT_EQ(winner->Data()->PlayerData->BattleData->MedalCount, 55);
    EXPECT_EQ(winner->Data()->PlayerData->BattleData->PvpWinnerTimes, 0);
    EXPECT_TRUE(lobby.All<S2C_OnBattleResult>().empty());
    EXPECT_EQ(lobby.saves, 0);
}

TEST(SettlementRules, AZeroStageIntervalSettlesWithoutExtraInsteadOfDividing) {
    TestLobby lobby;
    settlement_map(lobby);
    lobby.fixture.tables.Config<TarvaneBattleMapConfig>(1);
    // Changes the const row in place through a cast, after settlement_map has set the interval to
    // 100 and before the settlement reads it.
    const_cast<TarvaneBattleMapConfig&>(*lobby.config->Config<TarvaneBattleMapConfig>(1))
        .ExtraMedalStageInterval = 0;
    lobby.AddClient("winner-01", 0);
    lobby.AddClient("loser-001", 900);
    auto b2l = result_of(lobby, "winner-01", "loser-001");
    L::OnBattleResult(lobby, b2l, lobby.session);
    // With an interval of 100, the gap of 900 would be capped at stage 3 and give 36. With 0 the
    // stage is left out and the base of 30 remains.
    EXPECT_EQ(b2l->PlayerList[0]->ChangeMedalCount, 30);
}

// ---- Upgrades, battle pass, medal road -----------------------------------------------------

TEST(DeckRules, UpgradeChecksRunInTheirOrder) {
    TestLobby lobby;
    lobby.fixture.Card(201, Producer, {5});                    // level 1 -> 2 costs 5 copies
    lobby.fixture.Card(202, Producer, {5}).ReferenceID = 999;  // no unit row: no upgrade step
    auto client = lobby.AddClient("player-01");
    auto& player = *client->Data()->PlayerData;
    // Sends one upgrade request and returns the result code of its reply, so that the checks below
    // read as a sequence.
    const auto upgrade = [&](std::int32_t id) {
        auto c2s = request<C2S_UpgradeResource>();
        c2s->ResourceId = id;
        L::OnUpgradeResource(lobby, c2s, *client);
        return lobby.Last<S2C_UpgradeResource>()->Result;
    };
    Entry(player, 201)->Level = 1;
    Entry(player, 202)->Level = 1;
    // Id 777 has no config row. Card 202 has one, but its missing unit stops it before resources
    // are looked at, since the player holds no copies and the answer is still not LackResource.
    EXPECT_EQ(upgrade(777), Common::Result_NotFoundConfig);
    EXPECT_EQ(upgrade(202), Common::Result_Unknow);
    Entry(player, 201)->Count = 4;
    EXPECT_EQ(upgrade(201), Common::Result_LackResource);
    // A refused upgrade must leave the level alone, as the same card is upgraded from level 1 just
    // below.
    EXPECT_EQ(Entry(player, 201)->Level, 1);
    Entry(player, 201)->Count = 5;
    EXPECT_EQ(upgrade(201), Common::Result_Success);
    EXPECT_EQ(Entry(player, 201)->Count, 0);
    // No copies are left, yet the answer is the maximum level and not LackResource, so the level
    // is checked first. One listed cost means that level 2 is the end.
    EXPECT_EQ(upgrade(201), Common::Result_AlreadyMaxLevel);
    // Only the successful upgrade saves; the four refusals do not.
    EXPECT_EQ(lobby.saves, 1);
}

TEST(BattlePassRules, TheLastRowOfTheSeasonCannotBeClaimedAgainWithoutNewCoins) {
    TestLobby lobby;
    lobby.fixture.Season(1, 0, 4102444800ULL);
    lobby.fixture.PassRow(11, 1, 1, 10);
    lobby.fixture.PassRow(12, 1, 2, 10);
    // Both rows get the same rewards, so any difference in the answers comes from the row's place
    // in the season and not from what it holds.
    for (std::int32_t id : {11, 12}) {
        auto& row = const_cast<TarvaneBattlePassConfig&>(*lobby.config->Config<TarvaneBattlePassConfig>(id));
        row.RewardList = std::make_shared<IntV3>(IntV3{1, Coin, 5});
        row.VIPRewardList = std::make_shared<IntV3>(IntV3{1, Diamond, 5});
    }
    lobby.fixture.Currency(Coin);
    lobby.fixture.Currency(Diamond);
    auto client = lobby.AddClient("player-01");
    auto& pass = *client->Data()->PlayerData->BattlePassData;
    pass.CurrentSeasonId = 1;
    pass.VipLevel = 1;
    // Each row keeps two statuses, one for the ordinary and one for the VIP reward. Both start
    // unlocked so that every claim below is decided by earlier claims alone.
    for (std::int32_t id : {11, 12}) {
        auto reward = std::make_shared<Common::BattlePassRewardData>();
        reward->Status = Common::RewardStatus_Unlock;
        reward->VipRewardStatus = Common::RewardStatus_Unlock;
        pass.RewardDict.Set(id, reward);
    }
    // With vip 0 the ordinary reward of the row is claimed, with 1 the VIP reward.
    const auto claim = [&](std::int32_t id, std::int32_t vip) {
        auto c2s = request<C2S_BattlePassClaimReward>();
        c2s->BattlePassRewardId = id;
        c2s->RewardVipLevel = vip;
        L::OnBattlePassClaimReward(lobby, c2s, *client);
        return lobby.Last<S2C_BattlePassClaimReward>()->Result;
    };
    // Row 12 is the last one. Each of its two rewards can be taken once, and taking the VIP reward
    // does not open the ordinary one again. No claim in between adds pass coins.
    EXPECT_EQ(claim(12, 0), Common::Result_Success);
    EXPECT_EQ(claim(12, 0), Common::Result_StateError);
    EXPECT_EQ(claim(12, 1), Common::Result_Success);
    EXPECT_EQ(claim(12, 1), Common::Result_StateError)
        << "the VIP row of the last reward repeats only with new coins";
    EXPECT_EQ(claim(12, 0), Common::Result_StateError);
    EXPECT_EQ(claim(11, 1), Common::Result_Success);
    // Claiming the VIP reward must not use up the ordinary one, so its status is still unlocked.
    EXPECT_EQ(pass.RewardDict.At(11)->Status, Common::RewardStatus_Unlock);
    EXPECT_EQ(claim(11, 1), Common::Result_StateError);
}

TEST(MedalRoadRules, HighestMedalsCountAndMissingRowsAnswerNotFound) {
    TestLobby lobby;
    auto row = std::make_shared<TarvaneBattleMapRewardConfig>();
    row->ID = 5;
    row->UnlockMedalCount = 300;
    row->RewardList = {V2(Coin, 10), V2(Diamond, 2)};
    lobby.fixture.tables.Add(row);
    lobby.fixture.Currency(Coin);
    lobby.fixture.Currency(Diamond);
    auto client = lobby.AddClient("player-01", 250);
    // The highest count reached, 320, passes the 300 the row asks for, while the current 250 would
    // not. The claim that succeeds below therefore rests on the highest count.
    client->Data()->PlayerData->BattleData->MaxMedalCount = 320;
    const auto claim = [&](std::int32_t id, std::int32_t index) {
        auto c2s = request<C2S_ClaimMapReward>();
        c2s->MapRewardId = id;
        c2s->RewardIndex = index;
        L::OnClaimMapReward(lobby, c2s, *client);
        return lobby.Last<S2C_ClaimMapReward>()->Result;
    };
    EXPECT_EQ(claim(99, 0), Common::Result_NotFoundConfig);
    // The row has two rewards, at index 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(claim(5, 2), Common::Result_ParamError);
    EXPECT_EQ(claim(5, 1), Common::Result_Success);
    EXPECT_EQ(client->Data()->PlayerData->ResourceDict.At(Diamond)->Count, 2);
    // Index 0 was never taken, but the claim at index 1 used up the row: its rewards are a choice,
    // not a set.
    EXPECT_EQ(claim(5, 0), Common::Result_ParamError);
}

// ---- Debug, nickname, PVE state ------------------------------------------------------------

TEST(DebugRules, ARefusingHostAnswersAFailureAndChangesNothing) {
    TestLobby lobby;
    lobby.allow_debug = false;
    auto client = lobby.AddClient("player-01", 10);
    auto c2s = request<C2S_DebugMedal>();
    c2s->Count = 500;
    L::OnDebugMedalCount(lobby, c2s, *client);
    EXPECT_EQ(lobby.Last<S2C_DebugMedal>()->Result, Common::Result_ParamError);
    EXPECT_EQ(client->Data()->PlayerData->BattleData->MedalCount, 10);
    auto times = request<C2S_DebugPvpPveTimes>();
    times->PveTimes = 9;
    L::OnDebugPvpPveTimes(lobby, times, *client);
    EXPECT_EQ(lobby.Last<S2C_DebugPvpPveTimes>()->Result, Common::Result_ParamError);
    // Force makes this a debug request too, so the host's refusal covers it as well.
    auto refresh = request<C2S_DailyRefresh>();
    refresh->Force = true;
    L::OnDailyRefresh(lobby, refresh, *client);
    EXPECT_EQ(lobby.Last<S2C_DailyRefresh>()->Result, Common::Result_ParamError);
    EXPECT_EQ(lobby.saves, 0);
    // The same request object is sent again once the host allows debugging. Its PVE count of 9 was
    // refused above and is now stored, so the refusal came from the host's setting.
    lobby.allow_debug = true;
    times->PvpTimes = -1;
    L::OnDebugPvpPveTimes(lobby, times, *client);
    EXPECT_EQ(lobby.Last<S2C_DebugPvpPveTimes>()->Result, Common::Result_Success);
    EXPECT_EQ(client->Data()->PlayerData->BattleData->PveData->PvePlayTimes, 9);
}

TEST(SessionRules, NicknamesFollowTheNicknameWindowRule) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Length counts after trimming: "Bob" passes with three letters, "ab" is too short and the
    // eleven letters are too long. The accented letter is refused even though the name has a
    // fitting length. A tab inside a name is allowed, and so are a vertical tab and a form feed
    // around one.
    for (const Case& c :
         {Case{"Bob", true}, Case{"  Alice  ", true}, Case{"ab", false}, Case{"abcdefghijk", false},
          Case{"caf\xc3\xa9", false}, Case{"tab\tname", true}, Case{"\vabc\f", true}, Case{"", false}})
        EXPECT_EQ(L::IsValidNickname(c.name), c.valid) << c.name;
    TestLobby lobby;
    auto client = lobby.AddClient("player-01");
    auto c2s = request<C2S_SetInfoData>();
    // The spaces are not an error: the reply and the record both hold the trimmed name.
    c2s->Nickname = " Alice ";
    L::OnSetInfoData(lobby, c2s, *client);
    EXPECT_EQ(lobby.Last<S2C_SetInfoData>()->Nickname, "Alice");
    c2s->Nickname = "x";
    L::OnSetInfoData(lobby, c2s, *client);
    EXPECT_EQ(lobby.Last<S2C_SetInfoData>()->Result, Common::Result_ParamError);
    // The refused "x" must not replace the name stored before it.
    EXPECT_EQ(client->Data()->PlayerData->InfoData->Nickname, "Alice");
}

TEST(PveRules, EnteringFromAMatchOrABattleIsAStateError) {
    TestLobby lobby;
    auto client = lobby.AddClient("player-01");
    // Plays are left, so the refusals in the loop can only come from the state. The count must
    // stay at 3, as a refused entry costs no play.
    client->Data()->PlayerData->BattleData->PveData->PvePlayTimes = 3;
    for (auto state : {Common::PlayerState_Matching, Common::PlayerState_Playing}) {
        client->Data()->PlayerData->State = state;
        L::OnEnterPVE(lobby, request<C2S_EnterPVE>(), *client);
        EXPECT_EQ(lobby.Last<S2C_EnterPVE>()->Result, Common::Result_PlayerStateError);
        EXPECT_EQ(client->Data()->PlayerData->BattleData->PveData->PvePlayTimes, 3);
    }
    client->Data()->PlayerData->State = Common::PlayerState_Lobby;
    // The reverse case: the state is fine but no play is left, and the answer changes to
    // LackResource.
    client->Data()->PlayerData->BattleData->PveData->PvePlayTimes = 0;
    L::OnEnterPVE(lobby, request<C2S_EnterPVE>(), *client);
    EXPECT_EQ(lobby.Last<S2C_EnterPVE>()->Result, Common::Result_LackResource);
}

// Builds an exit upload for a battle with level 7, one wave with id 40 and one player in Camp_1
// who reports 12 stones. The level and wave ids must agree with hand_out below; record_id and
// wave_index are left to the caller.
std::shared_ptr<C2S_ExitPVE> exit_request(std::uint64_t record_id, std::int32_t wave_index) {
    auto c2s = std::make_shared<C2S_ExitPVE>();
    c2s->GameRecord = std::make_shared<GameRecord>();
    c2s->GameRecord->RecordId = record_id;
    c2s->Battle = std::make_shared<Battle::Battle>();
    c2s->Battle->BattleLevel = std::make_shared<Battle::BattleLevel>();
    c2s->Battle->BattleLevel->Id = 7;
    auto wave = std::make_shared<Battle::BattleWave>();
    wave->Id = 40;
    c2s->Battle->BattleLevel->WaveList.Add(wave);
    auto player = std::make_shared<Battle::BattlePlayer>();
    player->InfoData = std::make_shared<Battle::BattlePlayerInfoData>();
    player->InfoData->BattleCamp = Common::BattleCamp_Camp_1;
    player->WaveData = std::make_shared<Battle::BattlePlayerWaveData>();
    player->WaveData->WaveIndex = wave_index;
    player->PveStone = 12;
    c2s->Battle->PlayerList.Add(player);
    return c2s;
}

// The battle of exit_request as the lobby handed it out: level 7 with its one wave, 40.
void hand_out(PVESettlementRecord& settlement, std::uint64_t record_id) {
    // The reward limit is not set here, so each test fills PendingLimit itself to decide what the
    // battle may give.
    settlement.PendingRecordId = record_id;
    settlement.PendingLevelId = 7;
    settlement.PendingWaveIds = {40};
}

TEST(PveRules, AnExitSettlesOnceAndARepeatAnswersAsTheFirstDid) {
    TestLobby lobby;
    lobby.fixture.Map(1, 0, 0);
    lobby.fixture.Wave(40, {});
    lobby.fixture.Currency(PveStone);
    auto client = lobby.AddClient("player-01");
    auto& player = *client->Data()->PlayerData;
    player.State = Common::PlayerState_InPVE;
    hand_out(lobby.PVESettlement("player-01"), 101);
    // Exactly the 12 stones that exit_request reports, so the claim sits right at the limit and is
    // accepted.
    lobby.PVESettlement("player-01").PendingLimit.PveStone = 12;
    L::OnExitPVE(lobby, exit_request(101, 5), *client);  // past the last wave: settles as the last one
    const auto first = lobby.Last<S2C_ExitPVE>();
    ASSERT_EQ(first->Result, Common::Result_Success);
    EXPECT_EQ(Pairs(first->RewardList), (std::vector<std::pair<std::int32_t, std::int32_t>>{{PveStone, 12}}));
    EXPECT_EQ(player.ResourceDict.At(PveStone)->Count, 12);
    EXPECT_EQ(player.State, Common::PlayerState_Lobby);
    // The same record id with another wave index: the repeat is recognised by its record, and the
    // first reply object is sent again without being worked out anew.
    L::OnExitPVE(lobby, exit_request(101, 0), *client);
    EXPECT_EQ(lobby.Last<S2C_ExitPVE>(), first);
    EXPECT_EQ(player.ResourceDict.At(PveStone)->Count, 12);
    EXPECT_EQ(lobby.saves, 1);
    auto without_record = exit_request(0, 0);
    without_record->GameRecord = nullptr;
    L::OnExitPVE(lobby, without_record, *client);
    EXPECT_EQ(lobby.Last<S2C_ExitPVE>(), first) << "an exit without its record is the last battle's";
    // An id that is neither pending nor the last one settled gets an error, not the earlier reply,
    // and adds no stones.
    L::OnExitPVE(lobby, exit_request(555, 0), *client);
    EXPECT_EQ(lobby.Last<S2C_ExitPVE>()->Result, Common::Result_StateError);
    EXPECT_EQ(player.ResourceDict.At(PveStone)->Count, 12);
}

struct DropCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ between the cases.
    const char* name;
    std::int32_t stones;
    std::vector<std::pair<std::int32_t, std::int32_t>> drops;
    Common::Result result;
};

class PveDropTest : public ::testing::TestWithParam<DropCase> {};

// The battle handed out can give 20 stones and 100 coins: anything negative or beyond is refused
// with the verification error, and nothing of the player's changes.
TEST_P(PveDropTest, StonesAndDropsMustBeWhatTheBattleCanGive) {
    TestLobby lobby;
    lobby.fixture.Map(1, 0, 0);
    lobby.fixture.Wave(40, {});
    for (std::int32_t id : {Coin, Diamond, PveStone})
        lobby.fixture.Currency(id);
    auto client = lobby.AddClient("player-01");
    auto& player = *client->Data()->PlayerData;
    player.State = Common::PlayerState_InPVE;
    // Gives the player something to lose, so that a negative diamond drop, if it were applied,
    // would show in the comparison with the copy.
    Entry(player, Diamond)->Count = 50;
    PVESettlementRecord& settlement = lobby.PVESettlement("player-01");
    hand_out(settlement, 101);
    settlement.PendingLimit.PveStone = 20;
    settlement.PendingLimit.DropDict[Coin] = 100;
    // A deep copy taken after all the setup, so the later comparison covers the whole record and
    // not just the resources.
    const auto before = player.Clone();

    auto c2s = exit_request(101, 0);
    c2s->Battle->PlayerList[0]->PveStone = GetParam().stones;
    c2s->Battle->PlayerList[0]->PveDropRewardList = Rewards(GetParam().drops);
    L::OnExitPVE(lobby, c2s, *client);
    const auto reply = lobby.Last<S2C_ExitPVE>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, GetParam().result);
    // The checks below hold for refusals only; an accepted exit does change the record and uses up
    // the pending battle.
    if (GetParam().result == Common::Result_Success) return;
    EXPECT_TRUE(player == *before);
    EXPECT_EQ(settlement.PendingRecordId, 101u) << "the battle can still be settled";
    EXPECT_EQ(lobby.saves, 0);
}

// Drops of the same resource are added up before the comparison: 60 + 40 = 100 is allowed and 60 +
// 41 = 101 is not. Signs are checked entry by entry, because 90 - 80 = 10 would pass as a sum. A
// resource absent from the limit, like Diamond here, counts as 0, so a single one is too many.
INSTANTIATE_TEST_SUITE_P(
    Drops, PveDropTest,
    ::testing::Values(
        DropCase{"AllItCanGive", 20, {{Coin, 60}, {Coin, 40}}, Common::Result_Success},
        DropCase{"NegativeDiamonds", 0, {{Diamond, -100000}}, Common::Result_VerifyError},
        DropCase{"NegativeCoinsBesideGoodOnes", 5, {{Coin, 90}, {Coin, -80}}, Common::Result_VerifyError},
        DropCase{"NegativeStones", -1, {}, Common::Result_VerifyError},
        DropCase{"MoreStones", 21, {}, Common::Result_VerifyError},
        DropCase{"MoreCoinsInTwoDrops", 0, {{Coin, 60}, {Coin, 41}}, Common::Result_VerifyError},
        DropCase{"AResourceNoDropHolds", 0, {{Diamond, 1}}, Common::Result_VerifyError}),
    [](const auto& info) { return std::string(info.param.name); });

// Drops come from the chests the wave units carry, opened with their drop times: every entry
// counts (a weighted chest gives one of them, but any one may come).
TEST(PveRules, TheLimitOfABattleFollowsItsWavesAndTheirDropChests) {
    Tables t;
    // The third entry points to chest 701 instead of a resource. The limit must open it in turn
    // and list the coins inside, not the chest id.
    t.Chest(700, Common::TreasureChestRandomType_Weight,
            {V4(Coin, 5, 50, 0), V4(Diamond, 2, 50, 0), V4(701, 3, 50, 1)});
    t.Chest(701, Common::TreasureChestRandomType_Factor, {V4(Coin, 10, 10000, 0)});
    Battle::Battle battle;
    battle.BattleConfigPool = std::make_shared<Battle::BattleConfigPool>();
    battle.BattleConfigPool->CommonConfig = std::make_shared<Battle::BattleCommonConfig>();
    battle.BattleConfigPool->CommonConfig->WaveEarnPveStone = 4;
    battle.BattleLevel = std::make_shared<Battle::BattleLevel>();
    // Two waves that differ only in how often chest 700 is opened. The first, with 0 times, adds
    // no drops but still counts for the stones.
    for (std::int32_t drop_times : {0, 2}) {
        auto wave = std::make_shared<Battle::BattleWave>();
        for (std::int32_t chest : {700, 0}) {
            auto produce = std::make_shared<Battle::BattleProduceData>();
            produce->DropTreasureChestId = chest;
            // The unit without a chest gets 9 drop times, so a limit that multiplied without
            // looking at the chest id would go wrong here.
            produce->DropTimes = chest == 0 ? 9 : drop_times;
            wave->ProduceDataList.Add(produce);
        }
        battle.BattleLevel->WaveList.Add(wave);
    }
    const PveRewardLimit limit = L::CalculatePveRewardLimit(battle, t.tables);
    // Two waves at 4 stones each; stones depend on the number of waves and not on the chests.
    EXPECT_EQ(limit.PveStone, 8);
    // Times 2: coins 5x2 + nested 3x2 chests of 10 coins, diamonds 2x2; times 0 gives nothing.
    EXPECT_EQ(limit.DropDict, (std::map<std::int32_t, std::int64_t>{{Coin, 70}, {Diamond, 4}}));
}

}  // namespace
}  // namespace tarvane_test_support
