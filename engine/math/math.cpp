// Vector, quaternion and matrix arithmetic.
#include "engine/math/math.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sprout {

// Does the arithmetic behind the value types of math.h: interpolation, rotations, hex colours,
// rectangle tests and affine matrices. Nothing here keeps state between calls, and a zero-length
// axis, a zero quaternion or a flat matrix gives a fixed fallback. Angles enter in degrees and
// become half-angle quaternions, which fromTranslationRotationScale turns into matrix columns.
// rotate, inverse and slerp rely on unit quaternions, so a long chain of products needs
// normalized() to shed its rounding drift.
float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not clamped: lerp(10, 20, 1.5) gives 25. Use clamp01 first where overshoot is unwanted.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}
bool nearlyEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

Quat Quat::fromAxisAngle(Vec3 axis, float degrees) {
    const float length = axis.length();
    // A zero axis has no direction to turn about; returning the identity also avoids the division
    // by zero below.
    if (length <= 0.0F) return {};
    const Vec3 unit = axis / length;
    const float half = degrees * kDegreesToRadians * 0.5F;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::fromEulerDegrees(Vec3 degrees) {
    const Quat around_x = fromAxisAngle({1, 0, 0}, degrees.x);
    const Quat around_y = fromAxisAngle({0, 1, 0}, degrees.y);
    const Quat around_z = fromAxisAngle({0, 0, 1}, degrees.z);
    // The right-hand factor acts first on a point, so Z turns it before X and Y. Reordering the
    // factors breaks eulerDegrees, whose formulas assume this order.
    return (around_y * around_x * around_z).normalized();
}

Vec3 Quat::eulerDegrees() const {
    // Inverse of fromEulerDegrees (Y * X * Z); results are in [0, 360).
    const float sin_x = std::clamp(2.0F * (w * x - y * z), -1.0F, 1.0F);
    float angle_x = std::asin(sin_x);
    float angle_y = 0.0F;
    float angle_z = 0.0F;
    // Within about 0.8 degrees of X = 90 or -90, Y and Z turn about the same line and cannot be
    // told apart. The other branch then leaves Z at 0 and gives the whole turn to Y.
    if (std::fabs(sin_x) < 0.9999F) {
        angle_y = std::atan2(2.0F * (x * z + w * y), 1.0F - 2.0F * (x * x + y * y));
        angle_z = std::atan2(2.0F * (x * y + w * z), 1.0F - 2.0F * (x * x + z * z));
    } else {
        angle_y = std::atan2(-2.0F * (x * z - w * y), 1.0F - 2.0F * (y * y + z * z));
    }
    auto wrap = [](float radians) {
        float degrees = radians * kRadiansToDegrees;
        degrees = std::fmod(degrees, 360.0F);
        if (degrees < 0.0F) degrees += 360.0F;
        // A tiny negative angle becomes nearly 360 after the addition, so -0.0001 would read as
        // 359.9999; it is snapped to 0 instead.
        if (degrees >= 359.9995F) degrees = 0.0F;
        return degrees;
    };
    return {wrap(angle_x), wrap(angle_y), wrap(angle_z)};
}

// (a * b).rotate(p) equals a.rotate(b.rotate(p)), so the order matters. The result is not
// renormalized.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * p * q^-1 with two cross products. For 90 degrees about Z (z = w = 0.7071) and the
// point (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1,
// 0, 0), giving (0, 1, 0).
Vec3 Quat::rotate(Vec3 point) const {
    const Vec3 axis{x, y, z};
    const Vec3 t = axis.cross(point) * 2.0F;
    return point + t * w + axis.cross(t);
}

// The conjugate, which equals the inverse only at unit length.
Quat Quat::inverse() const {
    return {-x, -y, -z, w};
}

Quat Quat::normalized() const {
    const float length = std::sqrt(dot(*this));
    if (length <= 0.0F) return {};
    return {x / length, y / length, z / length, w / length};
}

Quat slerp(Quat from, Quat to, float t) {
    float cosine = from.dot(to);
    // A quaternion and its negation are the same rotation; flipping one when the dot product is
    // negative selects the shorter arc.
    if (cosine < 0.0F) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    // Nearly equal rotations make the sine below approach zero, so they are blended linearly. This
    // branch also catches a cosine rounded above 1, which acos could not take.
    if (cosine > 0.9995F) {
        return Quat{lerp(from.x, to.x, t), lerp(from.y, to.y, t), lerp(from.z, to.z, t),
                    lerp(from.w, to.w, t)}
            .normalized();
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float a = std::sin((1.0F - t) * angle) / sine;
    const float b = std::sin(t * angle) / sine;
    return Quat{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b}
        .normalized();
}

float angleBetween(Quat a, Quat b) {
    // The absolute value treats a quaternion and its negation as equal, which keeps the result
    // between 0 and 180 degrees.
    const float cosine = std::min(std::fabs(a.dot(b)), 1.0F);
    // The dot product is the cosine of half the angle: the identity against a 90 degree turn gives
    // 0.7071, acos gives 45, and doubling gives 90.
    return 2.0F * std::acos(cosine) * kRadiansToDegrees;
}

bool Color::parseHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    const size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 1, 0.502, 0, 1.
    unsigned int parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        char pair[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        char* end = nullptr;
        parts[i] = static_cast<unsigned int>(std::strtoul(pair, &end, 16));
        if (end != pair + 2) return false;
    }
    // Written after the last pair has parsed, so a failed call leaves out as it was.
    out = {static_cast<float>(parts[0]) / 255.0F, static_cast<float>(parts[1]) / 255.0F,
           static_cast<float>(parts[2]) / 255.0F, static_cast<float>(parts[3]) / 255.0F};
    return true;
}

Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Points on the edges count as inside, the maximum edges included.
bool Rect::contains(Vec2 point) const {
    const Vec2 high = max();
    return point.x >= min.x && point.x <= high.x && point.y >= min.y && point.y <= high.y;
}

// Rectangles that share just an edge or a corner overlap.
bool Rect::overlaps(const Rect& other) const {
    const Vec2 high = max();
    const Vec2 other_high = other.max();
    return min.x <= other_high.x && other.min.x <= high.x && min.y <= other_high.y && other.min.y <= high.y;
}

// An empty rectangle is not skipped: merging a default one with a 1 by 1 rectangle at (5, 5) gives
// (0, 0) to (6, 6).
Rect Rect::merged(const Rect& other) const {
    const Vec2 low{std::min(min.x, other.min.x), std::min(min.y, other.min.y)};
    const Vec2 high{std::max(max().x, other.max().x), std::max(max().y, other.max().y)};
    return fromMinMax(low, high);
}

// The columns are the scaled, rotated axes, so a point is scaled first, then rotated, then moved.
// The last row keeps the identity values it was built with.
Matrix4 Matrix4::fromTranslationRotationScale(Vec3 translation, Quat rotation, Vec3 scale) {
    const Vec3 axis_x = rotation.rotate({1, 0, 0}) * scale.x;
    const Vec3 axis_y = rotation.rotate({0, 1, 0}) * scale.y;
    const Vec3 axis_z = rotation.rotate({0, 0, 1}) * scale.z;
    Matrix4 result;
    result.m[0] = axis_x.x, result.m[1] = axis_x.y, result.m[2] = axis_x.z;
    result.m[4] = axis_y.x, result.m[5] = axis_y.y, result.m[6] = axis_y.z;
    result.m[8] = axis_z.x, result.m[9] = axis_z.y, result.m[10] = axis_z.z;
    result.m[12] = translation.x, result.m[13] = translation.y, result.m[14] = translation.z;
    return result;
}

// The product applies other first, then this matrix, as with quaternions.
Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0F;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * other.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Matrix4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Matrix4 Matrix4::inverse() const {
    // Inverse of the 3x3 part by cofactors, then the translation; fine for affine transforms.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float cofactor_a = e * i - f * h;
    const float cofactor_b = -(d * i - f * g);
    const float cofactor_c = d * h - e * g;
    const float determinant = a * cofactor_a + b * cofactor_b + c * cofactor_c;
    Matrix4 result;
    // Too flat to invert, for example with one axis scaled to zero; a uniform scale below about
    // 0.0001 also lands here. The result sends every point to the origin.
    if (std::fabs(determinant) < 1e-12F) {
        std::memset(result.m, 0, sizeof(result.m));
        result.m[15] = 1.0F;
        return result;
    }
    const float inv = 1.0F / determinant;
    // The letters name the 3x3 part row by row, while result is filled column by column, so the
    // cofactor of row 0, column 1 lands in row 1, column 0. That is the transpose an inverse
    // needs.
    result.m[0] = cofactor_a * inv;
    result.m[1] = cofactor_b * inv;
    result.m[2] = cofactor_c * inv;
    result.m[4] = -(b * i - c * h) * inv;
    result.m[5] = (a * i - c * g) * inv;
    result.m[6] = -(a * h - b * g) * inv;
    result.m[8] = (b * f - c * e) * inv;
    result.m[9] = -(a * f - c * d) * inv;
    result.m[10] = (a * e - b * d) * inv;
    const Vec3 t{m[12], m[13], m[14]};
    // Undoing p' = M p + t gives p = M^-1 p' - M^-1 t, so the inverted 3x3 part must be complete
    // before this line. A scale of 2 with a translation of 10 inverts to 0.5 and -5.
    const Vec3 moved = result.transformDirection(t);
    result.m[12] = -moved.x;
    result.m[13] = -moved.y;
    result.m[14] = -moved.z;
    return result;
}

}  // namespace sprout
