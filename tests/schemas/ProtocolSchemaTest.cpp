/*
 * Checks that the client and server messages agree with the protocol id table and keep their
 * layout. One part walks the registered schema files and looks up each request and reply in the
 * JSON table. The other parts compare message positions, exact bytes and map order with fixed
 * expectations. Types reach the checks through descriptors and the common message base, so a
 * single loop can serve many classes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/proto/Descriptor.h"
#include "platform/proto/Registry.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"
#include "schemas/Room.msg.h"
#include "schemas/Store.msg.h"
#include "tests/support/BuildPaths.h"

namespace DIDadezazev {
namespace {

using platform::proto::FileDescriptor;
using platform::proto::Registry;

// Widens each byte to a number from 0 to 255, so failures print readable values and bytes above
// 127 do not turn negative.
std::vector<int> bytes_of(const platform::proto::Message& message) {
    std::vector<int> values;
    for (char byte : message.SerializeToString())
        values.push_back(static_cast<unsigned char>(byte));
    return values;
}

// Reads the table from the source tree, not from a build copy. A file that can't be opened leaves
// nothing to parse, and the parser throws, which fails the calling test.
nlohmann::ordered_json protocol_map() {
    std::ifstream file(tarvane_test_support::SourceDir() + "/assets/Config/Common/ProtocolMap.json");
    return nlohmann::ordered_json::parse(file);
}

TEST(ProtocolSchemaTest, EveryMessageOfTheProtocolNamespaceHasItsOwnId) {
    const auto table = protocol_map();
    std::set<std::int64_t> ids;
    // insert() reports false when the id is already in the set, so the second name with the same
    // id is the one printed.
    for (const auto& [name, id] : table.items())
        EXPECT_TRUE(ids.insert(id.get<std::int64_t>()).second) << name << " shares its id";
    int messages = 0;
    for (const FileDescriptor* file : Registry::Files()) {
        // The namespace must match in full, so messages of the Common namespace are not counted
        // here.
        if (file->ClassNamespace() != "DIDadezazev.Protocol") continue;
        for (const auto& type : file->MessageTypes()) {
            // Records that only travel inside other messages (frame commands, the game record).
            if (type->Name().rfind("C2S_", 0) != 0 && type->Name().rfind("S2C_", 0) != 0) continue;
            ++messages;
            EXPECT_TRUE(table.contains(type->Name())) << file->Name() << ": " << type->Name();
        }
    }
    // A lower bound of 60 lets new messages in without a change here, yet fails if files drop out
    // of the registry and the loop has little to check.
    EXPECT_GE(messages, 40 + 5 + 6 + 3 + 2 + 4);
    // The server error notice is a Common class; the table maps it so its listener can run.
    EXPECT_TRUE(table.contains("S2C_ServerError"));
}

TEST(ProtocolSchemaTest, MessagesSitAtTheirPlacesInTheirFiles) {
    // Positions count from zero within the file that declares the message, which is why 0 and 4
    // occur twice. Inserting a message before one of these shifts its number.
    const std::vector<std::pair<const platform::proto::MessageDescriptor*, int>> places = {
        {&Protocol::C2S_Login::Descriptor(), 0},
        {&Protocol::S2C_Checking::Descriptor(), 4},
        {&Protocol::C2S_OpenPVETreasureChest::Descriptor(), 4},
        {&Protocol::S2C_OpenPVPTreasureChest::Descriptor(), 7},
        {&Protocol::C2S_ShowRewardVideo::Descriptor(), 16},
        {&Protocol::S2C_ShowRewardVideo::Descriptor(), 17},
        {&Protocol::S2C_DiamondPay::Descriptor(), 19},
        {&Protocol::C2S_FinishGuide::Descriptor(), 24},
        {&Protocol::S2C_FinishGuide::Descriptor(), 25},
        {&Protocol::C2S_SetInfoData::Descriptor(), 36},
        {&Protocol::S2C_UpdateGuide::Descriptor(), 39},
        {&Protocol::C2S_Purchase::Descriptor(), 0},
        {&Protocol::S2C_Purchase::Descriptor(), 1},
        {&Protocol::C2S_CreateRoom::Descriptor(), 2},
    };
    for (const auto& [type, index] : places)
        EXPECT_EQ(type->Index(), index) << type->Name();
    EXPECT_EQ(Protocol::LobbyReflection::Descriptor().MessageTypes().size(), 40u);
    // The schema declares no package, but the class still has a full name, so the two must not be
    // derived from each other.
    EXPECT_EQ(Protocol::LoginReflection::Descriptor().Package(), "");
    EXPECT_EQ(Protocol::C2S_Login::Descriptor().ClassFullName(), "DIDadezazev.Protocol.C2S_Login");
}

TEST(ProtocolSchemaTest, FieldsGoOnTheWireWithTheirTags) {
    Protocol::S2C_EnterBattle failed;
    failed.Result = Common::Result_CreateBattleFailed;
    Protocol::C2S_MatchOperation ignore_ruler;
    ignore_ruler.IgnoreRuler = true;
    Protocol::S2C_MatchOperation started;
    started.Type = Protocol::MatchOperationType_Start;
    Protocol::C2S_RequireBattleStatus status;
    status.Token = "t";
    Protocol::C2S_ExitPVE lost;
    lost.BattleStatus = Protocol::Lose;
    Protocol::C2S_DiamondPay pay;
    pay.Place = Protocol::DiamondPayPlacement_PvpTimes;
    Protocol::S2C_Login login_at_zero;
    // Result stays at zero and is not written, so the reply starts directly with field 2: 2 * 8 +
    // 2 = 18.
    login_at_zero.Token = "k";
    // The table stores addresses of the locals above, which live until the test ends. A varint key
    // is the field number times 8, so 80 is field 10 and 104 is field 13. Text adds 2 for its wire
    // type, so 10 is field 1.
    const std::vector<std::pair<const platform::proto::Message*, std::vector<int>>> cases = {
        {&failed, {80, 10}},
        {&ignore_ruler, {104, 1}},
        {&started, {16, 1}},
        {&status, {10, 1, 't'}},
        {&lost, {16, 2}},
        {&pay, {16, 2}},
        {&login_at_zero, {18, 1, 'k'}},
    };
    for (const auto& [message, bytes] : cases)
        EXPECT_EQ(bytes_of(*message), bytes) << message->GetDescriptor().Name();
    // With no field set, a message is zero bytes long, and a receiver must accept that as a valid
    // message.
    EXPECT_TRUE(bytes_of(Protocol::S2C_Heartbeat()).empty());
    EXPECT_TRUE(bytes_of(Protocol::S2C_JoinRoom()).empty());
}

TEST(ProtocolSchemaTest, MapsKeepTheirArrivalOrderAndUnknownFieldsTravelBack) {
    Protocol::S2C_ClaimMapReward reply;
    // Neither ascending nor descending, so a sorted map can't pass by chance.
    for (int key : {9, 2, 5}) {
        auto reward = std::make_shared<Common::BattleMapRewardData>();
        reply.MapRewardDict.Set(key, reward);
    }
    auto parsed = Protocol::S2C_ClaimMapReward::Parser().ParseFrom(reply.SerializeToString());
    ASSERT_NE(parsed, nullptr);
    std::vector<int> keys;
    for (const auto& [key, value] : parsed->MapRewardDict)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{9, 2, 5}));

    // Field 20 is no field of the login reply: it is kept and written back.
    const std::string with_unknown = std::string("\x08\x01", 2) + std::string("\xa0\x01\x07", 3);
    // 0xa0 0x01 reads as 32 + 128 = 160 = 20 * 8, a varint with value 7. The first two bytes set
    // field 1 to 1.
    auto login = Protocol::S2C_Login::Parser().ParseFrom(with_unknown);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Result, Common::Result_TokenInvalid);
    // The unknown field is written after the known one, which gives back the same bytes here.
    EXPECT_EQ(login->SerializeToString(), with_unknown);
}

}  // namespace
}  // namespace DIDadezazev
