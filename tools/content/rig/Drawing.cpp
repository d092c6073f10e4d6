/*
 * Makers for the flat shapes, each filling Shape by position, so they depend on the order of its
 * fields.
 */
#include "tools/content/rig/Drawing.h"

namespace rig {

Shape ellipse(double cx, double cy, double rx, double ry, std::uint32_t colour, double outline) {
    return {Shape::Kind::Ellipse, {cx, cy, rx, ry}, colour, outline};
}

Shape rect(double x, double y, double w, double h, double radius, std::uint32_t colour, double outline) {
    return {Shape::Kind::Rect, {x, y, w, h, radius}, colour, outline};
}

Shape polygon(std::vector<double> points, std::uint32_t colour, double outline) {
    return {Shape::Kind::Polygon, std::move(points), colour, outline};
}

// The stroke width goes into the field that filled shapes use for their outline, after the colour.
Shape line(std::vector<double> points, double width, std::uint32_t colour) {
    return {Shape::Kind::Line, std::move(points), colour, width};
}

Shape ring(double cx, double cy, double r, double width, std::uint32_t colour, double alpha) {
    return {Shape::Kind::Ring, {cx, cy, r}, colour, width, alpha};
}

// A glow has no stroke; the 0 fills the width so that alpha lands in its own field.
Shape glow(double cx, double cy, double r, std::uint32_t colour, double alpha) {
    return {Shape::Kind::Glow, {cx, cy, r}, colour, 0, alpha};
}

}  // namespace rig
