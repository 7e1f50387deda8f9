/*
 * Checks the binary encoding of generated messages from both sides: fields are set and the
 * serialized bytes compared with literal lists, or bytes written by hand are parsed and the fields
 * compared. The bytes_of overloads turn output into numbers, text_of turns numbers into input, and
 * parse runs the parser and reports its error text. Many tests close the circle by parsing what
 * was just serialized and comparing with Equals. The tests share no state, so each one builds its
 * own messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"

namespace platform::proto::fixture {
namespace {

// Goes through unsigned char because plain char may be signed: byte 0xFF has to come out as 255,
// not -1, to match the expected lists.
std::vector<int> bytes_of(const std::string& bytes) {
    std::vector<int> values;
    for (char byte : bytes)
        values.push_back(static_cast<unsigned char>(byte));
    return values;
}
std::vector<int> bytes_of(const ::platform::proto::Message& message) {
    return bytes_of(message.SerializeToString());
}
// Built from an iterator range, so zero bytes in the input are kept and do not end the string.
// Values above 127 keep their bit pattern when narrowed to char.
std::string text_of(std::initializer_list<int> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Uses EXPECT because a fatal assertion needs a function returning void. A failed parse is
// therefore recorded and the pointer still returned, in whatever state the parser left it.
template <class M>
std::shared_ptr<M> parse(const std::string& bytes) {
    std::shared_ptr<M> message;
    std::string error;
    EXPECT_TRUE(M::Parser().TryParseFrom(bytes, message, &error)) << error;
    return message;
}

// Fields at their defaults cost no bytes, neither key nor value, and the computed size agrees with
// that.
TEST(WireTest, NewMessagesAreEmptyOnTheWire) {
    EXPECT_TRUE(AllTypes().SerializeToString().empty());
    EXPECT_TRUE(Maps().SerializeToString().empty());
    EXPECT_EQ(AllTypes().CalculateSize(), 0);
}

// A key is the field number shifted left by three, plus the wire type, written as a varint. Field
// 15 still fits in seven bits (15 * 8 + 7 = 127); field 16 gives 128, which is written 128, 1.
TEST(WireTest, KeysTakeMoreBytesFromFieldSixteen) {
    AllTypes color, skill, last;
    color.FColor = Color_Red;
    skill.Skill1 = 1;
    last.LastField = 1;
    EXPECT_EQ(bytes_of(color), (std::vector<int>{128, 1, 1}));
    // 248, 127 decodes as 120 + 127 * 128 = 16376, which is field 2047 with wire type 0, the
    // largest number whose key fits in two bytes.
    EXPECT_EQ(bytes_of(skill), (std::vector<int>{248, 127, 1}));
    // The five key bytes give 0xFFFFFFF8, field 536870911, the highest number the format allows.
    EXPECT_EQ(bytes_of(last), (std::vector<int>{248, 255, 255, 255, 15, 1}));
    AllTypes child;
    child.FChild = std::make_shared<Child>();
    // A message field that is set but empty is still written, as key 138, 1 (17 * 8 + 2) and
    // length 0. Those bytes are what lets the reader tell it from a null child.
    EXPECT_EQ(bytes_of(child), (std::vector<int>{138, 1, 0}));
    const auto back = parse<AllTypes>(child.SerializeToString());
    ASSERT_NE(back->FChild, nullptr);
    EXPECT_TRUE(back->Equals(child));
}

TEST(WireTest, NegativeInt32AndEnumTakeTenBytes) {
    AllTypes message;
    message.FInt32 = -1;
    // Key 24 is field 3 as a varint. The value is sign-extended to 64 bits first, and 64 bits at
    // seven per byte need ten bytes, the last holding only bit 63.
    EXPECT_EQ(bytes_of(message), (std::vector<int>{24, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1}));
    EXPECT_EQ(parse<AllTypes>(message.SerializeToString())->FInt32, -1);
    AllTypes color;
    color.FColor = static_cast<Color>(-2);
    // Two bytes of key for field 16 and ten for the sign-extended value.
    EXPECT_EQ(color.CalculateSize(), 12);
    EXPECT_EQ(parse<AllTypes>(color.SerializeToString())->FColor, static_cast<Color>(-2));
    AllTypes zigzag;
    zigzag.FSint32 = -1;
    // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so a small negative number stays short: -1 is the
    // single byte 1 after key 56 (field 7).
    EXPECT_EQ(bytes_of(zigzag), (std::vector<int>{56, 1}));
}

// Varints of every length, written, and read with a following field in the same input, with the
// input ending right after them, and packed: the short and the whole-word paths meet every length.
TEST(WireTest, VarintsOfEveryLengthReadBack) {
    std::vector<std::uint64_t> values;
    for (int bytes = 1; bytes <= 10; ++bytes) {
        // Each length contributes its smallest and largest value: one byte gives 1 and 127, two
        // bytes give 128 and 16383.
        const int bits = 7 * (bytes - 1);
        values.push_back(std::uint64_t{1} << bits);
        // Ten bytes could carry 70 bits, and shifting a 64-bit one by 70 is undefined, so the top
        // value is taken from numeric_limits.
        values.push_back(bytes == 10 ? std::numeric_limits<std::uint64_t>::max()
                                     : (std::uint64_t{1} << (bits + 7)) - 1);
    }
    AllTypes packed;
    for (const std::uint64_t value : values) {
        AllTypes last, followed;
        last.FUint64 = value;
        // Key 6 (varint), then seven bits a byte, low first, high bit on all but the last.
        std::vector<int> expected{48};
        // The size test forces at least one value byte, as the vector already holds the key. For
        // 128 the loop appends 128 (low bits 0, more to come) and then 1.
        for (std::uint64_t rest = value; expected.size() == 1 || rest != 0; rest >>= 7)
            expected.push_back(static_cast<int>(rest & 0x7F) | (rest >= 0x80 ? 0x80 : 0));
        EXPECT_EQ(bytes_of(last), expected) << value;
        followed.FUint64 = value;
        followed.FSint32 = -3;
        EXPECT_EQ(parse<AllTypes>(last.SerializeToString())->FUint64, value);
        const auto back = parse<AllTypes>(followed.SerializeToString());
        EXPECT_EQ(back->FUint64, value);
        EXPECT_EQ(back->FSint32, -3);
        // Collects all twenty values in one list, so long and short varints lie next to each other
        // in a single packed run.
        packed.RUint64.Add(value);
    }
    const auto back = parse<AllTypes>(packed.SerializeToString());
    EXPECT_TRUE(back->RUint64.Equals(packed.RUint64));
}

TEST(WireTest, FloatsAreWrittenUnlessTheyCompareEqualToZero) {
    AllTypes minus_zero;
    minus_zero.FFloat = -0.0f;
    minus_zero.FDouble = -0.0;
    // Minus zero compares equal to zero and so counts as the default; its sign is lost on the way
    // and the reader sees plus zero.
    EXPECT_TRUE(minus_zero.SerializeToString().empty());
    const auto back = parse<AllTypes>(minus_zero.SerializeToString());
    EXPECT_FALSE(std::signbit(back->FFloat));
    // Equality goes by bits, so the minus zero that was not written no longer matches.
    EXPECT_FALSE(back->Equals(minus_zero));

    AllTypes nan;
    nan.FFloat = std::numeric_limits<float>::quiet_NaN();
    // Key 21 is field 2 as a fixed32; the rest is 0x7FC00000, low byte first. NaN compares unequal
    // to zero, so it is written.
    EXPECT_EQ(bytes_of(nan), (std::vector<int>{21, 0, 0, 192, 127}));
    const auto nan_back = parse<AllTypes>(nan.SerializeToString());
    EXPECT_TRUE(std::isnan(nan_back->FFloat));
    // NaN is not equal to itself under ==, so this holds only because Equals compares bits. The
    // hash has to agree with it.
    EXPECT_TRUE(nan_back->Equals(nan));
    EXPECT_EQ(nan_back->GetHashCode(), nan.GetHashCode());
}

TEST(WireTest, RepeatedScalarsAreWrittenPackedAndReadEitherWay) {
    AllTypes message;
    message.RInt32.Add(1);
    message.RInt32.Add(-1);
    message.RInt32.Add(300);
    message.RFixed32.Add(7);
    // Key 186, 1 is field 23 with wire type 2. Its length 13 is one byte for 1, ten for -1 and two
    // for 300 (172, 2). The fixed32 list follows as field 29 with length 4.
    EXPECT_EQ(bytes_of(message), (std::vector<int>{186, 1, 13,  1, 255, 255, 255, 255, 255, 255, 255, 255,
                                                   255, 1, 172, 2, 234, 1,   4,   7,   0,   0,   0}));
    // The same values with a key before each element: 184, 1 is field 23 as a varint and 237, 1 is
    // field 29 as a fixed32.
    const std::string one_per_key = text_of({184, 1, 1,   184, 1,   255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 1, 184, 1,   172, 2,   237, 1,   7,   0,   0,   0});
    const auto unpacked = parse<AllTypes>(one_per_key);
    EXPECT_TRUE(unpacked->Equals(message));
    EXPECT_EQ(unpacked->SerializeToString(), message.SerializeToString());
    // Both forms of the same field in one input append.
    const auto mixed = parse<AllTypes>(message.SerializeToString() + one_per_key);
    EXPECT_EQ(mixed->RInt32.size(), 6u);
    EXPECT_TRUE(AllTypes().SerializeToString().empty());
}

TEST(WireTest, MapEntriesLeaveOutDefaultKeysAndValues) {
    Maps message;
    message.IntInt.Set(0, 0);
    message.IntChild.Set(0, std::make_shared<Child>());
    // In the first entry key and value are both 0, so its length is 0. The second drops its key as
    // well but still writes the child as 18, 0, since a message value is written even when empty.
    EXPECT_EQ(bytes_of(message), (std::vector<int>{10, 0, 58, 2, 18, 0}));
    const auto back = parse<Maps>(message.SerializeToString());
    EXPECT_EQ(back->IntInt.At(0), 0);
    ASSERT_NE(back->IntChild.At(0), nullptr);
    // An entry with a key and no value reads as an empty message, never as null.
    const auto no_value = parse<Maps>(text_of({58, 2, 8, 5}));
    ASSERT_TRUE(no_value->IntChild.ContainsKey(5));
    EXPECT_NE(no_value->IntChild.At(5), nullptr);
}

TEST(WireTest, RepeatedMapKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    // Three entries of field 1: 3 to 30, 1 to 10, then 3 to 33. The third overwrites the value in
    // place, so iteration still starts with 3.
    const std::string input = text_of({10, 4, 8, 3, 16, 30, 10, 4, 8, 1, 16, 10, 10, 4, 8, 3, 16, 33});
    const auto message = parse<Maps>(input);
    std::vector<int> keys;
    for (const auto& [key, value] : message->IntInt)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{3, 1}));
    EXPECT_EQ(message->IntInt.At(3), 33);
}

// The parse takes the usual order of fields (a record's in declaration order, an entry's key then
// value) without a dispatch; every other order must read the same as through the dispatch.
struct OrderCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and made only of
    // characters gtest accepts there.
    const char* name;
    std::vector<int> bytes;
    std::int32_t key;
    std::int32_t id;
    std::string child_name;
};

class EntryOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EntryOrderTest, ReadsAsTheUsualOrder) {
    const OrderCase& input = GetParam();
    const auto message = parse<Maps>(std::string(input.bytes.begin(), input.bytes.end()));
    ASSERT_NE(message, nullptr);
    // A key or value given twice inside one entry must still end up as one entry.
    ASSERT_EQ(message->IntChild.Count(), 1);
    const auto& [key, child] = *message->IntChild.begin();
    EXPECT_EQ(key, input.key);
    EXPECT_EQ(child->Id, input.id);
    EXPECT_EQ(child->Name, input.child_name);
}

// Each input is one entry of field 7 (key 58), with the map key under 8 and the child under 18;
// inside the child, 8 is Id and 18 is Name. In ValueTwiceMerges the first value sets Id to 9 and
// the second only Name to "n", so the child ends with both, whereas a repeated scalar such as the
// key is replaced.
INSTANTIATE_TEST_SUITE_P(
    WireTest, EntryOrderTest,
    ::testing::Values(OrderCase{"KeyThenValue", {58, 6, 8, 5, 18, 2, 8, 9}, 5, 9, ""},
                      OrderCase{"ValueThenKey", {58, 6, 18, 2, 8, 9, 8, 5}, 5, 9, ""},
                      OrderCase{"KeyTwiceTheLastWins", {58, 8, 8, 1, 18, 2, 8, 9, 8, 5}, 5, 9, ""},
                      OrderCase{
                          "ValueTwiceMerges", {58, 11, 8, 5, 18, 2, 8, 9, 18, 3, 18, 1, 'n'}, 5, 9, "n"},
                      OrderCase{"UnknownFieldBetween", {58, 8, 8, 5, 24, 1, 18, 2, 8, 9}, 5, 9, ""},
                      OrderCase{"ChildFieldsReversed", {58, 9, 8, 5, 18, 5, 18, 1, 'n', 8, 9}, 5, 9, "n"},
                      OrderCase{"ChildFieldRepeated", {58, 10, 8, 5, 18, 6, 8, 9, 8, 7, 8, 3}, 5, 3, ""}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// A list's elements may come apart, with other fields between them.
TEST(WireTest, ListElementsBetweenOtherFieldsKeepTheirOrder) {
    // Key 170, 2 is field 37 with wire type 2. FInt32 (key 24) is sent after each element, so it
    // is first 7 and then 8, while the list goes on growing.
    const auto message = parse<AllTypes>(text_of({170, 2, 2, 8, 1, 24, 7, 170, 2, 2, 8, 2, 24, 8}));
    ASSERT_EQ(message->RChild.size(), 2u);
    EXPECT_EQ(message->RChild[0]->Id, 1);
    EXPECT_EQ(message->RChild[1]->Id, 2);
    EXPECT_EQ(message->FInt32, 8);
}

TEST(WireTest, MapsWithTheSameEntriesInAnotherOrderAreEqualButEncodeInTheirOrder) {
    Maps a, b;
    for (int key : {3, 1, 2})
        a.IntInt.Set(key, key * 10);
    for (int key : {1, 2, 3})
        b.IntInt.Set(key, key * 10);
    EXPECT_TRUE(a.Equals(b));
    // Equal messages need equal hashes, so the hash cannot depend on the order in which entries
    // were set.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(a.SerializeToString(), b.SerializeToString());
    const auto back = parse<Maps>(a.SerializeToString());
    std::vector<int> keys;
    for (const auto& [key, value] : back->IntInt)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{3, 1, 2}));
}

TEST(WireTest, UnknownFieldsSurviveParseWriteAndCloneAfterTheKnownOnes) {
    AllTypes full;
    full.FInt32 = 5;
    full.FString = "x";
    full.FUint64 = 9;
    full.FChild = std::make_shared<Child>();
    full.FChild->Id = 4;
    full.RString.Add("a");
    full.RString.Add("b");
    const auto sparse = parse<Sparse>(full.SerializeToString());
    EXPECT_EQ(sparse->FInt32, 5);
    // Sparse knows FInt32 and FChild, so the other three fields are unknown to it. Both RString
    // elements count as one field, gathered under its number.
    ASSERT_EQ(sparse->UnknownFields().FieldCount(), 3u);
    EXPECT_EQ(sparse->UnknownFields().Fields()[0].number, 6u);
    EXPECT_EQ(sparse->UnknownFields().Fields()[1].number, 14u);
    EXPECT_EQ(sparse->UnknownFields().Fields()[2].length_delimited, (std::vector<std::string>{"a", "b"}));
    // Known fields first, then the unknown ones number by number.
    const auto again = parse<AllTypes>(sparse->SerializeToString());
    // Messages are compared here, not bytes, because writing unknown fields after the known ones
    // may change the order in which full wrote them.
    EXPECT_TRUE(again->Equals(full));
    EXPECT_EQ(bytes_of(sparse->SerializeToString()).front(), 24);

    const auto clone = sparse->Clone();
    EXPECT_TRUE(clone->Equals(*sparse));
    EXPECT_EQ(clone->SerializeToString(), sparse->SerializeToString());
    // Has the same known fields as sparse but no unknown ones, which shows that unknown fields
    // take part in both Equals and the hash.
    Sparse plain;
    plain.FInt32 = 5;
    plain.FChild = full.FChild;
    EXPECT_FALSE(plain.Equals(*sparse));
    EXPECT_NE(plain.GetHashCode(), sparse->GetHashCode());
}

TEST(WireTest, DeclaredNumberWithAnotherWireTypeIsKeptAsUnknown) {
    // Field 3 (an int32) sent as a fixed32.
    const auto message = parse<AllTypes>(text_of({29, 1, 0, 0, 0}));
    EXPECT_EQ(message->FInt32, 0);
    ASSERT_NE(message->UnknownFields().FindField(3), nullptr);
    EXPECT_EQ(message->UnknownFields().FindField(3)->fixed32s, (std::vector<std::uint32_t>{1}));
    // Key 29 is field 3 with wire type 5. The value goes back out under the wire type it came
    // with, so the bytes are unchanged.
    EXPECT_EQ(bytes_of(*message), (std::vector<int>{29, 1, 0, 0, 0}));
}

TEST(WireTest, UnknownGroupsAreKeptWhole) {
    // 195, 62 opens a group numbered 1000 and 196, 62 closes it. A second group with the same
    // number is nested inside, so the first closing key must end only the inner one. The 8, 1
    // inside belongs to the group and must not be taken for the Child's own Id.
    const std::string input = text_of({195, 62, 8, 1, 195, 62, 8, 2, 196, 62, 196, 62});
    const auto message = parse<Child>(input);
    ASSERT_NE(message->UnknownFields().FindField(1000), nullptr);
    EXPECT_EQ(message->SerializeToString(), input);
}

TEST(WireTest, SingularFieldsTakeTheLastValueAndMessagesMerge) {
    AllTypes first, second;
    first.FInt32 = 1;
    first.FChild = std::make_shared<Child>();
    first.FChild->Id = 7;
    second.FInt32 = 2;
    second.FChild = std::make_shared<Child>();
    second.FChild->Name = "n";
    // Joining two encodings acts as a merge: the later FInt32 replaces the earlier one, while the
    // second child adds its Name to the first child's Id.
    const auto message = parse<AllTypes>(first.SerializeToString() + second.SerializeToString());
    EXPECT_EQ(message->FInt32, 2);
    EXPECT_EQ(message->FChild->Id, 7);
    EXPECT_EQ(message->FChild->Name, "n");
}

TEST(WireTest, ParsingIntoAnObjectMergesAndLeavesUnmentionedFields) {
    AllTypes target;
    target.FString = "kept";
    target.RInt32.Add(1);
    AllTypes input;
    input.FInt32 = 3;
    input.RInt32.Add(2);
    // Merging does not clear the target first: absent fields stay, scalars are replaced and lists
    // are appended to.
    ASSERT_TRUE(target.TryMergeFrom(input.SerializeToString()));
    EXPECT_EQ(target.FString, "kept");
    EXPECT_EQ(target.FInt32, 3);
    EXPECT_EQ(target.RInt32.Items(), (std::vector<std::int32_t>{1, 2}));
}

TEST(WireTest, IllFormedTextIsRepairedOnParse) {
    const auto message = parse<Child>(text_of({18, 4, 'a', 0xC3, 0x28, 'b'}));
    // 0xC3 opens a two-byte sequence but 0x28 is no continuation byte, so only 0xC3 becomes U+FFFD
    // (EF BF BD) and the parenthesis survives. The valid three-byte character below passes
    // unchanged.
    EXPECT_EQ(message->Name, "a\xEF\xBF\xBD(b");
    const auto valid = parse<Child>(text_of({18, 3, 0xE6, 0xBC, 0xA2}));
    EXPECT_EQ(valid->Name, "\xE6\xBC\xA2");
}

TEST(WireTest, ParserReadsAByteRange) {
    Child child;
    child.Id = 9;
    const std::string framed = "\x01\x02" + child.SerializeToString();
    const std::vector<std::uint8_t> bytes(framed.begin(), framed.end());
    // The arguments are an offset and a length, so the two leading bytes are skipped.
    const auto parsed = Child::Parser().ParseFrom(bytes, 2, bytes.size() - 2);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->Id, 9);
    // Offset 2 with the full length would end two bytes past the buffer; the parser answers with
    // null.
    EXPECT_EQ(Child::Parser().ParseFrom(bytes, 2, bytes.size()), nullptr);
}

}  // namespace
}  // namespace platform::proto::fixture
