/*
 * Checks that map templates export to the BattleMap rows the simulation reads, and that path
 * lengths, slot names and progress bars come out right. A JSON template, shipped or written
 * inline, is instantiated into a fresh world, the component is fetched from it, and its result is
 * compared with the shipped config or with numbers worked out by hand. Template positions are
 * floats in scene units, while exported ones are raw Fix64 values in map units, 100 to the scene
 * unit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle_client/map/BattleMapComponents.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/templates/Template.h"
#include "platform/fix64/Fix64.h"
#include "tests/battle_client/support/BattleClientFixture.h"
#include "tests/support/BuildPaths.h"

namespace tarvane_battle_client_test {
namespace {

using platform::fix64::Fix64;

// Component types are registered before the template is parsed, since the JSON names them by
// string. The returned object lives in world, so the caller has to keep that alive. A parse error
// is reported without ending the test.
GameObject& instantiate(platform::engine::World& world, const std::string& json) {
    RegisterBattleClientComponents();
    platform::engine::Template parsed;
    std::string error;
    EXPECT_TRUE(platform::engine::Template::TryParse(json, parsed, error)) << error;
    return parsed.Instantiate(world, nullptr);
}

// A path that can't be opened yields an empty string, with no error raised here.
std::string read_asset(const std::string& path) {
    std::ifstream file(tarvane_test_support::SourceDir() + "/assets/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The pick areas under "guide_sign": one over every tower, producer and base slot of camp 1 (the
// side the local player sees at the bottom), at the slot's place.
void expect_a_sign_over_every_own_slot(GameObject& map, const Battle::BattleMap& row,
                                       const std::string& path) {
    // The check goes both ways: the loop over the signs shows that each has a slot at its place,
    // and the loop over the row shows that no slot lacks a sign. A failed ASSERT leaves this
    // function only, so the caller goes on to the next map.
    Transform* signs = map.transform().Find("guide_sign");
    ASSERT_NE(signs, nullptr) << path;
    std::set<std::pair<std::int32_t, std::int32_t>> signed_slots;
    for (Transform* child : signs->Children()) {
        const auto* sign = child->gameObject().GetComponent<BattleDeployGuideSignComponent>();
        ASSERT_NE(sign, nullptr) << path << " " << child->gameObject().Name();
        std::shared_ptr<Battle::BattleFixedLocation> slot;
        // The lookup is given a shared pointer, so it works on a copy of the row.
        ASSERT_TRUE(Battle::BattleExtension::FindFixedLocation(std::make_shared<Battle::BattleMap>(row),
                                                               Common::BattleCamp_Camp_1,
                                                               sign->BattleFixedLocationType, sign->ID, slot))
            << path << " " << child->gameObject().Name();
        // Scene units become map units by the factor 100 and are compared as raw fixed-point
        // numbers: a sign at x = 1.25 needs a slot at Fix64(125).
        EXPECT_EQ(Fix64(child->Position().x * 100.0f).Raw(), slot->Position->X) << path;
        EXPECT_EQ(Fix64(child->Position().y * 100.0f).Raw(), slot->Position->Y) << path;
        // Slots are stored by type and then by id, so only the pair identifies one.
        signed_slots.emplace(static_cast<std::int32_t>(sign->BattleFixedLocationType), sign->ID);
    }
    const auto camp = row.FixedLocationCampGroupDict.At(static_cast<std::int32_t>(Common::BattleCamp_Camp_1));
    for (const auto& [type, group] : camp->FixedLocationGroupDict) {
        // Deploy slots don't need a sign.
        if (type == static_cast<std::int32_t>(Battle::BattleFixedLocationType_Deploy)) continue;
        for (const auto& [id, location] : group->FixedLocationDict)
            EXPECT_TRUE(signed_slots.count({type, id})) << path << " slot " << type << "/" << id;
    }
}

// Every shipped map template exports exactly the BattleMap row the simulation reads.
TEST(BattleMapExport, ShippedTemplatesGiveTheShippedRows) {
    const auto& source = *Shipped().Config();
    const auto rows = source.ConfigList<Battle::BattleMap>();
    // With an empty table the loop would check nothing and still pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // One world per map keeps the objects of the previous map out of the next check.
        platform::engine::World world;
        const std::string path = "Prefab/Tarvane/BattleMap/BattleMap_" + std::to_string(row->Id) + ".json";
        GameObject& map = instantiate(world, read_asset(path));
        auto* component = map.GetComponent<BattleMapComponent>();
        ASSERT_NE(component, nullptr) << path;
        const auto exported = component->Convert();
        EXPECT_TRUE(exported->Equals(*row)) << path;
        expect_a_sign_over_every_own_slot(map, *row, path);
    }
}

TEST(BattleMapExport, PositionsAreMapUnitsFromWorldSlotsAndLocalPoints) {
    platform::engine::World world;
    // The offsets tell the two position rules apart: the parent of the paths is moved by 10, which
    // must not show in the points, while the camp is moved by 1, which must show in its slots.
    GameObject& map = instantiate(world, R"({
      "Name": "M", "Components": [{"Type": "BattleMapComponent", "BattleMapID": 9}],
      "Children": [
        {"Name": "paths", "Position": [10, 10, 0], "Children": [
          {"Name": "a", "Components": [{"Type": "BattleLinkPathComponent", "LinkPathID": 1, "LinkPathType": "P1_To_P2"}],
           "Children": [{"Name": "p", "Position": [0.5, 2, 0]}]},
          {"Name": "b", "Components": [{"Type": "BattleLinkPathComponent", "LinkPathID": 2, "LinkPathType": "P1_To_P2"}],
           "Children": [{"Name": "p"}]},
          {"Name": "off", "Active": false,
           "Components": [{"Type": "BattleLinkPathComponent", "LinkPathID": 3, "LinkPathType": "P2_To_P1"}]}]},
        {"Name": "camp", "Position": [1, 0, 0],
         "Components": [{"Type": "BattleFixedLocationCampGroupComponent", "BattleCamp": "Camp_1"}],
         "Children": [
          {"Name": "towers", "Components": [{"Type": "BattleFixedLocationGroupComponent", "BattleFixedLocationType": "Tower"}],
           "Children": [{"Name": "3", "Position": [0.25, -3.5, 0]}, {"Name": "1"}, {"Name": "oops"}, {"Name": "4"},
                        {"Name": "2"}]},
          {"Name": "sleeping", "Active": false,
           "Components": [{"Type": "BattleFixedLocationGroupComponent", "BattleFixedLocationType": "Base"}]}]},
        {"Name": "camp2", "Active": false,
         "Components": [{"Type": "BattleFixedLocationCampGroupComponent", "BattleCamp": "Camp_2"}]}
      ]})");
    const auto exported = map.GetComponent<BattleMapComponent>()->Convert();
    EXPECT_EQ(exported->Id, 9);
    // The template doesn't set this distance, so the value comes from a default.
    EXPECT_EQ(exported->LinkPathArrivedDistance, 8);
    EXPECT_EQ(exported->MapBlockGroup, nullptr);
    ASSERT_EQ(exported->LinkPathGroupDict.Count(), 1);  // the inactive path is left out
    const auto group = exported->LinkPathGroupDict.At(1);
    // Paths "a" and "b" have the same type and so share one group, each under its own id.
    ASSERT_EQ(group->LinkPathDict.Count(), 2);
    const auto& point = group->LinkPathDict.At(1)->PositionList[0];
    // Points are local to their path: 0.5 * 100 = 50 and 2 * 100 = 200, without the parent's 10.
    EXPECT_EQ(point->X, Fix64(50).Raw());
    EXPECT_EQ(point->Y, Fix64(200).Raw());

    // Camp_2 is inactive and left out, unlike the inactive group inside the active camp.
    ASSERT_EQ(exported->FixedLocationCampGroupDict.Count(), 1);
    const auto camp = exported->FixedLocationCampGroupDict.At(1);
    EXPECT_EQ(camp->FixedLocationGroupDict.Count(), 2);  // an inactive group below an active camp is kept
    const auto towers =
        camp->FixedLocationGroupDict.At(static_cast<std::int32_t>(Battle::BattleFixedLocationType_Tower));
    // "oops" is not a location id: logged and skipped, the rest keeps its order.
    EXPECT_EQ(std::vector<std::int32_t>(towers->LoopCounter->ValueList.begin(),
                                        towers->LoopCounter->ValueList.end()),
              (std::vector<std::int32_t>{3, 1, 4, 2}));
    // Here 4 is both the number of accepted names and the highest id.
    EXPECT_EQ(towers->LoopCounter->Max, 4);
    const auto slot = towers->FixedLocationDict.At(3);
    // Slots use the world position: camp 1 + slot 0.25 = 1.25 gives 125, and 0 - 3.5 gives -350.
    EXPECT_EQ(slot->Position->X, Fix64(125).Raw());
    EXPECT_EQ(slot->Position->Y, Fix64(-350).Raw());
}

TEST(BattleMapExport, PathLengthAndSlotNames) {
    platform::engine::World world;
    GameObject& path =
        instantiate(world, R"({"Name": "p", "Components": [{"Type": "BattleLinkPathComponent"}],
      "Children": [{"Name": "a"}, {"Name": "b", "Position": [3, 4, 0]}, {"Name": "c", "Position": [3, 14, 0]}]})");
    // From (0, 0) to (3, 4) is 5 and on to (3, 14) is 10; these 15 scene units make 1500 map
    // units.
    EXPECT_EQ(path.GetComponent<BattleLinkPathComponent>()->CalculateTotalDistance(), Fix64(1500));
    std::int32_t id = 0;
    EXPECT_TRUE(TryParseSlotName("12", id));
    EXPECT_EQ(id, 12);
    // A slot name must be a positive whole number and nothing else: no sign, letter or leading
    // blank.
    for (const char* bad : {"", "0", "-1", "1a", "a1", " 1"})
        EXPECT_FALSE(TryParseSlotName(bad, id)) << bad;
}

TEST(BattleMapProgress, ImagesFillOneAfterAnother) {
    platform::engine::World world;
    // The image widths act as weights, 30 for "a" and 10 for "b", 40 in all. "skip" has no Image,
    // so its 50 doesn't count.
    GameObject& bar = instantiate(world, R"({"Name": "bar", "Rect": {}, "Children": [
      {"Name": "time", "Rect": {}, "Children": [
        {"Name": "a", "Rect": {"SizeDelta": [30, 5]}, "Components": [{"Type": "Image"}]},
        {"Name": "skip", "Rect": {"SizeDelta": [50, 5]}},
        {"Name": "b", "Rect": {"SizeDelta": [10, 5]}, "Components": [{"Type": "Image"}]}]},
      {"Name": "count", "Rect": {}}]})");
    auto& progress = bar.AddComponent<BattleProducerProgressComponent>();
    progress.ProduceTime = bar.transform().Find("time");
    progress.ProduceCount = bar.transform().Find("count");
    progress.Init();
    auto* a = bar.transform().Find("time/a")->gameObject().GetComponent<platform::engine::Image>();
    auto* b = bar.transform().Find("time/b")->gameObject().GetComponent<platform::engine::Image>();
    progress.RefreshPercent(0.5f, 0.0f);
    // Half of 40 is 20, which fills 20 / 30 of "a" and leaves nothing for "b".
    EXPECT_NEAR(a->FillAmount(), 0.6667f, 1e-3f);
    EXPECT_NEAR(b->FillAmount(), 0.0f, 1e-6f);
    progress.RefreshPercent(0.9f, 0.0f);
    // 0.9 of 40 is 36: "a" takes its 30, and the remaining 6 fill 6 / 10 of "b".
    EXPECT_NEAR(a->FillAmount(), 1.0f, 1e-6f);
    EXPECT_NEAR(b->FillAmount(), 0.6f, 1e-4f);
}

}  // namespace
}  // namespace tarvane_battle_client_test
