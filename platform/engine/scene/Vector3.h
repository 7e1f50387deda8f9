/*
 * A plain three-float value with arithmetic per component; a default one is all zero, and equality
 * is exact, with no tolerance for rounding.
 */
#pragma once

namespace platform::engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;

    static Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

}  // namespace platform::engine
