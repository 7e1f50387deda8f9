/*
 * Plays a lobby client's return to a running battle against local WebSocket servers. The
 * enter-battle message is handed straight to the dispatcher; the client then opens a socket to the
 * battle server, asks for the battle's status and either re-enters the battle or drops the
 * attempt. The tests follow this through the held battle connection, the scene load counter and
 * the messages the servers received. Network traffic needs both game frames and real time, so
 * results are awaited with network_until and not read at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/ConfigRecords.h"
#include "progression/FullDeckPlayer.h"
#include "progression/TreasureExtension.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/net/TestWebSocketServer.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;
using Bytes = tarvane_test_support::TestWebSocketServer::Bytes;

constexpr std::int32_t kPvpLevel = 1;
constexpr std::int32_t kRoomId = 42;
constexpr std::int64_t kHeartbeatMs = 5000;

// A running battle on a battle server that answers the status request over its WebSocket.
class BattleReconnectTest : public LobbyServicesFixture {
protected:
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        Start();
        // A shared_ptr built on an empty owner: it points at the framework's tables but does not
        // keep them alive, so the framework must outlive whatever holds this pointer.
        const std::shared_ptr<const IConfigSource> tables(std::shared_ptr<const void>(),
                                                          &framework->ConfigManager()->Tables());
        const auto level = tables->Config<TarvaneBattleLevelConfig>(kPvpLevel);
        const auto map = tables->Config<TarvaneBattleMapConfig>(level->BattleMapID);
        // Both players get full decks. The id "p-1" has to match the player data set below,
        // because the client finds its own side in the battle by that id.
        context = Battle::BattleExtension::GenerateBattleContext(
            tables, Progression::TreasureExtension::BattleDropOpener(), *map, *level,
            {Progression::MakeFullDeckPlayer(*tables, "p-1", "Me"),
             Progression::MakeFullDeckPlayer(*tables, "p-2", "You")});
        ASSERT_TRUE(context);
        context->OnEventLog.Clear();
        common_data()->SetPlayerData(MakePlayer("p-1"));
    }
    // Builds the bytes as they travel on the socket, with the protocol id in front. A framing
    // failure is recorded, but the bytes are still returned.
    Bytes frame(const platform::proto::Message& message) const {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(dispatcher().TryFrame(message, bytes));
        return bytes;
    }
    std::shared_ptr<S2C_EnterBattle> reconnect_to(std::uint16_t port) const {
        auto s2c = std::make_shared<S2C_EnterBattle>();
        s2c->IsReconnect = true;
        s2c->BattleAddress = std::make_shared<BattleAddress>();
        s2c->BattleAddress->Ip = "127.0.0.1";
        s2c->BattleAddress->Port = port;
        s2c->BattleAddress->ServicePath = "battle";
        s2c->BattleUdpAddress = std::make_shared<BattleAddress>();
        s2c->BattleUdpAddress->Ip = "127.0.0.1";
        // Differs from Ip on purpose of the check: the two addresses can be told apart if the
        // wrong one is used.
        s2c->BattleUdpAddress->PureIp = "127.0.0.2";
        s2c->BattleUdpAddress->Port = 9;
        return s2c;
    }
    // A lobby connection as the login opens it, with the shipped heartbeat, to a lobby that answers
    // nothing.
    void connect_lobby(tarvane_test_support::TestWebSocketServer& lobby) {
        lobby.SetHandler([](const Bytes&) { return std::nullopt; });
        auto config = std::make_shared<WebSocketConnectConfig>();
        config->Address = lobby.Url();
        config->HeartbeatInterval = kHeartbeatMs;
        config->HeartbeatProtocol = std::make_shared<C2S_Heartbeat>();
        // Set by hand, since no login runs here; the tests later compare the open connections with
        // this one.
        net().DefaultConnection = net().ConnectWebSocket(config, false);
        ASSERT_TRUE(lobby.WaitOpen(1));
        // The server can see the socket as open before the client does, so the client's own state
        // is awaited as well, with frames running. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(network_until([&] {
            return net().DefaultConnection->WebSocket->State() == platform::net::ws::ReadyState::Open;
        }));
    }
    // Counts messages by their first two bytes, the protocol id with the low byte first: 0x02 0x01
    // is id 0x0102. The length is checked before the bytes are read, so shorter messages are
    // passed over.
    std::size_t heartbeats(const tarvane_test_support::TestWebSocketServer& lobby) const {
        std::uint16_t id = 0;
        EXPECT_TRUE(dispatcher().TryGetProtocolID(&C2S_Heartbeat::Descriptor(), id));
        std::size_t count = 0;
        for (const Bytes& received : lobby.Received())
            count += received.size() >= 2 && (received[0] | (received[1] << 8)) == id ? 1 : 0;
        return count;
    }
    // Gives up after 2000 rounds, at least 4 seconds of sleeping. Frame lets the client handle its
    // traffic and the sleep gives the sockets time to deliver. The condition is evaluated again at
    // the end, so it must give the same answer when asked twice.
    bool network_until(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    std::shared_ptr<Battle::BattleContext> context;
};

TEST_F(BattleReconnectTest, TheStatusReplyReentersTheBattleAndTheSocketServesOnlyThatRequest) {
    tarvane_test_support::TestWebSocketServer server;
    S2C_RequireBattleStatus status;
    status.Battle = context->Battle;
    status.GameRecord = context->GameRecord;
    status.RoomId = kRoomId;
    const Bytes reply = frame(status);
    std::uint16_t request_id = 0;
    ASSERT_TRUE(dispatcher().TryGetProtocolID(&C2S_RequireBattleStatus::Descriptor(), request_id));
    // Answers the status request and stays silent on other messages, so the battle can load only
    // if the client asked the right question.
    server.SetHandler([reply, request_id](const Bytes& received) -> std::optional<Bytes> {
        if (received.size() < 2 || (received[0] | (received[1] << 8)) != request_id) return std::nullopt;
        return reply;
    });

    dispatcher().OnReceivedProtocol(reconnect_to(server.Port()));
    Frames(2);
    ASSERT_NE(battle_data()->BattleConnection(), nullptr);
    ASSERT_TRUE(network_until([&] { return scene_change->BattleSceneLoads > 0; }));

    const auto shared = battle_data();
    ASSERT_NE(shared->BattleContext(), nullptr);
    EXPECT_EQ(shared->BattleRoomID(), kRoomId);
    // The battle-wide player id is not in the reply's top fields; it is found by looking up the
    // local player's string id in the received battle.
    const auto me = Battle::BattleExtension::FindPlayer(*shared->BattleContext()->Battle, std::string("p-1"));
    ASSERT_TRUE(me);
    EXPECT_EQ(shared->BattlePlayerID(), me->InfoData->BattlePlayerId);
    ASSERT_NE(shared->BattleUDPAddress(), nullptr);
    EXPECT_EQ(shared->BattleUDPAddress()->Ip, "127.0.0.1");
    EXPECT_NE(net().CurrentUDPClient(), nullptr) << "UDP starts on the host name, lobby connection or not";
    EXPECT_TRUE(network_until([&] { return shared->BattleConnection() == nullptr; }))
        << "the reconnection socket is closed after its one reply";
    // Exactly one message arrived, the status request, so no heartbeat was sent on this socket.
    EXPECT_EQ(server.ReceivedCount(), 1u);
    // Re-entering the battle started UDP, so the test stops it here.
    net().StopListeningUDP();
}

TEST_F(BattleReconnectTest, ARefusedStatusLeavesThePlayerWhereTheyAre) {
    tarvane_test_support::TestWebSocketServer server;
    S2C_RequireBattleStatus status;
    // Only the result is set; battle and record are left out, and the client must not try to enter
    // with them.
    status.Result = Common::Result_StateError;
    const Bytes reply = frame(status);
    server.SetHandler([reply](const Bytes&) -> std::optional<Bytes> { return reply; });
    dispatcher().OnReceivedProtocol(reconnect_to(server.Port()));
    Frames(2);
    ASSERT_NE(battle_data()->BattleConnection(), nullptr);
    // Waiting for the close first ensures the refusal has been handled; otherwise the checks below
    // that nothing happened could pass too early.
    EXPECT_TRUE(network_until([&] { return battle_data()->BattleConnection() == nullptr; }));
    EXPECT_EQ(scene_change->BattleSceneLoads, 0);
    EXPECT_EQ(battle_data()->BattleContext(), nullptr);
    EXPECT_EQ(net().CurrentUDPClient(), nullptr);
}

// A reconnection socket whose status request got no reply, or that the battle server dropped,
// outside the battle scene: it is closed and forgotten, so the lobby hears one heartbeat per
// interval, from its own connection.
TEST_F(BattleReconnectTest, AReconnectionThatEndsWithoutABattleLeavesOneHeartbeatPerInterval) {
    for (const bool drops : {false, true}) {
        SCOPED_TRACE(drops ? "the battle server drops the socket" : "the status request times out");
        tarvane_test_support::TestWebSocketServer lobby;
        connect_lobby(lobby);
        tarvane_test_support::TestWebSocketServer battle_server;
        // Receives but does not reply, so in the first pass only the client's own time limit can
        // end the attempt.
        battle_server.SetHandler([](const Bytes&) { return std::nullopt; });
        dispatcher().OnReceivedProtocol(reconnect_to(battle_server.Port()));
        // The request must have arrived before the server drops the socket, so that both passes
        // fail at the same stage.
        ASSERT_TRUE(network_until([&] { return battle_server.ReceivedCount() == 1; }));
        ASSERT_NE(battle_data()->BattleConnection(), nullptr);
        if (drops) battle_server.CloseAll(1001, "restart");
        ASSERT_TRUE(network_until([&] { return battle_data()->BattleConnection() == nullptr; }));
        // The closed socket must also leave the manager's list, not just the battle data.
        EXPECT_EQ(net().Connections(), std::vector<NetManager::ConnectionPtr>{net().DefaultConnection});
        EXPECT_EQ(scene_change->BattleSceneLoads, 0);

        // Heartbeats may already have been sent during the waits above, so only the increase is
        // compared.
        const std::size_t before = heartbeats(lobby);
        // Ten frames of 5 seconds each, one heartbeat interval per frame, should produce ten
        // heartbeats.
        Frames(10, kHeartbeatMs / 1000.0f);
        EXPECT_TRUE(network_until([&] { return heartbeats(lobby) >= before + 10; }));
        // The wait above ends as soon as the tenth heartbeat arrives. This pause leaves time for
        // an eleventh to show up before the exact comparison.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(heartbeats(lobby), before + 10);
        EXPECT_EQ(battle_server.ReceivedCount(), 1u) << "no heartbeat goes to the battle server";
        // The lobby server is destroyed at the end of this pass, so its connection is closed and
        // cleared for the next pass to open a new one.
        net().CloseWebSocket(net().DefaultConnection);
        net().DefaultConnection = nullptr;
    }
}

// A second reconnection replaces the first socket instead of keeping both counting.
TEST_F(BattleReconnectTest, ASecondReconnectionClosesTheFirstSocket) {
    tarvane_test_support::TestWebSocketServer lobby;
    connect_lobby(lobby);
    tarvane_test_support::TestWebSocketServer battle_server;
    battle_server.SetHandler([](const Bytes&) { return std::nullopt; });
    dispatcher().OnReceivedProtocol(reconnect_to(battle_server.Port()));
    // Ensures the first socket is really open and in use before the second message replaces it.
    ASSERT_TRUE(network_until([&] { return battle_server.ReceivedCount() == 1; }));
    const auto first = battle_data()->BattleConnection();
    dispatcher().OnReceivedProtocol(reconnect_to(battle_server.Port()));
    ASSERT_TRUE(network_until([&] { return battle_server.ReceivedCount() == 2; }));
    const auto second = battle_data()->BattleConnection();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Gives the first socket's close time to be processed; handling it late must not clear the
    // newer connection.
    Frames(3);
    EXPECT_EQ(battle_data()->BattleConnection(), second) << "the first socket's close leaves the second held";
    EXPECT_EQ(net().Connections(), (std::vector<NetManager::ConnectionPtr>{net().DefaultConnection, second}));
}

}  // namespace
}  // namespace lobby_services_test
