/*
 * Sends debug requests and replies through their binary form and compares what comes back. A
 * message is filled, serialised and parsed into a shared pointer that the parser sets on success.
 * Besides round trips, the cases cover default values that take no bytes, map keys that differ
 * from the id inside the entry, and input that ends too early.
 */
#include <gtest/gtest.h>

#include <string>

#include "schemas/Debug.msg.h"

namespace DIDadezazev::Protocol {
namespace {

TEST(DebugSchema, AClockRequestForTheEpochSerialisesToTheTokenAlone) {
    C2S_DebugTimestamp c2s;
    c2s.Token = "tk";
    c2s.ResumeTimestamp = false;
    c2s.Timestamp = 0;
    // 0x0a is field 1 with a length, 1 * 8 + 2, followed by length 2 and the text. The false flag
    // and the zero timestamp add no bytes.
    EXPECT_EQ(c2s.SerializeToString(), std::string("\x0a\x02tk", 4));
    // This number does not fit in 32 bits, so a narrowed field would fail the comparison below.
    c2s.Timestamp = 1'800'000'000'000;
    std::shared_ptr<C2S_DebugTimestamp> back;
    ASSERT_TRUE(C2S_DebugTimestamp::Parser().TryParseFrom(c2s.SerializeToString(), back));
    EXPECT_EQ(back->Timestamp, 1'800'000'000'000);
    EXPECT_FALSE(back->ResumeTimestamp);
}

TEST(DebugSchema, AResourceEntryTravelsUnderItsKeyEvenWhenItsIdDiffers) {
    C2S_DebugResource c2s;
    auto entry = std::make_shared<Common::ResourceData>();
    entry->Id = 7;
    entry->Count = 5;
    entry->Level = 2;
    entry->Unlock = true;
    // The map key is stored apart from the entry's own Id, so neither may be derived from the
    // other when reading.
    c2s.ResourceDict.Set(201001, entry);
    std::shared_ptr<C2S_DebugResource> back;
    ASSERT_TRUE(C2S_DebugResource::Parser().TryParseFrom(c2s.SerializeToString(), back));
    ASSERT_TRUE(back->ResourceDict.Find(201001));
    EXPECT_EQ((*back->ResourceDict.Find(201001))->Id, 7);
    EXPECT_TRUE(back->Equals(c2s));
}

TEST(DebugSchema, RepliesRoundTripWithTheirResultsAndMaps) {
    S2C_DebugEarnMedal s2c;
    s2c.Result = Common::Result_ParamError;
    // A negative number checks that the sign survives the varint encoding.
    s2c.BpCoin = -3;
    auto state = std::make_shared<Common::BattlePassRewardData>();
    state->Status = Common::RewardStatus_Unlock;
    s2c.RewardDict.Set(11, state);
    std::shared_ptr<S2C_DebugEarnMedal> back;
    ASSERT_TRUE(S2C_DebugEarnMedal::Parser().TryParseFrom(s2c.SerializeToString(), back));
    EXPECT_TRUE(back->Equals(s2c));
    EXPECT_EQ(back->Result, Common::Result_ParamError);

    S2C_DebugPvpPveTimes times;
    times.BattleData = std::make_shared<Common::BattleData>();
    times.BattleData->PvpDailyPlayTimes = 4;
    std::shared_ptr<S2C_DebugPvpPveTimes> times_back;
    ASSERT_TRUE(S2C_DebugPvpPveTimes::Parser().TryParseFrom(times.SerializeToString(), times_back));
    EXPECT_EQ(times_back->BattleData->PvpDailyPlayTimes, 4);
}

TEST(DebugSchema, MalformedBytesAreRefusedWithAnError) {
    std::shared_ptr<S2C_DebugMedal> back;
    std::string error;
    // 0x10 announces a varint for field 2, but the input ends before its value.
    EXPECT_FALSE(S2C_DebugMedal::Parser().TryParseFrom(std::string("\x10", 1), back, &error));
    EXPECT_FALSE(error.empty());
    // A refused parse leaves the result pointer null, so no half-read message gets out.
    EXPECT_FALSE(back);
}

}  // namespace
}  // namespace DIDadezazev::Protocol
