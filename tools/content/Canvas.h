#pragma once
#include <string>

#include <cairo.h>

// One ARGB32 Cairo surface with its drawing context. Pixels are premultiplied,
// as Cairo keeps them; the writers turn them into straight colours.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Both throw std::runtime_error when the file cannot be written.
    void writePng(const std::string& path) const;
    void writeJpeg(const std::string& path, int quality) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
