// Vectors, quaternions, colours and rectangles: the small value types every engine area shares.
#pragma once

#include <cmath>
#include <cstdint>

namespace sprout {

// Defines small types that are passed by value and hold plain floats, with short operations inline
// and longer ones in math.cpp. Default values are neutral or visible: zero vectors, the identity
// rotation and matrix, opaque white. Vectors feed quaternions and matrices, and a matrix takes
// points back out through transformPoint. Public angles are in degrees, and the two conversion
// factors serve the trigonometry inside.
constexpr float kPi = 3.14159265358979323846F;
constexpr float kDegreesToRadians = kPi / 180.0F;
constexpr float kRadiansToDegrees = 180.0F / kPi;

struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: zero gives infinities or NaN, so callers test a length before
    // dividing by it.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    // Compares exactly, component by component; use nearlyEqual on the components of computed
    // values.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
};

struct Vec3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec3&) const = default;
    // Multiplies axis by axis, as for a non-uniform scale, where dot would sum the products.
    constexpr Vec3 scaled(Vec3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr float dot(Vec3 other) const { return x * other.x + y * other.y + z * other.z; }
    // X cross Y gives Z. Swapping the operands flips the sign, and parallel vectors give zero.
    constexpr Vec3 cross(Vec3 other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    float length() const { return std::sqrt(dot(*this)); }
    constexpr Vec2 xy() const { return {x, y}; }
};

constexpr Vec3 toVec3(Vec2 value, float z = 0.0F) {
    return {value.x, value.y, z};
}
float distance(Vec3 a, Vec3 b);
float distance(Vec2 a, Vec2 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);
float lerp(float a, float b, float t);
float clamp01(float value);
bool nearlyEqual(float a, float b, float tolerance = 1e-4F);

// Unit quaternion; Euler angles are in degrees, applied Z, then X, then Y (so a flat 2D turn is z alone).
struct Quat {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    // With x, y and z at zero this makes the default the identity, which fromAxisAngle and
    // normalized return as their fallback.
    float w = 1.0F;

    static Quat identity() { return {}; }
    static Quat fromEulerDegrees(Vec3 degrees);
    static Quat fromAxisAngle(Vec3 axis, float degrees);
    Vec3 eulerDegrees() const;
    Quat operator*(Quat other) const;
    Vec3 rotate(Vec3 point) const;
    Quat inverse() const;
    Quat normalized() const;
    float dot(Quat other) const { return x * other.x + y * other.y + z * other.z + w * other.w; }
    // Compares components, so q and -q differ here although they are the same rotation;
    // angleBetween gives about 0 for them.
    bool operator==(const Quat&) const = default;
};

// Spherical interpolation that always takes the shorter arc.
Quat slerp(Quat from, Quat to, float t);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    static Color white() { return {1, 1, 1, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // Parses "#rrggbb" or "#rrggbbaa"; returns false on anything else.
    static bool parseHex(const char* text, Color& out);
    // Tints per channel: white leaves the other colour unchanged, and results are not clamped to
    // 1.
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};
Color lerp(Color a, Color b, float t);

// Axis-aligned rectangle by its minimum corner and size (world units or pixels).
struct Rect {
    Vec2 min;
    Vec2 size;

    // The corners are not sorted: a low above high gives a negative size, and contains then finds
    // no point.
    static Rect fromMinMax(Vec2 low, Vec2 high) { return {low, high - low}; }
    // Derived from min and size, so moving min moves the whole rectangle: min (2, 3) and size (4,
    // 1) end at (6, 4).
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5F; }
    bool contains(Vec2 point) const;
    bool overlaps(const Rect& other) const;
    Rect merged(const Rect& other) const;
};

// Affine 3D transform as a column-major 4x4 matrix; the last row is always 0 0 0 1.
struct Matrix4 {
    // Row r of column c is at m[c * 4 + r], which puts the translation in m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 fromTranslationRotationScale(Vec3 translation, Quat rotation, Vec3 scale);
    Matrix4 operator*(const Matrix4& other) const;
    Vec3 transformPoint(Vec3 point) const;
    // Leaves out the translation but keeps the scale, so a unit direction may come back with
    // another length.
    Vec3 transformDirection(Vec3 direction) const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    Matrix4 inverse() const;
};

}  // namespace sprout
