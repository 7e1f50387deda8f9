/*
 * Fixes the binary and storage forms of the player record and the records kept with it. Messages
 * are filled in memory, turned into bytes or JSON, and compared with exact bytes, field numbers or
 * text, then often read back. Together the cases hold the rules that saved data depends on:
 * defaults take no bytes, a present but empty sub-record stays present, maps keep insertion order,
 * and unknown fields survive. A change to a field number or to an encoding rule shows up here as a
 * changed byte.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/proto/Registry.h"
#include "schemas/Common.msg.h"
#include "schemas/Storage.msg.h"

namespace DIDadezazev::Common {
namespace {

// Goes through unsigned char because plain char may be signed, which would turn a byte such as 130
// into -126.
std::vector<int> bytes_of(const ::platform::proto::Message& message) {
    std::vector<int> values;
    for (char byte : message.SerializeToString())
        values.push_back(static_cast<unsigned char>(byte));
    return values;
}

// Walks the encoding key by key and steps over the values, so fields of nested messages are not
// listed. It reads plain varints as well as length-delimited fields. The input must be complete
// and well formed, since there is no bounds check inside a field and other wire types would be
// taken for lengths.
std::vector<std::uint32_t> field_numbers_of(const std::string& bytes) {
    // Top-level keys of an encoding made of length-delimited fields only.
    std::vector<std::uint32_t> numbers;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::uint32_t key = 0, shift = 0, length = 0;
        // A varint holds seven bits per byte, lowest first, and a set high bit means more follow.
        // Bytes 130, 1 give 2 + (1 << 7) = 130, which is field 16 with wire type 2. The comma
        // keeps both steps inside the loop.
        while (static_cast<unsigned char>(bytes[at]) & 0x80)
            key |= (bytes[at++] & 0x7F) << shift, shift += 7;
        key |= static_cast<unsigned char>(bytes[at++]) << shift;
        numbers.push_back(key >> 3);
        if ((key & 7) == 0) {
            // A varint has no length in front, so it is skipped up to and including its first byte
            // below 128.
            while (static_cast<unsigned char>(bytes[at++]) & 0x80) {
            }
            continue;
        }
        shift = 0;
        while (static_cast<unsigned char>(bytes[at]) & 0x80)
            length |= (bytes[at++] & 0x7F) << shift, shift += 7;
        length |= static_cast<unsigned char>(bytes[at++]) << shift;
        // Jumps over the payload; a nested message's own keys would otherwise be taken for
        // top-level ones.
        at += length;
    }
    return numbers;
}

TEST(PlayerRecordTest, NewRecordIsZeroBytesWithEmptyMapsAndNoSubRecords) {
    PlayerData player;
    EXPECT_TRUE(player.SerializeToString().empty());
    EXPECT_EQ(player.InfoData, nullptr);
    EXPECT_TRUE(player.ResourceDict.empty());
    EXPECT_EQ(player.State, PlayerState_None);
}

TEST(PlayerRecordTest, PresentEmptyGiftPacksAreThreeBytesAndParseBackPresent) {
    PlayerData player;
    player.GiftPackData = std::make_shared<GiftPackData>();
    // Field 16 with wire type 2 is 16 * 8 + 2 = 130, written as 130, 1, and the closing 0 is the
    // length. These bytes are what tells an empty sub-record from an absent one.
    EXPECT_EQ(bytes_of(player), (std::vector<int>{130, 1, 0}));
    const auto back = PlayerData::Parser().ParseFrom(player.SerializeToString());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GiftPackData, nullptr);
    EXPECT_TRUE(back->Equals(player));
}

TEST(PlayerRecordTest, RecordAsTheRulesCreateItWritesItsSubRecordsOnly) {
    PlayerData player;
    player.InfoData = std::make_shared<PlayerInfoData>();
    player.InfoData->Id = "guest";
    player.ResourceDict.Set(1, std::make_shared<ResourceData>());
    player.PrepareGroupDict.Set(0, std::make_shared<PrepareGroup>());
    player.BattleData = std::make_shared<BattleData>();
    player.BattlePassData = std::make_shared<BattlePassData>();
    player.GuideData = std::make_shared<GuideData>();
    player.GiftPackData = std::make_shared<GiftPackData>();
    // The map entries and sub-records appear although most hold nothing but defaults. State and
    // ActivePrepareGroupId are still zero and are left out.
    EXPECT_EQ(field_numbers_of(player.SerializeToString()),
              (std::vector<std::uint32_t>{1, 10, 11, 12, 13, 15, 16}));
    player.State = PlayerState_Lobby;
    player.ActivePrepareGroupId = 2;
    // The two values that are no longer zero add fields 2 and 14 at their places in ascending
    // order.
    EXPECT_EQ(field_numbers_of(player.SerializeToString()),
              (std::vector<std::uint32_t>{1, 2, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(PlayerRecordTest, FieldsFromSixteenTakeTwoByteKeys) {
    BattleData battle;
    battle.PvpContinuationLoserTimes = 1;
    // One key byte has room for numbers up to 15, as 15 * 8 = 120 but 16 * 8 = 128 needs a second
    // byte.
    EXPECT_EQ(bytes_of(battle), (std::vector<int>{128, 1, 1}));
    battle.PvpContinuationLoserTimes = 0;
    battle.PvpDiamondPayTimes = 2;
    EXPECT_EQ(bytes_of(battle), (std::vector<int>{136, 1, 2}));
    EXPECT_EQ(BattleData::PvpContinuationLoserTimesFieldNumber, 16);
    EXPECT_EQ(BattleData::PvpDiamondPayTimesFieldNumber, 17);
}

TEST(PlayerRecordTest, UndeclaredNumbersThreeToNineAreKept) {
    // 0x18 is 3 * 8 + 0, a varint, and 0x4a is 9 * 8 + 2, a text of length 1.
    const std::string input("\x18\x05\x4a\x01x", 5);  // field 3 = 5, field 9 = "x"
    const auto player = PlayerData::Parser().ParseFrom(input);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SerializeToString(), input);
    // Kept unknown fields count in the comparison, so this record differs from an empty one.
    EXPECT_FALSE(player->Equals(PlayerData()));
}

TEST(PlayerRecordTest, CloneIsIndependentAndMergeReplacesResourcesInPlace) {
    PlayerData player;
    // The ids are out of order on purpose: a map that sorted its keys would fail the check on
    // Keys().
    for (int id : {3, 1, 2}) {
        auto resource = std::make_shared<ResourceData>();
        resource->Id = id;
        resource->Count = id * 10;
        player.ResourceDict.Set(id, resource);
    }
    const auto copy = player.Clone();
    // Changes an entry through the copy; if the clone shared its entries, the original would show
    // 99 too.
    copy->ResourceDict.At(1)->Count = 99;
    EXPECT_EQ(player.ResourceDict.At(1)->Count, 10);

    PlayerData patch;
    auto replaced = std::make_shared<ResourceData>();
    replaced->Id = 1;
    replaced->Count = 5;
    patch.ResourceDict.Set(1, replaced);
    // Key 1 already exists, so its value changes from 10 to 5 while the key stays second and the
    // other entries remain.
    player.MergeFrom(patch);
    EXPECT_EQ(player.ResourceDict.Keys(), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(player.ResourceDict.At(1)->Count, 5);
}

TEST(PlayerRecordTest, StorageFormWritesStateAsNumberDefaultsAsZeroAndLeavesOutAbsentRecords) {
    PlayerData player;
    player.State = PlayerState_Lobby;
    player.InfoData = std::make_shared<PlayerInfoData>();
    const nlohmann::ordered_json json = player.ToStorageJson();
    EXPECT_EQ(json["State"], 1);
    // Unlike the binary form, the storage form writes zero and empty values, but a sub-record
    // whose pointer is null gets no name at all.
    EXPECT_EQ(json["ActivePrepareGroupId"], 0);
    EXPECT_FALSE(json.contains("BattleData"));
    EXPECT_EQ(json["InfoData"]["SequenceId"], 0);
    EXPECT_EQ(json["InfoData"]["Nickname"], "");
    EXPECT_EQ(json["ResourceDict"], nlohmann::ordered_json::object());
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"InfoData", "State", "ResourceDict", "PrepareGroupDict",
                                               "ActivePrepareGroupId"}));
}

TEST(PlayerRecordTest, ResourcesKeepTheirKeysAndOrderThroughParseCloneAndTheStorageForm) {
    PlayerData player;
    for (int id : {5, 3, 1, 2}) {
        auto resource = std::make_shared<ResourceData>();
        resource->Id = id;
        player.ResourceDict.Set(id, resource);
    }
    const auto parsed = PlayerData::Parser().ParseFrom(player.SerializeToString());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->ResourceDict.Keys(), (std::vector<std::int32_t>{5, 3, 1, 2}));
    const std::string document = parsed->Clone()->ToStorageJson().dump();
    // JSON names are text, so key 5 becomes "5". It comes first because it was inserted first, not
    // because of its size.
    EXPECT_NE(document.find("\"ResourceDict\":{\"5\":{\"Id\":5,"), std::string::npos) << document;
    PlayerData back;
    std::string error;
    // The ordered JSON type is needed here, since the library's default type sorts object names
    // and would lose the order.
    ASSERT_TRUE(back.TryReadStorageJson(nlohmann::ordered_json::parse(document), &error)) << error;
    EXPECT_EQ(back.ResourceDict.Keys(), (std::vector<std::int32_t>{5, 3, 1, 2}));
    EXPECT_EQ(back.ResourceDict.At(5)->Id, 5);
    EXPECT_TRUE(back.Equals(player));
}

TEST(PlayerRecordTest, RawFix64TravelsAsItsInteger) {
    SchedulerFix64 timer;
    timer.Value = 6442450944;  // 1.5
    // After the key 8, four bytes of 128 carry no bits and 24 is shifted by 28: 24 * 268435456 =
    // 6442450944.
    EXPECT_EQ(bytes_of(timer), (std::vector<int>{8, 128, 128, 128, 128, 24}));
    // The text form puts the 64-bit number in quotes, while the storage form writes it as a plain
    // number.
    EXPECT_EQ(timer.ToString(), "{ \"value\": \"6442450944\" }");
    EXPECT_EQ(timer.ToStorageJson().dump(), "{\"Value\":6442450944,\"EscapeValue\":0}");
}

TEST(PlayerRecordTest, AccountRecordTakesATokenByPropertyName) {
    AccountInfoStorage account;
    EXPECT_TRUE(::platform::proto::Registry::TrySetStringProperty(account, "Token", "t"));
    EXPECT_EQ(account.Token, "t");
    // Comparing addresses shows that the registry hands out the class's own descriptor and not an
    // equal copy.
    EXPECT_EQ(::platform::proto::Registry::FindClass("DIDadezazev", "AccountInfoStorage"),
              &AccountInfoStorage::Descriptor());
    EXPECT_EQ(StorageReflection::Descriptor().Dependencies()[0], &CommonReflection::Descriptor());
}

}  // namespace
}  // namespace DIDadezazev::Common
