#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or a direction in design points. Y points up.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    template <class X, class Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distanceTo(Vec2 v) const { return (v - *this).length(); }
    Vec2 normalized() const { return *this == Vec2() ? *this : *this / length(); }
};

inline constexpr Vec2 CENTER{0.5f, 0.5f};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    template <class W, class H>
    constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Size operator*(float k) const { return {width * k, height * k}; }
    constexpr Size operator/(float k) const { return {width / k, height / k}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    /// Edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top(); }
    constexpr bool overlaps(const Rect& r) const {
        return left() < r.right() && r.left() < right() && bottom() < r.top() && r.bottom() < top();
    }
    Rect intersection(const Rect& r) const;
    /// The smallest rectangle that holds both; an empty one adds nothing.
    Rect united(const Rect& r) const;
    /// Larger by `by` on every side, or smaller for a negative `by`.
    constexpr Rect grown(float by) const {
        return {origin - Vec2(by, by), {size.width + 2 * by, size.height + 2 * by}};
    }
    constexpr Rect shifted(Vec2 by) const { return {origin + by, size}; }
    /// 0 for an empty one.
    constexpr float area() const { return isEmpty() ? 0 : size.width * size.height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

/// An affine map: a point goes to origin + xAxis * x + yAxis * y.
struct Transform {
    Vec2 xAxis{1, 0}, yAxis{0, 1}, origin;

    constexpr Vec2 direction(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 operator()(Vec2 p) const { return origin + direction(p); }
    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {direction(inner.xAxis), direction(inner.yAxis), (*this)(inner.origin)};
    }
    /// A map that flattens the plane has no inverse; the result then sends every point far away.
    Transform inverse() const;
    /// The smallest upright rectangle around the mapped one.
    Rect bounds(const Rect& rect) const;
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static constexpr Color rgb(std::uint32_t hex) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex)};
    }
    constexpr Color withAlpha(int alpha) const { return {r, g, b, static_cast<std::uint8_t>(alpha)}; }
    constexpr Color operator*(Color c) const {
        constexpr auto times = [](int p, int q) { return static_cast<std::uint8_t>(p * q / 255); };
        return {times(r, c.r), times(g, c.g), times(b, c.b), times(a, c.a)};
    }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{255, 255, 255}, BLACK{0, 0, 0};

}  // namespace engine
