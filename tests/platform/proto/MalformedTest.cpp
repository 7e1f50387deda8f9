/*
 * Feeds hand-built wire bytes and over-deep nesting to the generated parsers and expects a refusal
 * with a telling error. A table holds the single-fault inputs for AllTypes; separate tests cover
 * what a failed merge leaves behind, map entries and the nesting limit. Bytes are written as
 * integers, and a key is the field number times 8 plus the wire type, so 24 is field 3 as a
 * varint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"

namespace platform::proto::fixture {
namespace {

// Each int becomes one byte, so values belong in 0 to 255.
std::string text_of(std::vector<int> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct MalformedCase {
    const char* name;
    std::vector<int> bytes;
    // A fragment to find in the error, not its whole text.
    const char* error;
};

class MalformedInputTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedInputTest, FailsCleanlyWithAReason) {
    const MalformedCase& input = GetParam();
    std::shared_ptr<AllTypes> message;
    std::string error;
    EXPECT_FALSE(AllTypes::Parser().TryParseFrom(text_of(input.bytes), message, &error));
    EXPECT_EQ(message, nullptr);
    EXPECT_NE(error.find(input.error), std::string::npos) << error;
    EXPECT_EQ(AllTypes::Parser().ParseFrom(text_of(input.bytes)), nullptr);
}

// 255 has the continuation bit set, so these ten bytes do not end a varint. Ten is the most a
// 64-bit value needs, and an eleventh is an error.
const std::vector<int> kTenContinuations(10, 255);

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The key 138, 1 is 10 + 1 * 128 = 138, field 17 with a length. In ValueCutAtTheEndOfItsMessage
// that length is 2, covering 8 and 255; the final 1 would finish the varint but lies outside the
// nested message, so it must not be read.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedInputTest,
    ::testing::Values(
        MalformedCase{"VarintCutShort", {24}, "ends inside a varint"},
        MalformedCase{"VarintCutInsideItsBytes", {24, 200}, "ends inside a varint"},
        MalformedCase{"Fixed32CutShort", {21, 0, 0}, "fixed32"},
        MalformedCase{"Fixed64CutShort", {9, 0, 0, 0}, "fixed64"},
        MalformedCase{"TextLongerThanInput", {114, 5, 'a'}, "length runs past"},
        MalformedCase{"MessageLongerThanInput", {138, 1, 3, 8}, "length runs past"},
        MalformedCase{"ValueCutAtTheEndOfItsMessage", {138, 1, 2, 8, 255, 1}, "ends inside a varint"},
        MalformedCase{"FieldNumberZero", {2, 0}, "field number 0"},
        MalformedCase{"WireTypeSix", {30, 0}, "invalid wire type 6"},
        MalformedCase{"WireTypeSeven", {31, 0}, "invalid wire type 7"},
        MalformedCase{"ValueVarintOfElevenBytes", concat(concat({24}, kTenContinuations), {1}), "ten bytes"},
        MalformedCase{"KeyVarintOfElevenBytes", concat(kTenContinuations, {1}), "ten bytes"},
        MalformedCase{"KeyBeyondThirtyTwoBits", {128, 128, 128, 128, 128, 1}, "key out of range"},
        MalformedCase{"EndGroupWithoutGroup", {28}, "end-group"},
        MalformedCase{"GroupNeverEnded", {27, 8, 1}, "inside a group"},
        MalformedCase{"GroupEndedByAnotherNumber", {27, 36}, "does not match"},
        MalformedCase{"PackedElementCutShort", {186, 1, 2, 255, 255}, "ends inside a varint"},
        MalformedCase{"PackedFixedOfOddLength", {234, 1, 3, 1, 2, 3}, "fixed32"},
        MalformedCase{"PackedListLongerThanInput", {194, 1, 9, 8, 1}, "length runs past"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(MalformedTest, FailedMergeKeepsWhatWasReadBefore) {
    AllTypes target;
    std::string error;
    // 24, 5 sets field 3 and 114, 1, x sets field 14. Then 30 is field 3 with wire type 6, which
    // stops the merge without undoing the first two.
    EXPECT_FALSE(target.TryMergeFrom(text_of({24, 5, 114, 1, 'x', 30}), &error));
    EXPECT_EQ(target.FInt32, 5);
    EXPECT_EQ(target.FString, "x");
    EXPECT_FALSE(error.empty());
}

TEST(MalformedTest, MapInputsFailLikeOthers) {
    std::string error;
    Maps target;
    // The entry of field 7 holds 4 bytes. Its value, key 18, claims 3 of them when only 2 are
    // left.
    EXPECT_FALSE(target.TryMergeFrom(text_of({58, 4, 18, 3, 8, 1}), &error));
    EXPECT_NE(error.find("length runs past"), std::string::npos) << error;
}

// Makes depth nodes below the root, so depth + 1 in all.
std::shared_ptr<Node> chain(int depth) {
    auto root = std::make_shared<Node>();
    Node* at = root.get();
    for (int i = 0; i < depth; ++i) {
        at->Child = std::make_shared<Node>();
        at = at->Child.get();
    }
    at->Value = 1;
    return root;
}

TEST(MalformedTest, NestingIsLimitedToOneHundredMessages) {
    std::string error;
    std::shared_ptr<Node> parsed;
    // The root does not count towards the limit: 100 levels below it pass and 101 fail.
    EXPECT_TRUE(Node::Parser().TryParseFrom(chain(100)->SerializeToString(), parsed, &error)) << error;
    EXPECT_TRUE(parsed->Equals(chain(100)));
    EXPECT_FALSE(Node::Parser().TryParseFrom(chain(101)->SerializeToString(), parsed, &error));
    EXPECT_NE(error.find("recursion limit of 100"), std::string::npos) << error;
}

TEST(MalformedTest, DeeplyNestedInputFailsWithoutExhaustingTheStack) {
    // A hundred thousand nested empty groups and the same depth of message keys with no content.
    std::string groups;
    // 1b is 27, field 3 with wire type 3, which starts a group.
    for (int i = 0; i < 100000; ++i)
        groups += '\x1b';
    std::string error;
    AllTypes message;
    EXPECT_FALSE(message.TryMergeFrom(groups, &error));
    EXPECT_NE(error.find("recursion limit"), std::string::npos) << error;
    std::string messages;
    for (int i = 0; i < 100000; ++i)
        messages += "\x0a\x7f";
    // Only the failure is asserted here, not which check refuses the input.
    Node node;
    EXPECT_FALSE(node.TryMergeFrom(messages, &error));
}

}  // namespace
}  // namespace platform::proto::fixture
