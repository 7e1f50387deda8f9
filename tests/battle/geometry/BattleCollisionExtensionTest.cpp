/*
 * Pins down the fixed-point vector and collider arithmetic by comparing raw 64-bit results, so a
 * change in the last bit fails a test. Small builders turn raw numbers or floats into vectors and
 * colliders, and tables of cases run them through movement, length, distance and overlap
 * functions. Distance serves as the reference for the faster WithinDistance. Distance and Check
 * follow different rules about argument order and touching shapes, so expectations for one cannot
 * be carried over to the other. The fallbacks for unknown types and absent rectangles are checked
 * together with their log lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/geometry/BattleCollisionExtension.h"
#include "tests/support/LogCapture.h"

// Expected raw values come from scripts/battle_geometry_cases.py (plain integer arithmetic).

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;
using Ext = BattleCollisionExtension;

// The value 1 in raw form: the low 32 bits hold the fraction, so 3 * kOne / 2 is 1.5.
constexpr int64_t kOne = int64_t{1} << 32;

struct Raw2 {
    int64_t x;
    int64_t y;
};

// Takes raw values as they are, while vec_ptr converts from floats; passing a plain 3 here means
// three of the smallest steps, not 3.0.
BattleVector2 vec(Raw2 raw) {
    BattleVector2 v;
    v.X = raw.x;
    v.Y = raw.y;
    return v;
}

std::shared_ptr<BattleVector2> vec_ptr(float x, float y) {
    auto v = std::make_shared<BattleVector2>();
    v->X = Fix64(x).Raw();
    v->Y = Fix64(y).Raw();
    return v;
}

// Position is the centre of the shape, not a corner: position (2,2) with size (4,4) spans (0,0) to
// (4,4).
BattleCollider collider(BattleColliderType type, float x, float y, float sx, float sy) {
    BattleCollider c;
    c.Type = type;
    c.Rect = std::make_shared<BattleRect>();
    c.Rect->Position = vec_ptr(x, y);
    c.Rect->Size = vec_ptr(sx, sy);
    return c;
}

// A circle keeps its radius, not its diameter, in Size.X; Size.Y is left at 0.
BattleCollider circle(float x, float y, float radius) {
    return collider(BattleColliderType::BattleColliderType_Circle, x, y, radius, 0);
}

BattleCollider rect(float x, float y, float width, float height) {
    return collider(BattleColliderType::BattleColliderType_Rect, x, y, width, height);
}

// The assertion leaves only this helper when the pointer is null. It prevents the dereferences
// below, but the calling test goes on.
void expect_vec(const std::shared_ptr<BattleVector2>& actual, Raw2 expected) {
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->X, expected.x);
    EXPECT_EQ(actual->Y, expected.y);
}

// All members are raw values, including the distance limit max.
struct MoveCase {
    Raw2 from;
    Raw2 to;
    int64_t max;
    Raw2 expected;
};

// (0,0)->(3,4) by 2.5, 5 (exactly in reach), 100, 0, -1; (1,1)->(2,3) by 1; a fractional pair by 3;
// coinciding points with a negative distance.
const MoveCase kMoveTowardsCases[] = {
    {{0, 0}, {12884901888, 17179869184}, 10737418240, {6442450942, 8589934590}},
    {{0, 0}, {12884901888, 17179869184}, 21474836480, {12884901888, 17179869184}},
    {{0, 0}, {12884901888, 17179869184}, 429496729600, {12884901888, 17179869184}},
    {{0, 0}, {12884901888, 17179869184}, 0, {0, 0}},
    {{0, 0}, {12884901888, 17179869184}, -4294967296, {-2576980377, -3435973836}},
    {{4294967296, 4294967296}, {8589934592, 12884901888}, 4294967296, {6215735063, 8136502830}},
    {{-31138512896, 15032385536}, {42949672960, -89120571392}, 12884901888, {-23669808317, 4532902286}},
    {{21474836480, 21474836480}, {21474836480, 21474836480}, -8589934592, {21474836480, 21474836480}},
};

// The inputs match the table above, but the results are offsets from the start, not positions. For
// (1,1) to (2,3) by 1, adding the raw start 4294967296 to the offset 1920767767 gives 6215735063,
// the X of the table above.
const MoveCase kMoveTowardsDeltaCases[] = {
    {{0, 0}, {12884901888, 17179869184}, 10737418240, {6442450942, 8589934590}},
    {{0, 0}, {12884901888, 17179869184}, 21474836480, {12884901888, 17179869184}},
    {{0, 0}, {12884901888, 17179869184}, 429496729600, {12884901888, 17179869184}},
    {{0, 0}, {12884901888, 17179869184}, 0, {0, 0}},
    {{0, 0}, {12884901888, 17179869184}, -4294967296, {-2576980377, -3435973836}},
    {{4294967296, 4294967296}, {8589934592, 12884901888}, 4294967296, {1920767767, 3841535534}},
    {{-31138512896, 15032385536}, {42949672960, -89120571392}, 12884901888, {7468704579, -10499483250}},
    {{21474836480, 21474836480}, {21474836480, 21474836480}, -8589934592, {0, 0}},
};

// The expected values include the rounding of the unit direction. From (0,0) towards (3,4) by 2.5,
// X is 2.5 x 2576980377 cut to 6442450942, two steps short of an exact 1.5. A negative limit moves
// away from the target.
TEST(BattleCollisionExtensionTest, MoveTowardsTable) {
    for (const MoveCase& c : kMoveTowardsCases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " max " << c.max);
        expect_vec(Ext::MoveTowards(vec(c.from), vec(c.to), Fix64::FromRaw(c.max)), c.expected);
    }
}

TEST(BattleCollisionExtensionTest, MoveTowardsDeltaTable) {
    for (const MoveCase& c : kMoveTowardsDeltaCases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << " max " << c.max);
        expect_vec(Ext::MoveTowardsDelta(vec(c.from), vec(c.to), Fix64::FromRaw(c.max)), c.expected);
    }
}

// Once the target is in reach the result must be the target itself, not direction times length: 5
// x 2576980377 is 12884901885, three steps short of the raw value of 3.
TEST(BattleCollisionExtensionTest, StepInReachLandsExactlyOnTargetAndNeverOvershoots) {
    const BattleVector2 from = vec({-31138512896, 15032385536});
    const BattleVector2 to = vec({42949672960, -89120571392});
    const Fix64 far = Fix64(1000);
    expect_vec(Ext::Add(from, *Ext::MoveTowardsDelta(from, to, far)), {to.X, to.Y});
    expect_vec(Ext::MoveTowards(from, to, far), {to.X, to.Y});

    // Walking in short steps stops on the target and stays there.
    auto position = std::make_shared<BattleVector2>(from);
    // The distance is about 29.8, so the fifth step of 7 arrives; the other 95 check that a
    // position on the target no longer moves.
    for (int step = 0; step < 100; ++step)
        position = Ext::MoveTowards(*position, to, Fix64(7));
    expect_vec(position, {to.X, to.Y});
}

TEST(BattleCollisionExtensionTest, VectorOperationsLeaveInputsUnchanged) {
    const BattleVector2 a = vec({3 * kOne, 4 * kOne});
    const BattleVector2 b = vec({-2 * kOne, kOne / 2});
    expect_vec(Ext::Add(a, b), {kOne, 4 * kOne + kOne / 2});
    expect_vec(Ext::Sub(a, b), {5 * kOne, 3 * kOne + kOne / 2});
    expect_vec(Ext::Scale(a, Fix64::FromRaw(-kOne / 4)), {-3 * kOne / 4, -kOne});
    EXPECT_EQ(Ext::Dot(a, b).Raw(), -4 * kOne);
    // The results above came back as new vectors; these two checks show that the operands kept
    // their values.
    EXPECT_EQ(a.X, 3 * kOne);
    EXPECT_EQ(b.Y, kOne / 2);
}

TEST(BattleCollisionExtensionTest, AddSaturatesAtTheRangeEnds) {
    // Wrapping addition would turn the two sums into -12 and 10, so each component must be clamped
    // at its own end of the range.
    const BattleVector2 big = vec({INT64_MAX - 5, INT64_MIN + 5});
    expect_vec(Ext::Add(big, big), {INT64_MAX, INT64_MIN});
}

// Normalized components are cut to whole raw steps: 0.6 is 2576980377.6 steps and comes out as
// 2576980377. In the last row 42949 squared is 1844616601, less than 2^32, so the product has no
// raw step left and the length is 0. Normalize must then return zero and not divide.
TEST(BattleCollisionExtensionTest, LengthAndNormalizeTable) {
    struct Case {
        Raw2 v;
        int64_t length;
        Raw2 normalized;
    };
    const Case cases[] = {
        {{12884901888, 17179869184}, 21474836480, {2576980377, 3435973836}},
        {{4294967296, 8589934592}, 9603838834, {1920767767, 3841535534}},
        {{-31138512896, 15032385536}, 34577154311, {-3867839826, 1867233019}},
        {{0, 0}, 0, {0, 0}},
        // The square underflows to zero: no length, and no direction.
        {{42949, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
        EXPECT_EQ(Ext::Length(vec(c.v)).Raw(), c.length);
        expect_vec(Ext::Normalize(vec(c.v)), c.normalized);
    }
}

TEST(BattleCollisionExtensionTest, SetWritesIntoTheGivenVector) {
    struct Case {
        // A plain function pointer is enough since the lambdas capture nothing; each one selects a
        // different overload of Set or different inputs.
        std::shared_ptr<BattleVector2> (*set)(const std::shared_ptr<BattleVector2>&);
        Raw2 expected;
    };
    const Case cases[] = {
        {[](const std::shared_ptr<BattleVector2>& v) {
             // The Fix64 overload stores the raw values unchanged, while the int32_t overload
             // below scales whole numbers: 100 becomes 100 x 2^32.
             return Ext::Set(v, Fix64::FromRaw(7), Fix64::FromRaw(-9));
         },
         {7, -9}},
        {[](const std::shared_ptr<BattleVector2>& v) { return Ext::Set(v, int32_t{100}, int32_t{-50}); },
         {429496729600, -214748364800}},
        {[](const std::shared_ptr<BattleVector2>& v) { return Ext::Set(v, 2.75f, -0.3f); },
         {11811160064, -1288490240}},
        // Floats truncate toward zero: 1e-10 is below one step, -3e-10 is just past minus one step.
        {[](const std::shared_ptr<BattleVector2>& v) { return Ext::Set(v, 1e-10f, -3e-10f); }, {0, -1}},
    };
    for (const Case& c : cases) {
        auto v = std::make_shared<BattleVector2>();
        auto returned = c.set(v);
        // The same pointer must come back, not a copy, so that the caller's vector is the one
        // written.
        EXPECT_EQ(returned, v);
        expect_vec(v, c.expected);
    }
}

TEST(BattleCollisionExtensionTest, RectangleCorners) {
    BattleRect r;
    r.Position = vec_ptr(1, 1);
    r.Size = vec_ptr(3, 5);
    // The corners are the centre minus and plus half the size: 1 - 1.5 = -0.5 and 1 - 2.5 = -1.5
    // here, 2.5 and 3.5 for the maximum.
    expect_vec(Ext::MinPosition(r), {-kOne / 2, -3 * kOne / 2});
    expect_vec(Ext::MaxPosition(r), {5 * kOne / 2, 7 * kOne / 2});

    // Halving an odd raw size truncates toward zero.
    r.Position = std::make_shared<BattleVector2>();
    r.Size->X = 3;
    r.Size->Y = -3;
    // Raw 3 halves to 1 and raw -3 to -1. A negative size is not corrected, so on that axis the
    // minimum lies above the maximum.
    expect_vec(Ext::MinPosition(r), {-1, 1});
    expect_vec(Ext::MaxPosition(r), {1, -1});
}

TEST(BattleCollisionExtensionTest, ToStringValueWritesSingleFloats) {
    EXPECT_EQ(Ext::ToStringValue(vec({3 * kOne / 2, -kOne / 4})), "1.5,-0.25");
}

// Between circles the result is the centre distance minus both radii, negative when they overlap:
// 3 - 2 - 2 = -1. From a circle to a rectangle it runs from the circle's centre to the nearest
// edge and is 0 inside. A rectangle as source counts as a circle with its width as radius, 10 - 4
// - 1 = 5, so swapping the arguments can change the answer.
TEST(BattleCollisionExtensionTest, DistanceTable) {
    struct Case {
        const char* what;
        BattleCollider source;
        BattleCollider target;
        int64_t expected;
    };
    const BattleCollider square = rect(2, 2, 4, 4);  // spans (0,0) to (4,4)
    const Case cases[] = {
        {"touching circles", circle(0, 0, 1), circle(3, 0, 2), 0},
        {"overlapping circles", circle(0, 0, 2), circle(3, 0, 2), -kOne},
        {"diagonal circles", circle(0, 0, 1), circle(1, 1, 1), -2515933593},
        {"circle to rect ignores the circle's radius", circle(5, 0, 2), rect(0, 0, 4, 2), 3 * kOne},
        {"rect to circle uses the rect's width as a radius", rect(0, 0, 4, 100), circle(10, 0, 1), 5 * kOne},
        {"centre inside", circle(3, 3, 9), square, 0},
        {"centre on the border", circle(0, 2, 1), square, 0},
        {"below left corner", circle(-3, -4, 1), square, 5 * kOne},
        {"above right corner", circle(7, 8, 1), square, 5 * kOne},
        {"above left corner", circle(-3, 8, 1), square, 5 * kOne},
        {"below right corner", circle(7, -4, 1), square, 5 * kOne},
        {"left side", circle(-1, 2, 1), square, kOne},
        {"right side", circle(6.5f, 2, 1), square, 5 * kOne / 2},
        {"below", circle(2, -1.25f, 1), square, 5 * kOne / 4},
        {"above", circle(2, 7, 1), square, 3 * kOne},
        {"diagonal to a corner", circle(-1, -1, 1), square, 6074000999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ext::Distance(c.source, c.target).Raw(), c.expected);
    }
}

// The range test skips the root between far circles; it must answer exactly as Distance <= range,
// also right at its bound, for rectangles, negative radii and differences beyond its limit.
TEST(BattleCollisionExtensionTest, WithinDistanceAgreesWithDistance) {
    // The values sit just below, at and above one unit and 2^46, where an error in a shortcut or a
    // comparison would show.
    const int64_t offsets[] = {0,
                               1,
                               77,
                               kOne - 1,
                               kOne,
                               kOne + 1,
                               3 * kOne + 12345,
                               1000 * kOne,
                               (int64_t{1} << 46) - 1,
                               int64_t{1} << 46,
                               int64_t{1} << 50};
    const int64_t radii[] = {0, kOne / 2, 3 * kOne, -kOne, int64_t{1} << 47};
    int checked = 0;
    // Only the target changes shape; the source is a circle throughout.
    for (const BattleColliderType type :
         {BattleColliderType::BattleColliderType_Circle, BattleColliderType::BattleColliderType_Rect}) {
        for (const int64_t dx : offsets) {
            for (const int64_t dy : {int64_t{0}, kOne / 3, -dx}) {
                for (const int64_t rs : radii) {
                    for (const int64_t rt : {int64_t{0}, kOne, -kOne / 4}) {
                        BattleCollider source = circle(0, 0, 0);
                        // Both positions are moved by -5, so the result has to come from their
                        // difference and not from coordinates near the origin.
                        source.Rect->Position->X = -5 * kOne;
                        source.Rect->Size->X = rs;
                        BattleCollider target = circle(0, 0, 0);
                        target.Type = type;
                        target.Rect->Position->X = -5 * kOne + dx;
                        target.Rect->Position->Y = dy;
                        target.Rect->Size->X = rt;
                        target.Rect->Size->Y = rt;
                        const Fix64 distance = Ext::Distance(source, target);
                        // Each range is the true distance plus a shift. Shift 0 must still count
                        // as within, and -1, a single raw step less, must not.
                        for (const int64_t shift : {-2 * kOne, -kOne - 1, -kOne, -kOne / 2, int64_t{-1},
                                                    int64_t{0}, int64_t{1}, kOne, int64_t{1} << 40}) {
                            const Fix64 range = distance + Fix64::FromRaw(shift);
                            EXPECT_EQ(Ext::WithinDistance(source, target, range), distance <= range)
                                << "dx " << dx << " dy " << dy << " rs " << rs << " rt " << rt << " shift "
                                << shift;
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    // The loops make 2 x 11 x 3 x 5 x 3 x 9 = 8910 checks; this bound catches an edit that leaves
    // one of the lists almost empty.
    EXPECT_GT(checked, 1000);
}

// Touching counts differently by pair: two circles or two rectangles that only touch do not
// overlap, but a circle touching a rectangle does. For the corner case, the corner (2,1) is (3,4)
// away from the centre (5,5), which is exactly the radius 5; from (6,5) it is about 5.66 away and
// misses.
TEST(BattleCollisionExtensionTest, CheckTable) {
    struct Case {
        const char* what;
        BattleCollider a;
        BattleCollider b;
        bool overlap;
    };
    const BattleCollider bar = rect(0, 0, 4, 2);  // half width 2, half height 1
    const Case cases[] = {
        {"touching circles", circle(0, 0, 1), circle(3, 0, 2), false},
        {"overlapping circles", circle(0, 0, 1), circle(2.99f, 0, 2), true},
        {"rects sharing a vertical edge", rect(0, 0, 2, 2), rect(2, 0, 2, 2), false},
        {"rects sharing a horizontal edge above", rect(0, 0, 2, 2), rect(0, 2, 2, 2), false},
        {"rects sharing a horizontal edge below", rect(0, 0, 2, 2), rect(0, -2, 2, 2), false},
        {"overlapping rects", rect(0, 0, 2, 2), rect(1.5f, 1.5f, 2, 2), true},
        {"rect inside rect", rect(0, 0, 10, 10), rect(1, 1, 1, 1), true},
        {"circle touching the top side", bar, circle(1, 2, 1), true},
        {"circle just above the top side", bar, circle(1, 2.0001f, 1), false},
        {"circle touching the right side", bar, circle(3, 0.5f, 1), true},
        {"circle too far right", bar, circle(3.5f, 0, 1), false},
        {"circle touching a corner", bar, circle(5, 5, 5), true},
        {"circle near a corner but outside", bar, circle(6, 5, 5), false},
        {"circle centre inside", bar, circle(0.5f, -0.5f, 0.25f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ext::Check(c.a, c.b), c.overlap);
        // The pair's order does not matter for any of these shapes.
        EXPECT_EQ(Ext::Check(c.b, c.a), c.overlap);
    }
}

TEST(BattleCollisionExtensionTest, UnknownColliderTypesAreLoggedAndFallBack) {
    tarvane_test_support::LogCapture log;
    BattleCollider odd = circle(3, 4, 1);
    odd.Type = static_cast<BattleColliderType>(7);
    const BattleCollider origin = circle(0, 0, 1);

    // With an unknown type the distance falls back to that between the centres, 5, and neither
    // radius is subtracted.
    EXPECT_EQ(Ext::Distance(origin, odd).Raw(), 5 * kOne);
    // The point (3,4) lies well inside the rectangle, yet an unknown type never reports an
    // overlap.
    EXPECT_FALSE(Ext::Check(odd, rect(0, 0, 100, 100)));
    // Exactly one line per call is expected, in call order; known types appear by name and unknown
    // ones by number.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[E]> Distance error unknow collider type: Circle, 7",
                                        "[E]> CheckCollision error unknow collider type: 7, Rect"}));
}

TEST(BattleCollisionExtensionTest, CollidersWithoutRectCountAsZeroAndAreLogged) {
    tarvane_test_support::LogCapture log;
    BattleCollider empty;
    // The missing rectangle acts as a point at the origin with radius 0, so only the other
    // circle's radius is subtracted: 5 - 1 = 4.
    EXPECT_EQ(Ext::Distance(empty, circle(3, 4, 1)).Raw(), 4 * kOne);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(BattleCollisionExtensionTest, ConfiguredCircleSizeIsADiameter) {
    struct Case {
        BattleColliderType type;
        int32_t a;
        int32_t b;
        Raw2 size;
    };
    // Circle sizes are halved as integers before conversion, so 5 gives 2, not 2.5, and -5 gives
    // -2. Rectangle sizes are taken over whole.
    const Case cases[] = {
        {BattleColliderType::BattleColliderType_Circle, 60, 40, {30 * kOne, 20 * kOne}},
        {BattleColliderType::BattleColliderType_Circle, 5, 7, {2 * kOne, 3 * kOne}},
        {BattleColliderType::BattleColliderType_Circle, -5, 1, {-2 * kOne, 0}},
        {BattleColliderType::BattleColliderType_Rect, 5, 7, {5 * kOne, 7 * kOne}},
    };
    for (const Case& c : cases) {
        BattleCollider target;
        Ext::SetColliderSize(target, c.type, c.a, c.b);
        EXPECT_EQ(target.Type, c.type);
        // The collider starts without a rectangle, so SetColliderSize has to create one.
        ASSERT_TRUE(target.Rect);
        expect_vec(target.Rect->Size, c.size);
    }
}

}  // namespace
}  // namespace DIDadezazev::Battle
