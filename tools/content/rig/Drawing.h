#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture described as flat shapes, so the content tool can draw it and the
// records can name it (path, size, pivot) from the same data. Coordinates are
// pixels of the picture, y down.
namespace rig {

struct Shape {
    enum class Kind : std::uint8_t {
        Ellipse,  // cx cy rx ry
        Rect,     // x y w h radius
        Polygon,  // x0 y0 x1 y1 ...
        Line,     // x0 y0 x1 y1 ... stroked `width` wide, round caps
        Ring,     // cx cy r, stroked `width` wide
        Glow,     // cx cy r: a soft radial fade from the colour to clear
    };
    Kind kind;
    std::vector<double> v;
    std::uint32_t colour = 0xFFFFFF;
    // Filled shapes: an outline this wide in a darker shade, and a shaded
    // fill; 0 fills flat. Lines and rings: the stroke width.
    double width = 0;
    double alpha = 1;
};

Shape ellipse(double cx, double cy, double rx, double ry, std::uint32_t colour, double outline = 0);
Shape rect(double x, double y, double w, double h, double radius, std::uint32_t colour, double outline = 0);
Shape polygon(std::vector<double> points, std::uint32_t colour, double outline = 0);
Shape line(std::vector<double> points, double width, std::uint32_t colour);
Shape ring(double cx, double cy, double r, double width, std::uint32_t colour, double alpha = 1);
Shape glow(double cx, double cy, double r, std::uint32_t colour, double alpha = 1);

// One picture of the content server: `path` is relative to its root
// ("anim/souris/corps.png"); the pivot is where records anchor it.
struct Drawing {
    std::string path;
    int width = 0, height = 0;
    int pivotX = 0, pivotY = 0;
    std::vector<Shape> shapes;
};

}  // namespace rig
