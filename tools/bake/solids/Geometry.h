#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace bake::solids {

constexpr double PI = std::numbers::pi;
constexpr double CELL = 20;  // points along a cell's edge, and in one unit of height

// A place on the sheet, in points; y points down.
struct Point {
    double x = 0, y = 0;
};
using Polygon = std::vector<Point>;

// A place in the town, in cells: x runs down and right, y up and right, z straight up.
struct Vec {
    double x = 0, y = 0, z = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double length(Point a) { return std::hypot(a.x, a.y); }
inline Point onCircle(double angle) { return {std::cos(angle), std::sin(angle)}; }

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec unit(Vec a) { return a * (1 / std::max(std::sqrt(dot(a, a)), 1e-12)); }

constexpr Vec UP{0, 0, 1};
constexpr Vec TO_VIEWER{1, -1, 1.2};  // the direction that project() flattens

inline Point project(Vec v) { return {16 * (v.x + v.y), 12 * (v.x - v.y) - CELL * v.z}; }

// The part of `subject` that lies in the convex polygon `window`.
Polygon clip(Polygon subject, const Polygon& window);
Polygon convexHull(Polygon points);
bool contains(const Polygon& polygon, Point point);
// The corners of the smallest upright rectangle around the points: the least and the greatest.
std::pair<Point, Point> bounds(const Polygon& points);

// SVG path data.
std::string openPath(const Polygon& points);
std::string closedPath(const Polygon& points);
std::string smoothPath(const Polygon& points);

}  // namespace bake::solids
