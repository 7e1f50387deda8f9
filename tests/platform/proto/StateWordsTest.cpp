/*
 * Feeds fixture messages to AppendStateWords and checks the words that come out. The layout tests
 * compare them with literals: a block of 32-bit slots, two to a word, and after it the texts,
 * lists, sub-records and unknown fields. The later tests compare messages with each other instead:
 * a message with its copy through the wire, and one field change with another. Each call of
 * words_of starts from an empty StateWords, so no words carry over between checks.
 */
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

// Copies the words into a vector, because the StateWords they live in ends with this function.
template <class M>
Words words_of(const M& message) {
    StateWords words;
    AppendStateWords(words, message);
    return {words.Words().begin(), words.Words().end()};
}

// Serializes the message and merges the bytes into a new one, so what the encoding leaves out is
// missing from the copy as well. A failed parse is recorded by EXPECT_TRUE and the copy is
// returned as it stands, since ASSERT_TRUE cannot be used in a function that returns a value.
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

// Puts a slot into the upper half of a word. The argument has to fit 32 bits, as anything above is
// shifted out.
constexpr std::uint64_t high(std::uint64_t slot) {
    return slot << 32;
}

TEST(StateWordsTest, SlotsGoTwoToAWordAndTextIsPackedFirstOctetLowest) {
    // The header, the id by its 32 bits, the text's length; then the octets.
    EXPECT_EQ(words_of(*child(-2, "abcdefghi")),
              (Words{1 | high(0xfffffffe), 9, 0x6867666564636261ULL, 0x69}));
    // Eight octets fill their word exactly, and no empty word follows.
    EXPECT_EQ(words_of(*child(7, "abcdefgh")), (Words{1 | high(7), 8, 0x6867666564636261ULL}));
    // Header, id and length are three slots, so the upper half of the second word stays 0.
    EXPECT_EQ(words_of(Child()), (Words{1, 0}));
}

TEST(StateWordsTest, ALengthTooLongForItsSlotIsAlsoWrittenInFull) {
    // 0xfffffffe is the longest length a slot gives as itself. 0xffffffff already takes the long
    // way, with kLongLength in the slot and the length in a word of its own.
    EXPECT_EQ(state::LengthSlot(0xfffffffeULL), 0xfffffffeULL);
    EXPECT_EQ(state::LengthSlot(0xffffffffULL), state::kLongLength);
    EXPECT_EQ(state::LengthSlot(std::size_t{1} << 40), state::kLongLength);
    // Calls the length writer directly, so a length of 1 << 40 is tried without making a text of
    // that size.
    for (const std::size_t size : {std::size_t{0xfffffffe}, std::size_t{0xffffffff}, std::size_t{1} << 40}) {
        StateWords words;
        state::AppendLongLength(words, size);
        // The braces make a list of one word; Words(size) would be that many zero words.
        const Words expected = size >= state::kLongLength ? Words{size} : Words{};
        EXPECT_EQ(Words(words.Words().begin(), words.Words().end()), expected) << size;
    }
}

