/*
 * Answers the battle's geometric questions: sums and steps of vectors, gaps between colliders,
 * range tests and overlaps. Schema records are read into FixVector or Shape values, worked out in
 * Fix64 and, where a vector is the result, written to a new record. A Shape carries no type, so
 * callers decide from the collider's type whether its size means a radius or a width and height.
 * Check picks its test from both types, Distance from the target's alone. WithinDistance goes
 * through RangeTest, whose quick path must keep agreeing with Distance.
 */
#include "battle/geometry/BattleCollisionExtension.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;

using Point = FixVector;

Point point_of(const BattleVector2& vector) {
    return FixVector::Of(vector);
}
Point point_of(const std::shared_ptr<BattleVector2>& vector) {
    return FixVector::Of(vector);
}

std::shared_ptr<BattleVector2> record_of(const Point& point) {
    return point.ToRecord();
}

Fix64 length(const Point& p) {
    return p.Length();
}

// One rectangle or circle, read from a collider whose sub-records may be missing (treated as zero).
struct Shape {
    Point position;
    Point size;
    // Corners are meaningful for rectangles only: position (10, 0) and size (4, 2) give (8, -1)
    // and (12, 1). For a circle, size.x is already the radius and is not halved.
    Point min() const { return position - size * Fix64::Half; }
    Point max() const { return position + size * Fix64::Half; }
    Fix64 radius() const { return size.x; }
};

// A collider without a rect is logged and read as a zero-sized shape at the origin, so callers
// still get an answer.
Shape shape_of(const BattleCollider& collider) {
    if (!collider.Rect) {
        Logger::Error("BattleCollisionExtension: collider without rect");
        return {};
    }
    return {point_of(collider.Rect->Position), point_of(collider.Rect->Size)};
}

// Member names as the logs write them; an unnamed number as the number.
std::string type_name(BattleColliderType type) {
    switch (type) {
        case BattleColliderType::BattleColliderType_Circle:
            return "Circle";
        case BattleColliderType::BattleColliderType_Rect:
            return "Rect";
        default:
            return std::to_string(static_cast<int32_t>(type));
    }
}

bool is_circle(BattleColliderType type) {
    return type == BattleColliderType::BattleColliderType_Circle;
}
bool is_rect(BattleColliderType type) {
    return type == BattleColliderType::BattleColliderType_Rect;
}

// Sorts the point into one of nine regions around the rectangle. Beside a corner the distance
// needs a root; beside an edge it is a plain difference. For corners (0, 0) and (4, 2), the point
// (7, 6) is 5 from the corner (4, 2), and (7, 1) is 3 from the right edge.
Fix64 point_to_rect_distance(const Point& p, const Shape& rect) {
    const Point min = rect.min();
    const Point max = rect.max();
    if (p.x < min.x) {
        if (p.y < min.y) return length(p - min);
        if (p.y > max.y) return length(p - Point{min.x, max.y});
        return min.x - p.x;
    }
    if (p.x > max.x) {
        if (p.y < min.y) return length(p - Point{max.x, min.y});
        if (p.y > max.y) return length(p - max);
        return p.x - max.x;
    }
    if (p.y < min.y) return min.y - p.y;
    if (p.y > max.y) return p.y - max.y;
    // Inside or on the border the distance is zero, never negative.
    return Fix64::Zero;
}

bool circles_overlap(const Shape& a, const Shape& b) {
    // Strict comparison: radii 2 and 3 with centres 5 apart do not overlap.
    return length(a.position - b.position) < a.radius() + b.radius();
}

bool rects_overlap(const Shape& a, const Shape& b) {
    const Point min1 = a.min(), max1 = a.max();
    const Point min2 = b.min(), max2 = b.max();
    // Looks for an axis on which the two are apart. Equality counts as apart, so x spans 0 to 2
    // and 2 to 4 do not overlap.
    if (min1.x >= max2.x || min2.x >= max1.x || min1.y >= max2.y) return false;
    return min2.y < max1.y;
}

// Touching counts here, unlike the other two pairs.
bool rect_circle_overlap(const Shape& rect, const Shape& circle) {
    // Absolute differences fold the four quadrants into one, so a single corner is enough to test.
    const Fix64 dx = Fix64::Abs(rect.position.x - circle.position.x);
    const Fix64 dy = Fix64::Abs(rect.position.y - circle.position.y);
    const Fix64 hw = rect.size.x * Fix64::Half;
    const Fix64 hh = rect.size.y * Fix64::Half;
    const Fix64 r = circle.radius();
    if (dx > hw + r) return false;
    if (dy > hh + r) return false;
    // The circle is within reach on both axes by now, so a centre level with the rectangle on
    // either axis means contact.
    if (dx <= hw) return true;
    if (dy <= hh) return true;
    const Fix64 cx = dx - hw;
    const Fix64 cy = dy - hh;
    // Only the corner region is left, and squares are compared to avoid a root. A 4 by 2 rectangle
    // and a circle of radius 5 offset by (5, 5) leave cx 3 and cy 4; 25 <= 25 counts as a hit.
    return cx * cx + cy * cy <= r * r;
}

}  // namespace

