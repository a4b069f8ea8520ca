/*
 * Computes overlaps and unions of rectangles, and inverts affine maps or finds the bounds they
 * give.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& r) const {
    const Vec2 low{std::max(left(), r.left()), std::max(bottom(), r.bottom())};
    // Rectangles that lie apart would give a negative size; it becomes 0, so the result is empty.
    return {low,
            {std::max(0.f, std::min(right(), r.right()) - low.x), std::max(0.f, std::min(top(), r.top()) - low.y)}};
}

Rect Rect::united(const Rect& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    const Vec2 low{std::min(left(), r.left()), std::min(bottom(), r.bottom())};
    return {low, {std::max(right(), r.right()) - low.x, std::max(top(), r.top()) - low.y}};
}

Transform Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {{0, 0}, {0, 0}, {-1e9f, -1e9f}};
    Transform result{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant, {}};
    // Chosen so that the inverse sends the old origin back to (0, 0).
    result.origin = -result.direction(origin);
    return result;
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 across = xAxis * rect.size.width, up = yAxis * rect.size.height;
    // Absolute values make the extent independent of the axes' signs: a 4 by 2 rectangle turned by
    // 90 degrees gives 2 by 4.
    const Size size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return {(*this)(rect.center()) - size.center(), size};
}

}  // namespace engine
