/*
 * Looks up generated fixture classes through the registry and checks that the different routes
 * lead to one descriptor object, compared by address. From a parser or a descriptor the tests go
 * on to live messages, which they parse, clone and change through the base class and then cast
 * back to the concrete class to look at the fields. The last two tests read the descriptors
 * themselves and the display names of enum values, both through the free function and through enum
 * descriptors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "fixtures/proto/FixtureImport.msg.h"
#include "platform/proto/Registry.h"

namespace platform::proto::fixture {
namespace {

using ::platform::proto::Registry;

TEST(RegistryTest, FindsClassesByFullNameAndByClassNameInTheirNamespace) {
    const auto* by_schema = Registry::FindMessageType("Fixture.Child");
    const auto* by_class = Registry::FindClass("platform.proto.fixture", "Child");
    ASSERT_NE(by_schema, nullptr);
    EXPECT_EQ(by_schema, by_class);
    EXPECT_EQ(by_schema, &Child::Descriptor());
    // The schema file of Holder has an empty package, so its full name is the bare message name,
    // although the class sits in a namespace of its own.
    EXPECT_EQ(Registry::FindMessageType("Holder"), &other::Holder::Descriptor());
    EXPECT_EQ(Registry::FindClass("platform.proto.fixture.other", "Holder"), &other::Holder::Descriptor());
    // A nested class goes by its path inside the namespace, with the Types scope between outer and
    // inner; the schema name of this same type is Fixture.Outer.Inner.
    EXPECT_EQ(Registry::FindClass("platform.proto.fixture", "Outer.Types.Inner"),
              &Outer::Types::Inner::Descriptor());
    EXPECT_EQ(Registry::FindClass("platform.proto.fixture", "Holder"), nullptr);
    // The split between namespace and class name has to be exact: joined, the two parts would read
    // platform.proto.fixture.Child, yet nothing is found.
    EXPECT_EQ(Registry::FindClass("platform.proto", "fixture.Child"), nullptr);
    EXPECT_EQ(Registry::FindMessageType("Fixture.Missing"), nullptr);
}

TEST(RegistryTest, ParsesClonesAndSetsTextPropertiesByName) {
    other::Holder holder;
    holder.Child = std::make_shared<Child>();
    holder.Child->Id = 8;
    const auto* parser = Registry::FindParser("platform.proto.fixture.other", "Holder");
    ASSERT_NE(parser, nullptr);
    const std::shared_ptr<::platform::proto::Message> parsed = parser->ParseFrom(holder.SerializeToString());
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->Equals(holder));

    EXPECT_TRUE(Registry::TrySetStringProperty(*parsed, "Token", "t-1"));
    EXPECT_EQ(static_cast<const other::Holder&>(*parsed).Token, "t-1");
    std::string token;
    EXPECT_TRUE(Registry::TryGetStringProperty(*parsed, "Token", token));
    EXPECT_EQ(token, "t-1");
    Child child;
    // Child has no Token, and its Id is a number: both give false, and the text is not converted.
    EXPECT_FALSE(Registry::TrySetStringProperty(child, "Token", "x"));
    EXPECT_FALSE(Registry::TrySetStringProperty(child, "Id", "x"));
    Choice choice;
    // Setting a oneof member by name has to move the case as well, or the text would be stored
    // without counting as the member held.
    EXPECT_TRUE(Registry::TrySetStringProperty(choice, "Text", "in a oneof"));
    EXPECT_EQ(choice.PickCase(), Choice::PickOneofCase::Text);

    const std::shared_ptr<::platform::proto::Message> copy = Registry::Clone(*parsed);
    EXPECT_TRUE(copy->Equals(*parsed));
    auto& typed = static_cast<other::Holder&>(*copy);
    // A shallow copy would share the Child pointer, and the 9 written here would show up in the
    // original, which must still hold 8.
    typed.Child->Id = 9;
    EXPECT_EQ(static_cast<const other::Holder&>(*parsed).Child->Id, 8);
    EXPECT_NE(Registry::CreateMessage("Fixture.Maps"), nullptr);
}

TEST(DescriptorTest, CarriesIndexesPropertiesOneofsAndNestedTypes) {
    // The index counts among siblings: Outer is number 5 in its file, while Inner starts again at
    // 0 inside Outer.
    EXPECT_EQ(Child::Descriptor().Index(), 0);
    EXPECT_EQ(Outer::Descriptor().Index(), 5);
    EXPECT_EQ(Outer::Types::Inner::Descriptor().Index(), 0);
    EXPECT_EQ(Outer::Types::Inner::Descriptor().FullName(), "Fixture.Outer.Inner");
    EXPECT_EQ(Outer::Types::Inner::Descriptor().ClassFullName(), "platform.proto.fixture.Outer.Types.Inner");
    EXPECT_EQ(&Outer::Types::Inner::Types::Deep::Descriptor(),
              Outer::Types::Inner::Descriptor().NestedTypes()[0].get());
    EXPECT_EQ(Outer::Descriptor().EnumTypes()[0]->FullName(), "Fixture.Outer.Kind");
    EXPECT_EQ(Child::Descriptor().PropertyNames(), (std::vector<std::string_view>{"Id", "Name"}));
    EXPECT_EQ(Choice::Descriptor().Oneofs(), (std::vector<std::string>{"pick"}));
    EXPECT_EQ(Choice::Descriptor().FindFieldByName("text")->OneofIndex(), 0);
    // A map field answers for its key and its value: the key type is Int64, and MessageType gives
    // the class of the values, Child, not an entry type.
    const auto* field = Maps::Descriptor().FindFieldByPropertyName("LongChild");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsMap());
    EXPECT_EQ(field->MapKeyType(), ::platform::proto::FieldType::Int64);
    EXPECT_EQ(field->MessageType(), &Child::Descriptor());
    EXPECT_EQ(AllTypes::Descriptor().FindFieldByNumber(16)->EnumType(), &ProtoEnumDescriptor(Color_None));
    EXPECT_EQ(AllTypes::Descriptor().FindFieldByNumber(17)->JsonName(), "fChild");

    const auto& file = other::FixtureImportReflection::Descriptor();
    EXPECT_EQ(file.Name(), "FixtureImport.proto");
    EXPECT_EQ(file.Package(), "");
    EXPECT_EQ(file.ClassNamespace(), "platform.proto.fixture.other");
    // Stops the test on a wrong count, so that the element access below is not reached with an
    // empty list.
    ASSERT_EQ(file.Dependencies().size(), 1u);
    EXPECT_EQ(file.Dependencies()[0], &FixtureReflection::Descriptor());
    EXPECT_EQ(&Child::Descriptor().File(), &FixtureReflection::Descriptor());
    EXPECT_EQ(&Child::Descriptor().Parser(), &Child::Parser());
}

TEST(EnumTest, DisplayNamesDropTheEnumerationNameAndUsePascalCase) {
    struct Case {
        const char* enumeration;
        const char* value;
        const char* display;
    };
    // The prefix is matched without regard to case or underscores: TREASURE_CHEST_LEVEL_RARE
    // leaves _RARE, which becomes Rare. A capital after a capital is lowered, so PVETimes gives
    // Pvetimes; a letter after a digit is raised, so 2x_Speed gives 2XSpeed. Kind stays whole
    // because dropping the prefix would leave nothing, and P1_To_P2 does not begin with Type, so
    // it loses just its underscores.
    const Case cases[] = {
        {"Result", "Result_AlreadyInPVE", "AlreadyInPve"},
        {"BattleCamp", "BattleCamp_Camp_1", "Camp1"},
        {"RewardVideoPlace", "RewardVideoPlace_PVETimes", "Pvetimes"},
        {"Type", "P1_To_P2", "P1ToP2"},
        {"Result", "Result_Unknow", "Unknow"},
        {"RewardVideoPlace", "RewardVideoPlace_DoubleClaim_PveIdleReward", "DoubleClaimPveIdleReward"},
        {"TreasureChestLevel", "TREASURE_CHEST_LEVEL_RARE", "Rare"},
        {"Kind", "Kind", "Kind"},
        {"Color", "Colorless", "Less"},
        {"Color", "Colo_Red", "Ed"},  // underscores do not count while matching the prefix
        {"Level", "Level_2x_Speed", "2XSpeed"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(::platform::proto::EnumDisplayName(entry.enumeration, entry.value), entry.display)
            << entry.value;

    const auto& color = ProtoEnumDescriptor(Color_None);
    EXPECT_EQ(color.DisplayNameOf(Color_PVETimes), "Pvetimes");
    EXPECT_EQ(color.DisplayNameOf(Color_Dark_Blue), "DarkBlue");
    // No name belongs to 50, so its digits are the text.
    EXPECT_EQ(color.DisplayNameOf(50), "50");
    EXPECT_EQ(color.NameOf(2), "Color_Dark_Blue");
    const auto& kind = ProtoEnumDescriptor(Outer::Types::None);
    // The enumeration name is dropped at the front, as in Kind_First; in Second_Kind it stands at
    // the end and stays.
    EXPECT_EQ(kind.DisplayNameOf(Outer::Types::Kind_First), "First");
    EXPECT_EQ(kind.DisplayNameOf(Outer::Types::Second_Kind), "SecondKind");
}

}  // namespace
}  // namespace platform::proto::fixture
