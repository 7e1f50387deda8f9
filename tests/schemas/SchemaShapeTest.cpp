/*
 * Guards the shape of the schemas: where classes and enumerations are declared, how files name and
 * import each other, and how enumeration values print. Most cases read descriptors without filling
 * a message. The remaining ones serialise small messages to check two-byte keys and enumeration
 * numbers that have no name. Because positions and counts are fixed numbers, adding or moving a
 * declaration means updating them along with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schemas/Battle.msg.h"
#include "schemas/BattleConfig.msg.h"
#include "schemas/BattleLevel.msg.h"
#include "schemas/Common.msg.h"
#include "schemas/Robot.msg.h"
#include "schemas/Storage.msg.h"

namespace DIDadezazev {
namespace {

// The cast keeps bytes above 127 positive, so they can be compared with the expected numbers as
// written.
std::vector<int> bytes_of(const ::platform::proto::Message& message) {
    std::vector<int> values;
    for (char byte : message.SerializeToString())
        values.push_back(static_cast<unsigned char>(byte));
    return values;
}

TEST(SchemaShapeTest, ClassesSitAtTheirDeclarationIndexes) {
    EXPECT_EQ(Common::PlayerData::Descriptor().Index(), 19);
    EXPECT_EQ(Common::ResourceData::Descriptor().Index(), 6);
    // The index must lead back to the same descriptor object in the file's list, not just to one
    // with an equal name.
    EXPECT_EQ(&Common::PlayerData::Descriptor(),
              Common::CommonReflection::Descriptor().MessageTypes()[19].get());
    EXPECT_EQ(Common::CommonReflection::Descriptor().MessageTypes().size(), 22u);
    EXPECT_EQ(Common::CommonReflection::Descriptor().EnumTypes().size(), 18u);
    EXPECT_EQ(Battle::Battle::Descriptor().Index(), 43);
    EXPECT_EQ(Battle::BattleVector2::Descriptor().Index(), 0);
    EXPECT_EQ(Battle::BattleConfigPool::Descriptor().Index(), 3);
    EXPECT_EQ(Battle::BattleAdvanceResult::Descriptor().Index(), 7);
    EXPECT_EQ(AccountInfoStorage::Descriptor().Index(), 0);
    EXPECT_EQ(Robot::RobotReflection::Descriptor().EnumTypes().size(), 3u);
    // An enumeration declared inside a message belongs to that message's list, and its full name
    // runs through package and message.
    EXPECT_EQ(Battle::BattleLinkPathGroup::Descriptor().EnumTypes()[0]->FullName(),
              "Battle.BattleLinkPathGroup.Type");
}

TEST(SchemaShapeTest, HoldersNameTheirFilesAndImports) {
    const auto& battle = Battle::BattleReflection::Descriptor();
    EXPECT_EQ(battle.Name(), "Battle.proto");
    EXPECT_EQ(battle.Package(), "Battle");
    EXPECT_EQ(battle.ClassNamespace(), "DIDadezazev.Battle");
    // Stops the test on a wrong size, because the lines below index the list directly.
    ASSERT_EQ(battle.Dependencies().size(), 3u);
    EXPECT_EQ(battle.Dependencies()[0], &Common::CommonReflection::Descriptor());
    EXPECT_EQ(battle.Dependencies()[1], &Battle::BattleConfigReflection::Descriptor());
    EXPECT_EQ(battle.Dependencies()[2], &Battle::BattleLevelReflection::Descriptor());
    EXPECT_EQ(Battle::BattleConfig::Descriptor().ClassFullName(), "DIDadezazev.Battle.BattleConfig");
    // The class name follows the C++ namespace, while the full name follows the schema's own
    // package. Here they differ, so a lookup has to use the matching one.
    EXPECT_EQ(Battle::BattleConfig::Descriptor().FullName(), "BattleConfig.BattleConfig");
}

TEST(SchemaShapeTest, BattlePlayerKeysFromSixteenTakeTwoBytes) {
    Battle::BattlePlayer player;
    player.Invincibility = true;
    // Field 16 as a varint: 16 * 8 = 128 needs two bytes, 128 and 1, and the last 1 is true.
    EXPECT_EQ(bytes_of(player), (std::vector<int>{128, 1, 1}));
    player.Invincibility = false;
    player.PveDropRewardList.Add(std::make_shared<Common::RewardData>());
    // Field 17 with a length is 17 * 8 + 2 = 138. An empty element still takes a key and a length
    // of 0, or the list would lose its count.
    EXPECT_EQ(bytes_of(player), (std::vector<int>{138, 1, 0}));
}

TEST(SchemaShapeTest, EnumerationsPrintByTheirDisplayNames) {
    using ::platform::proto::EnumDescriptor;
    // The argument picks the enumeration by its type; the descriptor then answers for its other
    // values too.
    const EnumDescriptor& result = Common::ProtoEnumDescriptor(Common::Result_Success);
    // The prefix goes, and a run of capitals keeps its first letter large: PVE becomes Pve.
    EXPECT_EQ(result.DisplayNameOf(Common::Result_AlreadyInPVE), "AlreadyInPve");
    EXPECT_EQ(result.DisplayNameOf(Common::Result_Unknow), "Unknow");
    EXPECT_EQ(result.DisplayNameOf(Common::Result_TokenInvalid), "TokenInvalid");
    // A number without a name prints as digits.
    EXPECT_EQ(result.DisplayNameOf(50), "50");
    EXPECT_EQ(Common::ProtoEnumDescriptor(Common::BattleCamp_Camp_1).DisplayNameOf(Common::BattleCamp_Camp_1),
              "Camp1");
    // The capital of Times belongs to the same run as PVE, so it turns small as well.
    EXPECT_EQ(Common::ProtoEnumDescriptor(Common::RewardVideoPlace_PVETimes)
                  .DisplayNameOf(Common::RewardVideoPlace_PVETimes),
              "Pvetimes");
    const EnumDescriptor& path_type =
        Battle::ProtoEnumDescriptor(Battle::BattleLinkPathGroup::Types::Type::P1_To_P2);
    EXPECT_EQ(path_type.DisplayNameOf(Battle::BattleLinkPathGroup::Types::P1_To_P2), "P1ToP2");
    EXPECT_EQ(Robot::ProtoEnumDescriptor(Robot::RobotLevel_Simple).DisplayNameOf(Robot::RobotLevel_Simple),
              "Simple");
}

TEST(SchemaShapeTest, UnnamedEnumerationNumbersStayThroughParseCopyAndWrite) {
    Common::S2C_ServerError error;
    // Picks a number without a name, as a newer sender could, which must come through unchanged
    // and not fall back to a default.
    error.Result = static_cast<Common::Result>(50);
    const auto back = Common::S2C_ServerError::Parser().ParseFrom(error.SerializeToString());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Result, 50);
    EXPECT_EQ(back->Clone()->SerializeToString(), error.SerializeToString());
    EXPECT_EQ(back->ToString(), "{ \"result\": 50 }");
    Common::S2C_ServerError known;
    known.Result = Common::Result_Unknow;
    // The text form uses the declared name with its prefix, not the display name.
    EXPECT_EQ(known.ToString(), "{ \"result\": \"Result_Unknow\" }");
}

}  // namespace
}  // namespace DIDadezazev
