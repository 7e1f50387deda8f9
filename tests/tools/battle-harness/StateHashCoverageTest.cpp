/*
 * Checks that the state hash notices each kind of change a battle state can undergo. The suite
 * replays a stored battle to its middle once and keeps that state for all parameters. Each test
 * copies the state, applies one change from the table to the copy and expects another hash. The
 * table covers numbers, flags, presence, order, length, unknown fields and the random positions.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/context/BattleContext.h"
#include "tests/tools/battle-harness/BattleHarnessSupport.h"
#include "tools/battle-harness/harness/BattleHarness.h"

// Every kind of state the hash must see: each change below, made to a copy of a running battle,
// must change the hash of that copy.
namespace DIDadezazev::BattleHarness {
namespace {

using test_support::FixturePath;
using test_support::ShippedWorld;
using Context = Battle::BattleContext;

// The first unit of the first group that has `count` units or more.
Battle::BattleClassifyGroup& group_with(Context& context, std::size_t count) {
    // Throws when no group fits, as a returned reference cannot be empty; GoogleTest reports the
    // exception as a failure of that one test.
    for (const auto& group : context.Battle->ClassifyGroupList)
        if (group->UnitList.size() >= count) return *group;
    throw std::runtime_error("no group with enough units");
}
Battle::BattleUnit& a_unit(Context& context) {
    return *group_with(context, 1).UnitList[0];
}

// Moves the map's first entry to its end: the same entries in another insertion order.
template <class Map>
void rotate(Map& map) {
    // With a single entry the order would stay the same and the hash rightly would not change.
    ASSERT_GE(map.size(), 2u);
    // A copy of the entry and not a reference, because Remove takes the entry out before Set puts
    // it back.
    auto first = *map.begin();
    map.Remove(first.first);
    map.Set(first.first, first.second);
}

struct Change {
    const char* what;
    std::function<void(Context&)> apply;
};
// GoogleTest finds this function by the argument's type and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

// Each entry makes one kind of change, so a failing test names what the hash overlooks. Several
// use values that carry nothing themselves, such as an unknown field holding 0 or an empty text:
// their presence alone must count.
const Change kChanges[] = {
    {"a scalar deep inside a unit",
     [](Context& c) { a_unit(c).ColliderInfo->Collider->Rect->Position->X += 1; }},
    {"an enumeration",
     [](Context& c) {
         // Taken by reference so that the assignment reaches the unit; adding 1 gives an integer,
         // hence the cast back.
         auto& status = a_unit(c).Movement->Status;
         status = static_cast<Battle::BattleMovementStatus>(status + 1);
     }},
    {"a flag", [](Context& c) { c.Battle->PlayerList[1]->Invincibility ^= true; }},
    // Numbers of 32 bits share a word two by two: the high half and the low half.
    {"a 32-bit number beside the header", [](Context& c) { c.Battle->PlayerList[0]->Energy += 1; }},
    {"a 32-bit number in a low half", [](Context& c) { c.Battle->PlayerList[0]->TotalEarnEnergy += 1; }},
    {"a number beside a length", [](Context& c) { c.Battle->PlayerList[0]->UseCardCount += 1; }},
    {"an empty map given an entry",
     [](Context& c) {
         // The map has to start empty, and the new entry's value is 0, so the hash must see that
         // there is an entry and not only add up values.
         auto& unit = a_unit(c);
         ASSERT_TRUE(unit.Property && unit.Property->Defence);
         auto& modifiers = unit.Property->Defence->BaseFixedDict;
         ASSERT_TRUE(modifiers.empty());
         modifiers.Set(1, 0);
     }},
    {"the order of two list elements",
     [](Context& c) { std::swap(group_with(c, 2).UnitList[0], group_with(c, 2).UnitList[1]); }},
    {"a list one longer",
     [](Context& c) {
         // The new card is a clone of the first, so the list gets longer without any new kind of
         // content. The player must hold at least one card.
         auto& cards = c.Battle->PlayerList[0]->CurrentCardList;
         cards.Add(cards[0]->Clone());
     }},
    {"the insertion order of a map", [](Context& c) { rotate(c.Battle->BattleMap->LinkPathGroupDict); }},
    {"a map value",
     [](Context& c) { c.Battle->BattleMap->LinkPathGroupDict.begin()->second->LinkPathDict.Clear(); }},
    {"an absent sub-record made present and empty",
     [](Context& c) {
         // The record must be absent at first; the new one is left with its defaults, so only its
         // presence differs.
         auto& unit = a_unit(c);
         ASSERT_FALSE(unit.KillerUnit);
         unit.KillerUnit = std::make_shared<Battle::BattleUnitTarget>();
     }},
    {"a present sub-record removed", [](Context& c) { a_unit(c).Movement = nullptr; }},
    {"a text", [](Context& c) { c.Battle->PlayerList[0]->InfoData->Nickname += "x"; }},
    {"an unknown field on the battle", [](Context& c) { c.Battle->MutableUnknownFields().AddVarint(99, 0); }},
    {"an unknown field deep inside a unit",
     [](Context& c) { a_unit(c).ColliderInfo->Collider->MutableUnknownFields().AddLengthDelimited(99, ""); }},
    {"the frame counter", [](Context& c) { c.GameRecord->FrameCount += 1; }},
    {"the random position", [](Context& c) { c.BattleRandom.Next(0, 10); }},
    {"the chest random position",
     [](Context& c) {
         // Created when absent, so that there is a counter to raise in either case.
         auto& data = c.GameRecord->DropTreatureChestRandomData;
         if (!data) data = std::make_shared<Protocol::RandomData>();
         data->Times += 1;
     }},
};

class StateHashCoverageTest : public testing::TestWithParam<Change> {
protected:
    // Runs once for the suite, so the replay is not repeated for each change. The harness is
    // static because the tests go on using it through the pointer.
    static void SetUpTestSuite() {
        static const BattleHarness harness(ShippedWorld());
        BattleFixture fixture;
        std::string error;
        ASSERT_TRUE(BattleFixture::TryRead(FixturePath("pvp_level1.txt"), fixture, error)) << error;
        // Far enough in that both camps have units on the field.
        _harness = &harness;
        _state = harness.ReplayTo(fixture, static_cast<std::int32_t>(fixture.Hashes.size()) / 2, error);
        ASSERT_TRUE(_state) << error;
    }
    // Frees the battle when the suite ends and not during the destruction of statics at program
    // exit.
    static void TearDownTestSuite() { _state.reset(); }

    static inline const BattleHarness* _harness = nullptr;
    static inline BattleHarness::ContextPtr _state;
};

TEST_P(StateHashCoverageTest, ChangesTheHash) {
    // A setup that failed may have left no state, and the next lines would then follow a null
    // pointer.
    ASSERT_TRUE(_state);
    BattleStateHasher hasher;
    const std::uint64_t base = hasher.Hash(*_state);
    // The change goes to a copy, so the shared state stays as it was for the next parameter.
    const auto copy = _harness->CopyThroughWire(*_state);
    // If the copy already hashed differently, the last check would pass without the change having
    // any effect.
    ASSERT_EQ(hasher.Hash(*copy), base) << "a copy through the wire hashes alike";
    GetParam().apply(*copy);
    EXPECT_NE(hasher.Hash(*copy), base) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Changes, StateHashCoverageTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique. "a flag" becomes "aflag", so two
                             // descriptions must not differ in spaces or punctuation alone.
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char may hold.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
}  // namespace DIDadezazev::BattleHarness
