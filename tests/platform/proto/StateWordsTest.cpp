#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/proto/Fixture.words.h"

// The word form of a message tree, pinned word for word: it defines the state hash, so it must
// not move between compilers or machines, and a state and its copy through the wire must agree.
namespace platform::proto::fixture {
namespace {

using Words = std::vector<std::uint64_t>;

template <class M>
Words words_of(const M& message) {
    StateWords words;
    AppendStateWords(words, message);
    return {words.Words().begin(), words.Words().end()};
}

template <class M>
M through_wire(const M& message) {
    M copy;
    EXPECT_TRUE(copy.TryMergeFrom(message.SerializeToString()));
    return copy;
}

std::shared_ptr<Child> child(std::int32_t id, std::string name = {}) {
    auto made = std::make_shared<Child>();
    made->Id = id;
    made->Name = std::move(name);
    return made;
}

TEST(StateWordsTest, NumbersAreSignExtendedAndTextIsPackedFirstOctetLowest) {
    EXPECT_EQ(words_of(*child(-2, "abcdefghi")),
              (Words{1, 0xfffffffffffffffeULL, 9, 0x6867666564636261ULL, 0x69}));
    EXPECT_EQ(words_of(*child(7, "abcdefgh")), (Words{1, 7, 8, 0x6867666564636261ULL}));
    EXPECT_EQ(words_of(Child()), (Words{1, 0, 0}));
}

TEST(StateWordsTest, ListsAndMapsGiveTheirLengthThenTheirEntriesInOrder) {
    Maps maps;
    maps.IntInt.Set(5, 6);
    maps.IntInt.Set(1, 2);
    EXPECT_EQ(words_of(maps), (Words{1, 2, 5, 6, 1, 2, 0, 0, 0, 0, 0, 0, 0}));
    maps.IntInt.Remove(5);
    maps.IntInt.Set(5, 6);
    EXPECT_EQ(words_of(maps), (Words{1, 2, 1, 2, 5, 6, 0, 0, 0, 0, 0, 0, 0}));

    Outer outer;
    outer.Kind = Outer::Types::Second_Kind;
    EXPECT_EQ(words_of(outer), (Words{1, 0, 0, 0, 2}));
    outer.Inner = std::make_shared<Outer::Types::Inner>();
    EXPECT_EQ(words_of(outer), (Words{1, 1, 0, 0, 0, 0, 2})) << "present but empty is not absent";
    outer.InnerList.Add(outer.Inner);
    outer.InnerList.Add(std::make_shared<Outer::Types::Inner>());
    outer.InnerList[1]->Kind = Outer::Types::Kind_First;
    EXPECT_EQ(words_of(outer), (Words{1, 1, 0, 0, 2, 1, 0, 0, 1, 1, 0, 0, 2}));
}

TEST(StateWordsTest, AOneofGivesItsCaseThenTheMemberItHolds) {
    Choice choice;
    choice.After = 3;
    EXPECT_EQ(words_of(choice), (Words{1, 0, 3}));
    choice.SetText("ab");
    EXPECT_EQ(words_of(choice), (Words{1, 2, 2, 0x6261, 3}));
    choice.SetChild(child(4));
    EXPECT_EQ(words_of(choice), (Words{1, 3, 1, 4, 0, 3}));
}

TEST(StateWordsTest, UnknownFieldsFollowTheHeaderThatCountsThem) {
    Sparse sparse;
    sparse.FInt32 = 9;
    sparse.MutableUnknownFields().AddVarint(5, 7);
    sparse.MutableUnknownFields().AddLengthDelimited(14, "xy");
    EXPECT_EQ(words_of(sparse), (Words{3, 5, 1, 7, 0, 0, 0, 0, 14, 0, 0, 0, 1, 2, 0x7978, 0, 9, 0}));

    AllTypes all;
    all.FInt32 = 9;
    all.FInt64 = 7;
    all.FString = "xy";
    const Sparse parsed = [&] {
        Sparse read;
        EXPECT_TRUE(read.TryMergeFrom(all.SerializeToString()));
        return read;
    }();
    EXPECT_EQ(words_of(through_wire(parsed)), words_of(parsed));
    all.FInt64 = 8;
    Sparse other;
    ASSERT_TRUE(other.TryMergeFrom(all.SerializeToString()));
    EXPECT_NE(words_of(other), words_of(parsed));
}

TEST(StateWordsTest, ACopyThroughTheWireGivesTheSameWords) {
    AllTypes all;
    all.FDouble = -0.0;  // the encoding drops a zero of either sign
    all.FFloat = 1.5f;
    all.FInt64 = -3;
    all.FUint64 = ~0ULL;
    all.FSint32 = -4;
    all.FBool = true;
    all.FString = "text";
    all.FBytes = ByteString(std::string("\x01\xff", 2));
    all.FColor = static_cast<Color>(-2);
    all.FChild = child(0);
    all.RFloat = {-0.0f, 0.0f};
    all.RBool = {true, false};
    all.RString = {"", "a"};
    all.RChild.Add(child(1, "one"));
    all.LastField = 5;
    EXPECT_EQ(words_of(through_wire(all)), words_of(all));
    Maps maps;
    maps.IdFloat.Set(1, -0.0f);
    maps.LongChild.Set(-1, std::make_shared<Child>());
    maps.TextText.Set("k", "");
    EXPECT_EQ(words_of(through_wire(maps)), words_of(maps));

    AllTypes minus_zero_listed;
    minus_zero_listed.RFloat = {0.0f};
    AllTypes zero_listed = minus_zero_listed;
    minus_zero_listed.RFloat = {-0.0f};
    EXPECT_NE(words_of(minus_zero_listed), words_of(zero_listed)) << "a list keeps the sign";
}

}  // namespace
}  // namespace platform::proto::fixture
