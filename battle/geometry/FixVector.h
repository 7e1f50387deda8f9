#pragma once

#include <memory>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// A vector as two Fix64 values: the working form of the geometry. The rules compute with these
// and make or fill a BattleVector2 record only where they store a result, so a step of movement or
// a target search allocates nothing. The operators are Fix64's saturating ones, component by
// component, in the order the record operations use them.
struct FixVector {
    using Fix64 = platform::fix64::Fix64;

    Fix64 x;
    Fix64 y;

    static FixVector Of(const BattleVector2& vector) {
        return {Fix64::FromRaw(vector.X), Fix64::FromRaw(vector.Y)};
    }
    // An absent record reads as the zero vector.
    static FixVector Of(const std::shared_ptr<BattleVector2>& vector) {
        return vector ? Of(*vector) : FixVector{};
    }

    void StoreIn(BattleVector2& vector) const {
        vector.X = x.Raw();
        vector.Y = y.Raw();
    }
    std::shared_ptr<BattleVector2> ToRecord() const {
        auto vector = std::make_shared<BattleVector2>();
        StoreIn(*vector);
        return vector;
    }

    friend FixVector operator+(const FixVector& a, const FixVector& b) { return {a.x + b.x, a.y + b.y}; }
    friend FixVector operator-(const FixVector& a, const FixVector& b) { return {a.x - b.x, a.y - b.y}; }
    friend FixVector operator*(const FixVector& a, Fix64 factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(const FixVector& a, const FixVector& b) = default;

    Fix64 SquareLength() const { return x * x + y * y; }
    Fix64 Length() const { return Fix64::Sqrt(SquareLength()); }
};

// Puts a new value into a record field. The record already there is filled in place when this
// field is its only holder and it carries nothing else (no unknown fields), which reads exactly
// like a new record; otherwise a new record takes its place, so a holder of the old one still sees
// the old value.
inline void StoreVector(std::shared_ptr<BattleVector2>& field, const FixVector& value) {
    if (field && field.use_count() == 1 && field->UnknownFields().Empty()) {
        value.StoreIn(*field);
        return;
    }
    field = value.ToRecord();
}

}  // namespace DIDadezazev::Battle
