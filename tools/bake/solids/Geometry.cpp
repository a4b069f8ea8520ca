/*
 * Plane geometry on lists of corners, and their conversion to SVG path data. The functions share
 * no state. A polygon does not repeat its first corner; the edge from the last corner back to the
 * first is implied, hence the index modulo the size.
 */
#include "tools/bake/solids/Geometry.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake::solids {

// Cuts the subject along one window edge after another, keeping what lies on the inner side. What
// is left may be empty.
Polygon clip(Polygon subject, const Polygon& window) {
    // Twice the signed area. Its sign makes depth() positive inside, whichever way round the
    // window runs.
    double area = 0;
    for (size_t i = 0; i < window.size(); ++i) area += cross(window[i], window[(i + 1) % window.size()]);
    for (size_t i = 0; i < window.size(); ++i) {
        const Point edge = window[(i + 1) % window.size()] - window[i];
        if (length(edge) < 1e-6) continue;
        const auto depth = [&](Point p) { return cross(edge, p - window[i]) * area; };
        Polygon kept;
        for (size_t k = 0; k < subject.size(); ++k) {
            const Point a = subject[k], b = subject[(k + 1) % subject.size()];
            if (depth(a) >= 0) kept.push_back(a);
            // One depth is negative and the other is not, so the divisor is not zero. Depths 3 and
            // -1 put the cut at 3/4 of the way from a to b.
            if ((depth(a) >= 0) != (depth(b) >= 0)) kept.push_back(a + (b - a) * (depth(a) / (depth(a) - depth(b))));
        }
        subject = std::move(kept);
    }
    return subject;
}

Polygon convexHull(Polygon points) {
    if (points.size() < 3) return points;
    std::ranges::sort(points, {}, [](Point p) { return std::pair(p.x, p.y); });
    Polygon hull;
    // One pass from left to right builds one side of the hull, and a second over the reversed
    // points builds the other.
    for (int half = 0; half < 2; ++half) {
        const size_t start = hull.size();
        for (const Point p : points) {
            // Drops corners that turn the wrong way or lie on a straight line. `start` protects
            // the side already finished.
            while (hull.size() >= start + 2 && cross(hull.back() - hull.end()[-2], p - hull.back()) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // The last point of this side is the first of the other.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

bool contains(const Polygon& polygon, Point point) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Counts the edges crossed to the right of the point; an odd count means inside. As one
        // comparison is strict and the other is its negation, a corner at the point's height is
        // not counted twice, and level edges are skipped before the division.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// Needs at least one point.
std::pair<Point, Point> bounds(const Polygon& points) {
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return {{left.x, top.y}, {right.x, bottom.y}};
}

std::string openPath(const Polygon& points) {
    std::string data;
    for (const Point p : points) data += fmt::format("{}{:.2f} {:.2f}", data.empty() ? 'M' : 'L', p.x, p.y);
    return data;
}

std::string closedPath(const Polygon& points) { return points.empty() ? "" : openPath(points) + 'Z'; }

// The corners become control points and the curves meet at the middles of the sides, where both
// run along the side, so no kink shows. For (0,0), (10,0), (10,10) it starts at (5,5) and first
// ends at (5,0). Needs at least one point.
std::string smoothPath(const Polygon& points) {
    std::string data = openPath({(points.back() + points.front()) * 0.5});
    for (size_t i = 0; i < points.size(); ++i) {
        const Point end = (points[i] + points[(i + 1) % points.size()]) * 0.5;
        data += fmt::format("Q{:.2f} {:.2f} {:.2f} {:.2f}", points[i].x, points[i].y, end.x, end.y);
    }
    return data + 'Z';
}

}  // namespace bake::solids
