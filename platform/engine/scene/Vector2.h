/*
 * Plain value types for 2D maths: a vector, a rectangle and unclamped blends between points.
 * Conversions to and from Vector3 let 2D code work with world positions; From drops z, so
 * ToVector3 needs it passed in again.
 */
#pragma once

#include "platform/engine/scene/Vector3.h"

namespace platform::engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison, with no tolerance for rounding.
    friend bool operator==(Vector2 a, Vector2 b) = default;

    // An axis other than 0 gives y, with no range check.
    float operator[](int axis) const { return axis == 0 ? x : y; }
    float& operator[](int axis) { return axis == 0 ? x : y; }

    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Not clamped: eased tweens overshoot on purpose.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // From 0 to 10, a t of 1.2 gives 12.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 One() { return {1.0f, 1.0f}; }
    static Vector2 From(Vector3 v) { return {v.x, v.y}; }
    Vector3 ToVector3(float z = 0.0f) const { return {x, y, z}; }
};

inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// An axis-aligned rectangle: (x, y) is its lower-left corner (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    // The far edges are computed, so changing x moves both; a negative width puts XMax below XMin.
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    // An x of 2 and a width of 6 put the centre at 5.
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside; a rectangle of negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::engine