TEST(StateWordsTest, ListsAndMapsGiveTheirLengthThenTheirEntriesInOrder) {
    Maps maps;
    maps.IntInt.Set(5, 6);
    maps.IntInt.Set(1, 2);
    // The header and eight lengths in five words, then the entries.
    EXPECT_EQ(words_of(maps), (Words{1 | high(2), 0, 0, 0, 0, 5, 6, 1, 2}));
    // Entries come in the order they were put in, not by key: removing 5 and setting it again
    // moves it behind 1, and the words change though the content is the same.
    maps.IntInt.Remove(5);
    maps.IntInt.Set(5, 6);
    EXPECT_EQ(words_of(maps), (Words{1 | high(2), 0, 0, 0, 0, 1, 2, 5, 6}));

    // The header with the presence bit of `inner`, the two lengths and the kind; then the present
    // sub-record's block, then the list's elements.
    Outer outer;
    // Header, two lengths and kind are four slots, hence two words: the 2 of Second_Kind stands
    // above a second length of 0.
    outer.Kind = Outer::Types::Second_Kind;
    EXPECT_EQ(words_of(outer), (Words{1, high(2)}));
    outer.Inner = std::make_shared<Outer::Types::Inner>();
    // Presence sets bit 4 of the header and adds the block of Inner, here the single word 1.
    EXPECT_EQ(words_of(outer), (Words{1 | 4, high(2), 1})) << "present but empty is not absent";
    // The same Inner goes into the field and the list, and its block is written at both places.
    outer.InnerList.Add(outer.Inner);
    outer.InnerList.Add(std::make_shared<Outer::Types::Inner>());
    outer.InnerList[1]->Kind = Outer::Types::Kind_First;
    EXPECT_EQ(words_of(outer), (Words{1 | 4 | high(2), high(2), 1, 1, 1 | high(1)}));
}

TEST(StateWordsTest, NumberListsOfThirtyTwoBitsGoTwoToAWord) {
    AllTypes all;
    // RBool is set before RInt64 yet comes out after it, so the order of assignment does not
    // count. The -1 of the int32 list is taken by its 32 bits; a sign extension would run over the
    // 2 in the upper half.
    all.RInt32 = {-1, 2, 3};
    all.RBool = {true};
    all.RInt64 = {-1};
    const Words words = words_of(all);
    const Words tail(words.end() - 4, words.end());
    EXPECT_EQ(tail, (Words{0xffffffffULL | high(2), 3, 0xffffffffffffffffULL, 1}))
        << "the int32 list, then the int64 list, then the flags";
}

TEST(StateWordsTest, AOneofGivesItsCaseThenTheMemberItHolds) {
    Choice choice;
    choice.After = 3;
    // No member is set: the case slot above the header is 0, and nothing follows the slot of
    // After.
    EXPECT_EQ(words_of(choice), (Words{1, 3}));
    // The length 2 of the text takes a whole word here, because it follows the block and is not
    // one of its slots.
    choice.SetText("ab");
    EXPECT_EQ(words_of(choice), (Words{1 | high(2), 3, 2, 0x6261}));
    // The child replaces the text: the case goes from 2 to 3, and neither length nor octets of the
    // text remain.
    choice.SetChild(child(4));
    EXPECT_EQ(words_of(choice), (Words{1 | high(3), 3, 1 | high(4), 0}));
}

TEST(StateWordsTest, UnknownFieldsFollowTheBlockThatFlagsThem) {
    Sparse sparse;
    sparse.FInt32 = 9;
    sparse.MutableUnknownFields().AddVarint(5, 7);
    sparse.MutableUnknownFields().AddLengthDelimited(14, "xy");
    // Bit 2 turns the header into 3 and announces the unknown fields. The next 2 counts their
    // numbers: 5 has one varint, 7, and four zero counts for other kinds; 14 has three zero
    // counts, one text of length 2 with the octets 0x7978, and a last zero count.
    EXPECT_EQ(words_of(sparse), (Words{3 | high(9), 2, 5, 1, 7, 0, 0, 0, 0, 14, 0, 0, 0, 1, 2, 0x7978, 0}));

    AllTypes all;
    all.FInt32 = 9;
    all.FInt64 = 7;
    all.FString = "xy";
    // Fields of AllTypes that Sparse does not declare are kept as unknown fields when it reads
    // these bytes. The lambda lets parsed be const although reading needs a message it can change.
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
    // A child with nothing but defaults has no content on the wire, yet must come back as present.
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
    // The copy is taken while the list still holds 0.0f; taken after the next assignment, both
    // lists would hold -0.0f and the check would fail.
    AllTypes zero_listed = minus_zero_listed;
    minus_zero_listed.RFloat = {-0.0f};
    EXPECT_NE(words_of(minus_zero_listed), words_of(zero_listed)) << "a list keeps the sign";
    AllTypes minus_zero = zero_listed;
    // The wire copy of such a field reads back as plain 0, so the words must not tell the two
    // zeros apart, or a state and its copy would disagree.
    minus_zero.FFloat = -0.0f;
    minus_zero.FDouble = -0.0;
    EXPECT_EQ(words_of(minus_zero), words_of(zero_listed)) << "a field has one zero";
}

