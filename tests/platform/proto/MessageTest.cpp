/*
 * Checks how generated messages behave as values: sharing, cloning, merging, equality, the rules
 * for list and map elements, the oneof and the generated constants. Message fields are shared
 * pointers, so assignment shares an object, while Clone and the copy constructor build new ones
 * down to the deepest level. Merging treats scalars, messages, lists and map values differently,
 * and its tests trace each kind with small numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "fixtures/proto/FixtureImport.msg.h"

namespace platform::proto::fixture {
namespace {

std::shared_ptr<Child> child(int id, std::string name = {}) {
    auto made = std::make_shared<Child>();
    made->Id = id;
    made->Name = std::move(name);
    return made;
}

// Returns the keys in iteration order, which Equals would not reveal.
std::vector<int> int_keys(const Maps& maps) {
    std::vector<int> keys;
    for (const auto& [key, value] : maps.IntChild)
        keys.push_back(key);
    return keys;
}

TEST(MessageTest, AssignmentSharesTheObjectAndCloneSharesNothing) {
    Outer outer;
    auto inner = std::make_shared<Outer::Types::Inner>();
    inner->Deep = std::make_shared<Outer::Types::Inner::Types::Deep>();
    outer.Inner = inner;
    outer.InnerList.Add(inner);
    outer.InnerDict.Set(1, inner);
    // Changed after the field, list and map took the pointer, so the new value must show through
    // them.
    inner->Kind = Outer::Types::Kind_First;
    EXPECT_EQ(outer.Inner->Kind, Outer::Types::Kind::Kind_First);
    EXPECT_EQ(outer.InnerList[0].get(), inner.get());

    const auto copy = outer.Clone();
    EXPECT_TRUE(copy->Equals(outer));
    EXPECT_NE(copy->Inner.get(), inner.get());
    EXPECT_NE(copy->InnerList[0].get(), inner.get());
    EXPECT_NE(copy->InnerDict.At(1).get(), inner.get());
    EXPECT_NE(copy->Inner->Deep.get(), inner->Deep.get());
    // Writes at three depths of the copy. The original must keep X at 0, its Kind and a list of
    // one element.
    copy->Inner->Deep->X = 5;
    copy->InnerDict.At(1)->Kind = Outer::Types::Second_Kind;
    copy->InnerList.Add(std::make_shared<Outer::Types::Inner>());
    EXPECT_EQ(inner->Deep->X, 0);
    EXPECT_EQ(inner->Kind, Outer::Types::Kind_First);
    EXPECT_EQ(outer.InnerList.size(), 1u);
    EXPECT_FALSE(copy->Equals(outer));

    Outer copied_by_constructor(outer);
    // A memberwise copy would copy the pointer and share inner, so the constructor has to clone.
    EXPECT_NE(copied_by_constructor.Inner.get(), inner.get());
    EXPECT_TRUE(copied_by_constructor.Equals(outer));
}

TEST(MessageTest, MergeOverwritesSetScalarsMergesMessagesAppendsListsAndReplacesMapValuesInPlace) {
    Maps target;
    target.IntChild.Set(1, child(1, "one"));
    target.IntChild.Set(2, child(2, "two"));
    Maps other;
    other.IntChild.Set(3, child(3));
    other.IntChild.Set(1, child(10, "ten"));
    target.MergeFrom(other);
    // Keys 1 and 2 keep their places and the new key 3 goes to the end, although the source lists
    // 3 first.
    EXPECT_EQ(int_keys(target), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(target.IntChild.At(1)->Id, 10);
    // A map value is replaced whole and the pointer is shared with the source. A message field is
    // instead merged member by member into the target's own object.
    EXPECT_EQ(target.IntChild.At(1).get(), other.IntChild.At(1).get());

    AllTypes into, from;
    into.FInt32 = 1;
    into.FString = "keep";
    into.FChild = child(1, "name");
    into.RInt32.Add(1);
    from.FInt32 = 2;
    // The source child has Id 9 and an empty Name. The empty name counts as not set, so the merged
    // child holds 9 and still the old name.
    from.FChild = child(0, "");
    from.FChild->Id = 9;
    from.RInt32.Add(2);
    from.FFloat = -0.0f;
    into.MergeFrom(from);
    EXPECT_EQ(into.FInt32, 2);
    EXPECT_EQ(into.FString, "keep");
    EXPECT_EQ(into.FChild->Id, 9);
    EXPECT_EQ(into.FChild->Name, "name");
    EXPECT_EQ(into.RInt32.Items(), (std::vector<std::int32_t>{1, 2}));
    // -0.0f equals 0.0f under ==, so the merge sees a default and copies nothing; only signbit can
    // tell the two apart.
    EXPECT_FALSE(std::signbit(into.FFloat));

    // A null source changes nothing.
    into.MergeFrom(std::shared_ptr<AllTypes>());
    EXPECT_EQ(into.FInt32, 2);
    // Source and target are the same list here, so the merge must not keep reading the elements it
    // appends: {1, 2} has to end as {1, 2, 1, 2}.
    into.MergeFrom(into);
    EXPECT_EQ(into.RInt32.Items(), (std::vector<std::int32_t>{1, 2, 1, 2}));
}

TEST(MessageTest, MergeCreatesAnAbsentMessageAndMergesUnknownFields) {
    AllTypes with_unknown;
    ASSERT_TRUE(with_unknown.TryMergeFrom(std::string("\xa8\x1f\x01", 3)));  // field 501
    AllTypes from;
    from.FChild = std::make_shared<Child>();
    AllTypes target;
    target.MergeFrom(from);
    ASSERT_NE(target.FChild, nullptr);
    EXPECT_NE(target.FChild.get(), from.FChild.get());
    target.MergeFrom(with_unknown);
    target.MergeFrom(with_unknown);
    ASSERT_NE(target.UnknownFields().FindField(501), nullptr);
    // Unknown values pile up instead of being replaced, so two merges of one varint leave two.
    EXPECT_EQ(target.UnknownFields().FindField(501)->varints.size(), 2u);
}

TEST(MessageTest, EqualityGoesByValueAndClass) {
    Child a, b;
    a.Id = b.Id = 3;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(std::shared_ptr<Child>()));
    Sparse other;
    const ::platform::proto::Message& as_base = other;
    // Through the base class the argument may be of another class; Equals and MergeFrom then
    // return false instead of throwing.
    EXPECT_FALSE(Child().Equals(as_base));
    EXPECT_FALSE(Child().MergeFrom(as_base));
    b.Name = "x";
    EXPECT_FALSE(a.Equals(b));

    AllTypes x, y;
    x.FChild = std::make_shared<Child>();
    // A child that is present but empty differs from an absent one.
    EXPECT_FALSE(x.Equals(y));
    y.FChild = std::make_shared<Child>();
    EXPECT_TRUE(x.Equals(y));
    EXPECT_EQ(x.GetHashCode(), y.GetHashCode());
    x.RChild.Add(child(1));
    y.RChild.Add(child(1));
    y.RChild.Add(child(2));
    EXPECT_FALSE(x.Equals(y));
}

TEST(MessageTest, ListsRejectNullMessagesAndFindElementsByValue) {
    AllTypes message;
    EXPECT_THROW(message.RChild.Add(nullptr), std::invalid_argument);
    EXPECT_TRUE(message.RChild.empty());
    message.RChild.Add(child(4));
    // Each call of child(4) makes a new object, so the match must go by value and not by pointer.
    EXPECT_EQ(message.RChild.IndexOf(child(4)), 0);
    EXPECT_TRUE(message.RChild.Remove(child(4)));
    Maps maps;
    EXPECT_THROW(maps.IntChild.Set(1, nullptr), std::invalid_argument);
}

TEST(MessageTest, BoolListsIndexLikeOtherLists) {
    AllTypes message;
    message.RBool.Add(true);
    message.RBool.Add(false);
    // The write through the index has to reach the stored element; std::vector<bool>, for one,
    // hands out proxies instead of references.
    message.RBool[1] = true;
    EXPECT_TRUE(message.RBool[1]);
    EXPECT_TRUE(message.RBool.back());
    EXPECT_EQ(message.RBool.IndexOf(true), 0);
}

TEST(MessageTest, SettingOneOneofMemberClearsTheOthers) {
    Choice choice;
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::None);
    choice.SetNumber(0);
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::Number);
    // A set member is written even at its default.
    EXPECT_EQ(choice.SerializeToString(), std::string("\x08\x00", 2));
    choice.SetText("t");
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::Text);
    // Reading a member that is not the set one gives its default and no error.
    EXPECT_EQ(choice.Number(), 0);
    choice.SetChild(child(2));
    EXPECT_EQ(choice.Text(), "");
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::Child);
    // A null message leaves the whole oneof unset, not a Child case with nothing in it.
    choice.SetChild(nullptr);
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::None);

    choice.SetText("abc");
    choice.After = 1;
    std::shared_ptr<Choice> back;
    ASSERT_TRUE(Choice::Parser().TryParseFrom(choice.SerializeToString(), back));
    EXPECT_TRUE(back->Equals(choice));
    Choice last_wins;
    // 12 01 78 sets field 2 to x, then 08 07 sets field 1 to 7. The member read last wins and
    // clears the text.
    ASSERT_TRUE(last_wins.TryMergeFrom(std::string("\x12\x01x\x08\x07", 5)));
    EXPECT_EQ(last_wins.PickCase(), Choice::PickOneofCase::Number);
    EXPECT_EQ(last_wins.Number(), 7);
    const auto copy = back->Clone();
    // Clearing the clone must not reach the message it came from.
    copy->ClearPick();
    EXPECT_EQ(back->Text(), "abc");
    EXPECT_FALSE(copy->Equals(*back));
}

TEST(MessageTest, GeneratedNamesFollowTheSchema) {
    EXPECT_EQ(AllTypes::Skill1FieldNumber, 2047);
    EXPECT_EQ(AllTypes::FColorFieldNumber, 16);
    EXPECT_EQ(other::Holder::Holder_FieldNumber, 7);
    other::Holder holder;
    holder.Message = "property named like the base class";
    holder.Kind = Outer::Types::Second_Kind;
    holder.Inner = std::make_shared<Outer::Types::Inner>();
    EXPECT_EQ(other::Holder::Parser().ParseFrom(holder.SerializeToString())->Message, holder.Message);
}

}  // namespace
}  // namespace platform::proto::fixture
