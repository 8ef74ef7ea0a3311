/*
 * Plain value types for 2D geometry, colours, blend factors and affine transforms, defined wholly
 * in the header and holding no shared state. Rectangles are an origin plus a size, and the edge
 * helpers derive everything else from those two. Transforms carry points through apply, chain
 * through concat and are undone by inverse, while applyToRect pushes a rectangle's corners through
 * apply and boxes the result. Equality throughout is memberwise.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in points (design units once the canvas is set).
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, so two positions reached by different arithmetic can differ by
    // rounding and compare unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    /// Edges included.
    constexpr bool containsPoint(Vec2 p) const {
        // With both edges included, a point on the border shared by two adjacent rectangles is
        // inside both, and a zero-size rectangle still contains its own origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. The strict comparisons make touching
        // count: x ranges 0 to 10 and 10 to 20 leave no gap. Sizes must not be negative, or the
        // min and max edges swap roles.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

/// Source and destination factors, as the GL enums (e.g. GL_ONE = 1, GL_ONE_MINUS_SRC_ALPHA =
/// 0x303).
struct BlendFunc {
    uint32_t src = 1;      // GL_ONE: textures hold premultiplied alpha
    uint32_t dst = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultiplied() { return {1, 0x303}; }
    // Scales the source by its own alpha while blending, for colours that are not yet multiplied;
    // using it on premultiplied ones would apply alpha twice and darken translucent edges.
    static constexpr BlendFunc alphaNonPremultiplied() { return {0x302, 0x303}; }
    static constexpr BlendFunc additive() { return {0x302, 1}; }
    static constexpr BlendFunc disable() { return {1, 0}; }
};

namespace gl {
inline constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x300, kOneMinusSrcColor = 0x301,
                          kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303, kDstAlpha = 0x304,
                          kOneMinusDstAlpha = 0x305, kDstColor = 0x306, kOneMinusDstColor = 0x307;
}  // namespace gl

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this after other: (this * other)(p) = this(other(p)).
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // The other transform's translation passes through this one's linear part before tx and ty
        // are added. Scale by 2 concat translate by (3, 0) gives tx = 6, so x = 1 maps to 8, the
        // same as 2 * (1 + 3).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A collapsed transform, such as one with a zero scale, has no inverse; identity avoids
        // dividing by zero, and callers get no other sign of it.
        if (det == 0) return identity();
        float inv = 1.0f / det;
        // For scale 2 and tx = 10, det is 4 and the result has scale 0.5 and tx = -5, which takes
        // 14 back to 2.
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    /// Axis-aligned bounds of a rectangle through this transform.
    Rect applyToRect(const Rect& r) const;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed because rotation or skew can make any of them the extreme one.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // Starting from a real corner rather than zero keeps the box from stretching to the origin. A
    // quarter turn (a = 0, b = 1, c = -1, d = 0) of a 4 by 2 rectangle at the origin gives x from
    // -2 to 0 and y from 0 to 4.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