// Writes raw fixed-point values into the given record, so everyone holding it sees the change. A
// null vector is returned as it is. The integer and float overloads convert and end up here.
std::shared_ptr<BattleVector2> BattleCollisionExtension::Set(const Vector& vector, Fix64 x, Fix64 y) {
    if (!vector) return vector;
    vector->X = x.Raw();
    vector->Y = y.Raw();
    return vector;
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Set(const Vector& vector, int32_t x, int32_t y) {
    return Set(vector, Fix64(x), Fix64(y));
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Set(const Vector& vector, float x, float y) {
    return Set(vector, Fix64(x), Fix64(y));
}

platform::fix64::Fix64 BattleCollisionExtension::GetX(const BattleVector2& vector) {
    return Fix64::FromRaw(vector.X);
}

platform::fix64::Fix64 BattleCollisionExtension::GetY(const BattleVector2& vector) {
    return Fix64::FromRaw(vector.Y);
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Add(const BattleVector2& a, const BattleVector2& b) {
    return record_of(point_of(a) + point_of(b));
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Sub(const BattleVector2& a, const BattleVector2& b) {
    return record_of(point_of(a) - point_of(b));
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Scale(const BattleVector2& vector, Fix64 factor) {
    return record_of(point_of(vector) * factor);
}

platform::fix64::Fix64 BattleCollisionExtension::Dot(const BattleVector2& a, const BattleVector2& b) {
    const Point p = point_of(a), q = point_of(b);
    return p.x * q.x + p.y * q.y;
}

platform::fix64::Fix64 BattleCollisionExtension::Length(const BattleVector2& vector) {
    return length(point_of(vector));
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::Normalize(const BattleVector2& vector) {
    return record_of(Normalize(point_of(vector)));
}

FixVector BattleCollisionExtension::Normalize(const FixVector& vector) {
    const Fix64 len = vector.Length();
    // Keeps the divisions below from dividing by zero.
    if (len <= Fix64::Zero) return {Fix64::Zero, Fix64::Zero};
    return {vector.x / len, vector.y / len};
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::MinPosition(const BattleRect& rect) {
    return record_of(Shape{point_of(rect.Position), point_of(rect.Size)}.min());
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::MaxPosition(const BattleRect& rect) {
    return record_of(Shape{point_of(rect.Position), point_of(rect.Size)}.max());
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::MoveTowards(const BattleVector2& from,
                                                                     const BattleVector2& to,
                                                                     Fix64 max_distance) {
    const Point start = point_of(from);
    const Point d = point_of(to) - start;
    const Fix64 sq = d.SquareLength();
    // The zero test comes first because the division below needs a length above zero. The sign
    // test matters because squaring hides the sign: without it a distance of -5 toward a point 5
    // away would land on the target instead of stepping back.
    if (sq == Fix64::Zero || (max_distance >= Fix64::Zero && sq <= max_distance * max_distance))
        return record_of(point_of(to));
    const Fix64 len = Fix64::Sqrt(sq);
    // From (0, 0) toward (3, 4) with a distance of 2.5 the length is 5 and the result (1.5, 2).
    // Dividing before multiplying is part of the result's exact bits, so MoveTowardsDelta uses the
    // same order; change both together.
    return record_of({start.x + (d.x / len) * max_distance, start.y + (d.y / len) * max_distance});
}

std::shared_ptr<BattleVector2> BattleCollisionExtension::MoveTowardsDelta(const BattleVector2& from,
                                                                          const BattleVector2& to,
                                                                          Fix64 max_distance) {
    return record_of(MoveTowardsDelta(point_of(from), point_of(to), max_distance));
}

FixVector BattleCollisionExtension::MoveTowardsDelta(const FixVector& from, const FixVector& to,
                                                     Fix64 max_distance) {
    const Point d = to - from;
    const Fix64 sq = d.SquareLength();
    // Returns the difference itself when the target is in reach, so adding it to the start arrives
    // exactly, with no rounding from the division.
    if (sq == Fix64::Zero || (max_distance >= Fix64::Zero && sq <= max_distance * max_distance)) return d;
    const Fix64 len = Fix64::Sqrt(sq);
    return {(d.x / len) * max_distance, (d.y / len) * max_distance};
}

std::string BattleCollisionExtension::ToStringValue(const BattleVector2& vector) {
    return platform::text::Format("{0},{1}", GetX(vector).ToFloat(), GetY(vector).ToFloat());
}

platform::fix64::Fix64 BattleCollisionExtension::Distance(const BattleCollider& source,
                                                          const BattleCollider& target) {
    const Shape from = shape_of(source);
    const Shape to = shape_of(target);
    if (is_rect(target.Type)) return point_to_rect_distance(from.position, to);
    // Centres 10 apart with radii 2 and 3 give 5; centres 4 apart give -1.
    if (is_circle(target.Type)) return length(to.position - from.position) - from.radius() - to.radius();
    Logger::Error(platform::text::Format("Distance error unknow collider type: {0}, {1}",
                                         type_name(source.Type), type_name(target.Type)));
    // An unknown target type is logged and falls back to the distance between centres, ignoring
    // both sizes.
    return length(from.position - to.position);
}

bool BattleCollisionExtension::WithinDistance(const BattleCollider& source, const BattleCollider& target,
                                              Fix64 range) {
    // The test object keeps a reference to the source, which is fine here as it lives only for
    // this expression.
    return RangeTest(source, range).Within(target);
}

// A missing centre or size reads as zero, as in shape_of.
BattleCollisionExtension::RangeTest::RangeTest(const BattleCollider& source, Fix64 range)
    : _source(source), _range(range), _has_rect(source.Rect != nullptr) {
    // Centre and radius stay unset without a rect. Within checks _has_rect first and takes the
    // general path, so they are not used then.
    if (!_has_rect) return;
    _centre = point_of(source.Rect->Position);
    _radius = source.Rect->Size ? Fix64::FromRaw(source.Rect->Size->X) : Fix64::Zero;
    // The source's half of the bound check is done once here; Within adds the target's half for
    // each call.
    _radius_bounded = bounded(_radius.Raw());
}

// Within is Distance(source, target) <= range, the same answer with less work: between circles
// far apart the root is not taken. With both centre differences below 2^14 and both radii below
// 2^14 no step of Distance saturates, and its root is at least the larger difference less one
// (each truncated square loses less than one step, which the floor of the root turns into at most
// one unit); so a gap whose lower bound is already beyond the range is beyond it.
bool BattleCollisionExtension::RangeTest::within_other(const BattleCollider& target) const {
    // Covers targets that are not circles and colliders without a rect, so logging and fallbacks
    // are those of Distance.
    return Distance(_source, target) <= _range;
}

bool BattleCollisionExtension::RangeTest::within_near(const FixVector& d, std::int64_t rt) const {
    // Has to follow the circle branch of Distance step for step, source radius before target
    // radius, or the two could disagree at the edge of the range. rt is the target's radius as a
    // raw value.
    return d.Length() - _radius - Fix64::FromRaw(rt) <= _range;
}

bool BattleCollisionExtension::Check(const BattleCollider& source, const BattleCollider& target) {
    const Shape a = shape_of(source);
    const Shape b = shape_of(target);
    if (is_circle(source.Type) && is_circle(target.Type)) return circles_overlap(a, b);
    // The helper expects the rectangle first, so the shapes are swapped for a circle against a
    // rectangle.
    if (is_circle(source.Type) && is_rect(target.Type)) return rect_circle_overlap(b, a);
    if (is_rect(source.Type) && is_circle(target.Type)) return rect_circle_overlap(a, b);
    if (is_rect(source.Type) && is_rect(target.Type)) return rects_overlap(a, b);
    Logger::Error(platform::text::Format("CheckCollision error unknow collider type: {0}, {1}",
                                         type_name(source.Type), type_name(target.Type)));
    // A pair with an unknown type counts as not colliding.
    return false;
}

void BattleCollisionExtension::SetColliderSize(BattleCollider& collider, BattleColliderType type, int32_t a,
                                               int32_t b) {
    collider.Type = type;
    // Missing records are created; an existing size record is overwritten in place. The position
    // is left alone, so a newly made rect has none set here.
    if (!collider.Rect) collider.Rect = std::make_shared<BattleRect>();
    if (!collider.Rect->Size) collider.Rect->Size = std::make_shared<BattleVector2>();
    // A configured circle of 5 by 5 keeps a radius of 2, as the halves are integers. Every type
    // other than a circle stores (a, b) unchanged.
    if (is_circle(type))
        Set(collider.Rect->Size, a / 2, b / 2);
    else
        Set(collider.Rect->Size, a, b);
}

}  // namespace DIDadezazev::Battle
