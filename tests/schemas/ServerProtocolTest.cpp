/*
 * Serializes protocol messages to a string and parses them back, checking what goes over the wire
 * and what returns. Default values cost no bytes, keyed node data keeps its order, and a client
 * record compares equal after the trip.
 */
#include <gtest/gtest.h>

#include "schemas/Server.msg.h"
#include "schemas/ServerProtocol.msg.h"

namespace {

using namespace DIDadezazev;
using namespace DIDadezazev::Protocol;

TEST(ServerProtocolTest, DefaultsEncodeToNothing) {
    B2L_CreateBattle created;
    // Must be the field's default: encoding leaves defaults out, so the string is empty, and
    // parsing that empty string gives the same value back.
    created.Result = Common::Result_Success;
    EXPECT_TRUE(created.SerializeToString().empty());
    const auto read = B2L_CreateBattle::Parser().ParseFrom(std::string());
    EXPECT_EQ(read->Result, Common::Result_Success);
    EXPECT_EQ(read->RoomId, 0);
    L2B_ModifyStatus modify;
    modify.ServerStatus = ServerStatus_Launching;
    EXPECT_TRUE(modify.SerializeToString().empty());
}

TEST(ServerProtocolTest, NodeDataKeepsItsInsertionOrderAndClientRecordsRoundTrip) {
    B2L_Connection connection;
    // Neither sorted nor reversed on purpose: a sorted dictionary would return alpha, mid, zeta
    // and fail.
    for (const char* area : {"zeta", "alpha", "mid"}) {
        auto node = std::make_shared<BattleServerNodeData>();
        node->NodeAreaName = area;
        node->Weight = 3;
        connection.NodeDataDict.Set(area, node);
    }
    const auto read = B2L_Connection::Parser().ParseFrom(connection.SerializeToString());
    EXPECT_EQ(read->NodeDataDict.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));

    L2B_CreateBattle create;
    auto client = std::make_shared<ClientData>();
    client->Id = "player";
    client->Token = "token";
    client->BattlePlayerId = 2;
    client->ControllerLevel = 3;
    create.ClientList.Add(client);
    const auto back = L2B_CreateBattle::Parser().ParseFrom(create.SerializeToString());
    ASSERT_EQ(back->ClientList.size(), 1u);
    EXPECT_TRUE(back->ClientList[0]->Equals(*client));
}

}  // namespace
