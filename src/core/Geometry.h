#pragma once

// Plain geometry values shared by every layer. Coordinates are 64-bit floating
// point and compare exactly: a layout that differs by a fraction of a point is
// a different layout.

namespace corvella {

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }

    // Edges of the rectangle as if its size were made non-negative, so that a
    // rectangle with a negative width still spans the same area.
    constexpr double minX() const { return width < 0 ? x + width : x; }
    constexpr double maxX() const { return width < 0 ? x : x + width; }
    constexpr double minY() const { return height < 0 ? y + height : y; }
    constexpr double maxY() const { return height < 0 ? y : y + height; }
    constexpr double midX() const { return (minX() + maxX()) / 2; }
    constexpr double midY() const { return (minY() + maxY()) / 2; }

    // The size made non-negative. Read directly rather than as max minus min,
    // which loses a small size at large coordinates and rounds fractions.
    constexpr double standardWidth() const { return width < 0 ? -width : width; }
    constexpr double standardHeight() const { return height < 0 ? -height : height; }

    // Half-open containment: the minimum edges belong to the rectangle, the
    // maximum edges do not, so neighbouring rectangles never share a point.
    // An empty or NaN rectangle contains nothing.
    constexpr bool contains(Point point) const
    {
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smaller of two values, evaluated as "a when a < b, else b". Unlike
// std::min this yields b when either value is NaN, which the layout rules rely
// on to turn a NaN margin or gap into a bounded value.
constexpr double minimumOf(double a, double b) { return a < b ? a : b; }

// "v when v >= 0, else 0": negative and NaN values become 0.
constexpr double clampedAtZero(double value) { return value >= 0 ? value : 0; }

} // namespace corvella
