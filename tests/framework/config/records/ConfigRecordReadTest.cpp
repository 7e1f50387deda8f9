/*
 * Reads JSON objects into config records through ReadConfigRecord and checks the fields one by
 * one. The read helper starts from a default-constructed record, so a field that the text does not
 * name shows its default afterwards. Accepted input is covered first: name matching, nested value
 * types, fixed-point numbers, lists and the limits of number widths. The last test collects the
 * forms that end in ConfigReadError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/config/records/ConfigMemberReader.h"
#include "framework/config/records/ConfigRecordReaders.h"
#include "framework/config/records/ConfigRecords.h"

namespace DIDadezazev {
namespace {

using Json = nlohmann::ordered_json;

// ReadConfigRecord fills an existing record instead of returning one, so this wrapper supplies a
// fresh record per text and no value can carry over from an earlier read.
template <class T>
T read(const char* text) {
    T record;
    ReadConfigRecord(Json::parse(text), record);
    return record;
}

TEST(ConfigRecordRead, MatchesMembersExactlyThenWithoutRegardToCase) {
    auto seats =
        read<TarvaneResourceTypeConfig>(R"({"ID": 3, "initprepareseatcout": 2, "MAXPREPARESEATCOUNT": 5})");
    EXPECT_EQ(seats.ID, 3);
    EXPECT_EQ(seats.InitPrepareSeatCout, 2);
    EXPECT_EQ(seats.MaxPrepareSeatCount, 5);

    // The lower-case table takes its own spelling first, whatever else the record carries.
    auto common = read<CommonConfig>(R"({"ID": 9, "id": 4, "Name": "upper", "name": "lower"})");
    // The fields of CommonConfig are spelled in lower case, so "id" is the exact match and wins
    // over "ID", which stands earlier in the text.
    EXPECT_EQ(common.id, 4);
    EXPECT_EQ(common.name, "lower");
    // Without an exact match the comparison that ignores case takes over, and "ID" fills id.
    auto upper_only = read<CommonConfig>(R"({"ID": 9, "Name": "upper"})");
    EXPECT_EQ(upper_only.id, 9);
    EXPECT_EQ(upper_only.name, "upper");
}

TEST(ConfigRecordRead, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    // "InitPrepareSeatCount" is not the field's spelling, so the field keeps its default.
    auto seats =
        read<TarvaneResourceTypeConfig>(R"({"ID": 2, "InitPrepareSeatCount": 4, "Extra": [1, {"a": 2}]})");
    EXPECT_EQ(seats.ID, 2);
    EXPECT_EQ(seats.InitPrepareSeatCout, 0);
    EXPECT_EQ(seats.MaxPrepareSeatCount, 0);

    auto pass = read<TarvaneBattlePassConfig>(R"({"ID": 1, "VIPRewardList": null})");
    // RewardList is absent and VIPRewardList is an explicit null. Both leave the pointer null, so
    // a caller cannot tell the two apart.
    EXPECT_EQ(pass.RewardList, nullptr);
    EXPECT_EQ(pass.VIPRewardList, nullptr);
    auto unit = read<TarvaneBattleUnitConfig>(R"({"ID": 5})");
    EXPECT_TRUE(unit.Name.empty());
    EXPECT_TRUE(unit.DeathProduce.empty());
    EXPECT_FALSE(read<TarvaneBattleServerConfig>("{}").ConnectLobbyUseWss);
}

TEST(ConfigRecordRead, ValueTypesAreNestedObjectsPresentOnlyWhenNamed) {
    // An empty object still creates the nested value. Code that uses such a pointer must therefore
    // treat null as not given and a zero-filled object as given.
    auto pass = read<TarvaneBattlePassConfig>(
        R"({"ID": 1, "RewardList": {"V1": 1, "V2": 2, "V3": 200}, "VIPRewardList": {}})");
    ASSERT_NE(pass.RewardList, nullptr);
    EXPECT_EQ(pass.RewardList->V1, 1);
    EXPECT_EQ(pass.RewardList->V2, 2);
    EXPECT_EQ(pass.RewardList->V3, 200);
    ASSERT_NE(pass.VIPRewardList, nullptr);  // present, all zero
    EXPECT_EQ(pass.VIPRewardList->V3, 0);

    auto server = read<TarvaneBattleServerConfig>(
        R"({"Address": {"IP": "127.0.0.1", "Port": 9101}, "NodeList": [{"V1": "a", "V2": 1}, {"V1": "b"}]})");
    ASSERT_NE(server.Address, nullptr);
    EXPECT_EQ(server.Address->IP, "127.0.0.1");
    EXPECT_EQ(server.Address->Port, 9101);
    // Address and UDPAddress are separate members, and naming one does not create the other.
    EXPECT_EQ(server.UDPAddress, nullptr);
    ASSERT_EQ(server.NodeList.size(), 2u);
    EXPECT_EQ(server.NodeList[1].V1, "b");
    EXPECT_EQ(server.NodeList[1].V2, 0);
}

TEST(ConfigRecordRead, FixedPointMembersAreFloat32TimesTwoToTheThirtySecondTruncated) {
    auto robot = read<TarvaneRobotConfig>(R"({"RandomMedal": {"Min": 0.1, "Max": -1.5}})");
    ASSERT_NE(robot.RandomMedal, nullptr);
    // 0.1f is 13421773 / 2^27, so x 2^32 is exactly 429496736; through the double 0.1 it would be 429496729.
    EXPECT_EQ(robot.RandomMedal->Min.Raw(), 429496736);
    // -1.5 is exact as a float, so -1.5 x 4294967296 gives -6442450944 with nothing to truncate.
    EXPECT_EQ(robot.RandomMedal->Max.Raw(), -6442450944);
}

TEST(ConfigRecordRead, ListsKeepOrderAndNullElementsReadAsDefaults) {
    // A null element keeps its place as an empty string, so the positions of the later elements do
    // not shift.
    auto common = read<CommonConfig>(
        R"({"stringlist": ["b", null, "a"], "intlist": [3, 1, 2], "floatlist": [0.1, 2]})");
    EXPECT_EQ(common.stringlist, (std::vector<std::string>{"b", "", "a"}));
    EXPECT_EQ(common.intlist, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(common.floatlist, (std::vector<float>{0.1f, 2.0f}));
    auto level = read<TarvaneBattleLevelConfig>(R"({"AdvanceDataWeight": [{"V1": 1, "V3": 50}, {"V4": 7}]})");
    ASSERT_EQ(level.AdvanceDataWeight.size(), 2u);
    EXPECT_EQ(level.AdvanceDataWeight[0].V3, 50);
    EXPECT_EQ(level.AdvanceDataWeight[1].V4, 7);
}

TEST(ConfigRecordRead, NumbersReadAtTheirFieldsWidth) {
    // 18446744073709551615 is the greatest uint64 value. It would not survive a detour through a
    // signed 64-bit integer or a double.
    auto season = read<TarvaneBattlePassSeasonConfig>(R"({"StartTime": 0, "EndTime": 18446744073709551615})");
    EXPECT_EQ(season.EndTime, std::numeric_limits<std::uint64_t>::max());
    // The limits of int32 and int64 must come through unchanged. 5.0 is accepted for an integer
    // field because it is whole, and the integer 3 is accepted for a float field.
    auto game = read<TarvaneConfig>(R"({"ID": -2147483648, "LogicFrameMillisecond": 9223372036854775807,
                                       "InitialCoin": 5.0, "ElementPrepareTime": 3})");
    EXPECT_EQ(game.ID, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(game.LogicFrameMillisecond, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(game.InitialCoin, 5);
    EXPECT_EQ(game.ElementPrepareTime, 3.0f);
    EXPECT_EQ(read<TarvaneBattleElementConfig>(R"({"Duration": 0.1})").Duration, 0.1f);
}

TEST(ConfigRecordRead, MembersOfTheWrongFormAreRefused) {
    // Nothing is converted between forms: the string "7" and true are refused for the integer ID,
    // and a lone object is refused where a list of records is expected. 1.5 fails because it has a
    // fractional part, unlike the 5.0 accepted above.
    const char* refused[] = {
        R"({"ID": 2147483648})",
        R"({"ID": -2147483649})",
        R"({"ID": 1.5})",
        R"({"ID": "7"})",
        R"({"ID": true})",
        R"({"InitialCoin": [1]})",
        R"({"DefaultRewardList": {"V1": 1}})",
        R"({"DefaultRewardList": [1]})",
        R"({"ElementPrepareTime": "3"})",
    };
    for (const char* text : refused) {
        // A new record for each text keeps the cases independent, since a read that throws may
        // already have set some fields.
        TarvaneConfig record;
        EXPECT_THROW(ReadConfigRecord(Json::parse(text), record), ConfigReadError) << text;
    }
    TarvaneTipConfig tip;
    EXPECT_THROW(ReadConfigRecord(Json::parse(R"({"Content": 7})"), tip), ConfigReadError);
    TarvaneBattlePassSeasonConfig season;
    // StartTime is unsigned, so -1 is refused and does not wrap round to a huge time.
    EXPECT_THROW(ReadConfigRecord(Json::parse(R"({"StartTime": -1})"), season), ConfigReadError);
    TarvaneBattleServerConfig server;
    // A bool field does not take 1 for true. The next line shows that the "ip:port" text form is
    // not accepted for a nested Address either.
    EXPECT_THROW(ReadConfigRecord(Json::parse(R"({"ConnectLobbyUseWss": 1})"), server), ConfigReadError);
    EXPECT_THROW(ReadConfigRecord(Json::parse(R"({"Address": "127.0.0.1:80"})"), server), ConfigReadError);
    EXPECT_THROW(ReadConfigRecord(Json::parse("[1]"), server), ConfigReadError);
}

}  // namespace
}  // namespace DIDadezazev