// Every field, whether in a slot, a word of its own or what follows the block, changes the words,
// and no two fields change them alike.
TEST(StateWordsTest, EveryFieldHasAPlaceOfItsOwn) {
    using Set = void (*)(AllTypes&);
    // A list holding a single zero is a change through its length alone. The last two entries
    // change a value, not a field: -1 against the earlier 1, and "b" against "a".
    const Set sets[] = {
        [](AllTypes& m) { m.FDouble = 1; },
        [](AllTypes& m) { m.FFloat = 1; },
        [](AllTypes& m) { m.FInt32 = 1; },
        [](AllTypes& m) { m.FInt64 = 1; },
        [](AllTypes& m) { m.FUint32 = 1; },
        [](AllTypes& m) { m.FUint64 = 1; },
        [](AllTypes& m) { m.FSint32 = 1; },
        [](AllTypes& m) { m.FSint64 = 1; },
        [](AllTypes& m) { m.FFixed32 = 1; },
        [](AllTypes& m) { m.FFixed64 = 1; },
        [](AllTypes& m) { m.FSfixed32 = 1; },
        [](AllTypes& m) { m.FSfixed64 = 1; },
        [](AllTypes& m) { m.FBool = true; },
        [](AllTypes& m) { m.FString = "a"; },
        [](AllTypes& m) { m.FBytes = ByteString(std::string("a")); },
        [](AllTypes& m) { m.FColor = Color_Red; },
        [](AllTypes& m) { m.FChild = std::make_shared<Child>(); },
        [](AllTypes& m) { m.RDouble = {0}; },
        [](AllTypes& m) { m.RFloat = {0}; },
        [](AllTypes& m) { m.RInt32 = {0}; },
        [](AllTypes& m) { m.RInt64 = {0}; },
        [](AllTypes& m) { m.RUint32 = {0}; },
        [](AllTypes& m) { m.RUint64 = {0}; },
        [](AllTypes& m) { m.RSint32 = {0}; },
        [](AllTypes& m) { m.RSint64 = {0}; },
        [](AllTypes& m) { m.RFixed32 = {0}; },
        [](AllTypes& m) { m.RFixed64 = {0}; },
        [](AllTypes& m) { m.RSfixed32 = {0}; },
        [](AllTypes& m) { m.RSfixed64 = {0}; },
        [](AllTypes& m) { m.RBool = {false}; },
        [](AllTypes& m) { m.RString = {""}; },
        [](AllTypes& m) { m.RBytes = {ByteString()}; },
        [](AllTypes& m) { m.RColor = {Color_None}; },
        [](AllTypes& m) { m.RChild.Add(std::make_shared<Child>()); },
        [](AllTypes& m) { m.Skill1 = 1; },
        [](AllTypes& m) { m.LastField = 1; },
        [](AllTypes& m) { m.FInt32 = -1; },
        [](AllTypes& m) { m.FString = "b"; },
    };
    // The unchanged message is seen[0], so change i ends up at seen[i + 1], which is why the
    // failure text prints k - 1. Comparing each change with all before it covers every pair.
    std::vector<Words> seen = {words_of(AllTypes())};
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        AllTypes all;
        sets[i](all);
        const Words words = words_of(all);
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_NE(words, seen[k])
                << "change " << i << " gives the words of " << (k == 0 ? "none" : "change ")
                << (k == 0 ? "" : std::to_string(k - 1));
        seen.push_back(words);
    }
}

}  // namespace
}  // namespace platform::proto::fixture
