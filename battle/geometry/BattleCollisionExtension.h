#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/geometry/FixVector.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// The simulation's geometry on the schema records, all in Fix64 so every party gets the same
// bits. Vectors returned are new records; inputs are never changed (except by Set). A circle
// keeps its radius in rect.size.x, a rectangle its full width and height in rect.size, both
// centred on rect.position.
class BattleCollisionExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using Vector = std::shared_ptr<BattleVector2>;

    // Writes x and y into the vector and returns it.
    static Vector Set(const Vector& vector, Fix64 x, Fix64 y);
    static Vector Set(const Vector& vector, int32_t x, int32_t y);
    static Vector Set(const Vector& vector, float x, float y);

    static Fix64 GetX(const BattleVector2& vector);
    static Fix64 GetY(const BattleVector2& vector);
    static Vector Add(const BattleVector2& a, const BattleVector2& b);
    // a - b.
    static Vector Sub(const BattleVector2& a, const BattleVector2& b);
    static Vector Scale(const BattleVector2& vector, Fix64 factor);
    static Fix64 Dot(const BattleVector2& a, const BattleVector2& b);
    static Fix64 Length(const BattleVector2& vector);
    // The zero vector for a zero-length vector.
    static Vector Normalize(const BattleVector2& vector);
    static FixVector Normalize(const FixVector& vector);
    // The corners of a rectangle: position -/+ size * 0.5.
    static Vector MinPosition(const BattleRect& rect);
    static Vector MaxPosition(const BattleRect& rect);
    // The point reached from `from` toward `to` after at most max_distance; never past `to`.
    // A negative distance steps away from `to`.
    static Vector MoveTowards(const BattleVector2& from, const BattleVector2& to, Fix64 max_distance);
    // The step that MoveTowards takes; the whole remaining difference when it is in reach.
    static Vector MoveTowardsDelta(const BattleVector2& from, const BattleVector2& to, Fix64 max_distance);
    static FixVector MoveTowardsDelta(const FixVector& from, const FixVector& to, Fix64 max_distance);
    // "x,y" with both as single floats.
    static std::string ToStringValue(const BattleVector2& vector);

    // The gap between two colliders, chosen by the target's type only: to a rectangle from the
    // source's centre point; to a circle between centres minus both size.x (negative when they
    // overlap).
    static Fix64 Distance(const BattleCollider& source, const BattleCollider& target);
    // Distance(source, target) <= range.
    static bool WithinDistance(const BattleCollider& source, const BattleCollider& target, Fix64 range);

    // WithinDistance for one source and range against many targets: the source's centre and
    // radius are read once, not once per target. The source must not move while it is in use.
    class RangeTest {
    public:
        RangeTest(const BattleCollider& source, Fix64 range);
        // Inline: a target search tests every unit of a group. Only the root of a near circle and
        // the other shapes are worked out out of line.
        bool Within(const BattleCollider& target) const {
            if (!is_circle_target(target) || !_has_rect || !target.Rect) return within_other(target);
            const BattleRect& to = *target.Rect;
            const FixVector d = FixVector::Of(to.Position) - _centre;
            const std::int64_t rt = to.Size ? to.Size->X : 0;
            if (_radius_bounded && bounded(d.x.Raw()) && bounded(d.y.Raw()) && bounded(rt)) {
                const std::int64_t dx = d.x.Raw(), dy = d.y.Raw();
                const std::int64_t larger = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
                if (larger - Fix64::One.Raw() - _radius.Raw() - rt > _range.Raw()) return false;
            }
            return within_near(d, rt);
        }

    private:
        // Below this magnitude no step of the distance between two circles saturates.
        static constexpr std::int64_t kLimit = std::int64_t{1} << 46;
        // -kLimit < raw < kLimit, as one unsigned comparison.
        static bool bounded(std::int64_t raw) {
            return static_cast<std::uint64_t>(raw) + static_cast<std::uint64_t>(kLimit - 1) <
                   static_cast<std::uint64_t>(2 * kLimit - 1);
        }
        static bool is_circle_target(const BattleCollider& target) {
            return target.Type == BattleColliderType::BattleColliderType_Circle;
        }
        bool within_other(const BattleCollider& target) const;
        // The circles' gap with its root, for the ones the bound could not rule out.
        bool within_near(const FixVector& d, std::int64_t rt) const;
        const BattleCollider& _source;
        Fix64 _range;
        bool _has_rect = false;
        bool _radius_bounded = false;
        FixVector _centre;
        Fix64 _radius;
    };
    // Strict overlap: touching circles and rectangles sharing an edge do not overlap.
    static bool Check(const BattleCollider& source, const BattleCollider& target);

    // Sets a collider's type and size from a configured (a, b): a circle's configured size is its
    // diameter, so it keeps (a / 2, b / 2) in integer division; a rectangle keeps (a, b).
    static void SetColliderSize(BattleCollider& collider, BattleColliderType type, int32_t a, int32_t b);
};

}  // namespace DIDadezazev::Battle
