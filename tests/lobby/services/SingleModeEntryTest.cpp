#include <gtest/gtest.h>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/ScriptedServerClock.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;

class SingleModeEntryTest : public LobbyServicesFixture {
protected:
    template <class T>
    std::shared_ptr<std::vector<std::shared_ptr<T>>> record() {
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        dispatcher().RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [list](const std::shared_ptr<T>& m) { list->push_back(m); }));
        return list;
    }
};

// The whole way from the match request to the battle in single mode: the in-process lobby pairs
// the new player with a robot and pushes the battle, which is entered with no UDP channel.
TEST_F(SingleModeEntryTest, AMatchedBattleIsEnteredWithoutUdp) {
    Start();
    RunUntil(dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>());
    auto logins = record<S2C_Login>();
    auto login = std::make_shared<C2S_Login>();
    login->Uuid = "lobby-services-single-mode";
    dispatcher().Send(login);
    ASSERT_TRUE(FramesUntil([&] { return !logins->empty(); }));
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = logins->back()->Token;
    ASSERT_TRUE(logins->back()->Battle);

    // Out of the tutorial battle into the lobby.
    auto exits = record<S2C_ExitPVE>();
    auto exit_pve = std::make_shared<C2S_ExitPVE>();
    exit_pve->BattleStatus = Protocol::Win;
    exit_pve->Battle = logins->back()->Battle;
    exit_pve->GameRecord = logins->back()->GameRecord;
    dispatcher().Send(exit_pve);
    ASSERT_TRUE(FramesUntil([&] { return !exits->empty(); }));
    common_data()->SetPlayerData(exits->back()->PlayerData);

    auto enters = record<S2C_EnterBattle>();
    lobby().RequireEnterPvp();
    ASSERT_TRUE(FramesUntil([&] { return scene_change->BattleSceneLoads > 0; }));
    ASSERT_EQ(enters->size(), 1u);
    EXPECT_EQ(scene_change->BattleSceneLoads, 1);
    EXPECT_NE(UI().FindWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath), nullptr)
        << "a successful entry leaves the window to the scene change";

    const auto shared = battle_data();
    ASSERT_NE(shared->BattleContext(), nullptr);
    EXPECT_EQ(shared->BattleRoomID(), enters->front()->RoomId);
    const auto me = Battle::BattleExtension::FindPlayer(*shared->BattleContext()->Battle,
                                                        common_data()->PlayerData()->InfoData->Id);
    ASSERT_TRUE(me);
    EXPECT_EQ(shared->BattlePlayerID(), me->InfoData->BattlePlayerId);
    EXPECT_EQ(shared->BattlePlayerCamp(), me->InfoData->BattleCamp);
    EXPECT_EQ(shared->BattleUDPAddress(), nullptr);
    EXPECT_EQ(net().CurrentUDPClient(), nullptr);
}

using tarvane_test_support::ScriptedServerClock;

// Single mode with the game kept open past UTC midnight: the clock requests go to the in-process
// lobby, and the first reply of the new day brings the daily refresh, so the plays refill and the
// refill countdown runs to the next midnight again.
TEST_F(SingleModeEntryTest, PastMidnightTheInProcessLobbyRefreshesTheDay) {
    constexpr std::int64_t kDayMs = 86'400'000;
    constexpr std::int64_t kDay = 20'700;
    ScriptedServerClock clock(kDay * kDayMs + kDayMs - 30'000);  // 23:59:30 UTC
    Start();
    RunUntil(dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>());
    auto logins = record<S2C_Login>();
    auto login = std::make_shared<C2S_Login>();
    login->Uuid = "lobby-services-midnight";
    dispatcher().Send(login);
    ASSERT_TRUE(FramesUntil([&] { return !logins->empty(); }));
    // What the login leaves behind.
    dispatcher().TokenPropertyName = "Token";
    dispatcher().InsertToken = logins->back()->Token;
    common_data()->SetPlayerData(logins->back()->PlayerData);
    common_data()->OnReceivedServerTimestamp(logins->back()->Timestamp);
    const auto at_login = logins->back()->PlayerData->BattleData;
    ASSERT_TRUE(at_login && at_login->PveData);
    EXPECT_EQ(at_login->PvpDailyLastResetTimestamp / 86400, kDay);

    auto refreshes = record<S2C_DailyRefresh>();
    clock.Advance(60'000);  // 00:00:30, while the game stays open
    Frames(121, 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return !refreshes->empty(); }));
    EXPECT_EQ(refreshes->back()->Result, Common::Result_Success);
    const auto player = common_data()->PlayerData();
    ASSERT_TRUE(player && player->BattleData && player->BattleData->PveData);
    EXPECT_EQ(player->BattleData->PvpDailyLastResetTimestamp / 86400, kDay + 1);
    EXPECT_EQ(player->BattleData->PveData->LastResetTimestamp / 86400, kDay + 1);
    const std::int64_t countdown = BattleMainInsufficientUI::RefillRemainingMilliseconds(
        player->BattleData->PvpDailyLastResetTimestamp, common_data()->GetServerTimestamp());
    EXPECT_GT(countdown, kDayMs - 5 * 60'000) << "the countdown runs to the next midnight";
}

}  // namespace
}  // namespace lobby_services_test
