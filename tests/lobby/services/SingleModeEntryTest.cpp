#include <gtest/gtest.h>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/lobby/services/LobbyServicesFixture.h"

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

}  // namespace
}  // namespace lobby_services_test
