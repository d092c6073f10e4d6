/*
 * Places the pictures in a grid, six to a row in list order, and saves it as one image. A PNG is
 * read back from the output folder, while a JPEG is drawn again in memory, so the files must be
 * written before the sheet. Both then take the same path through drawCell, which scales, centres
 * and labels them.
 */
#include "tools/content/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/content/Canvas.h"
#include "tools/content/Paint.h"

namespace {

constexpr int CELL = 300, LABEL = 26, COLUMNS = 6;

void checkerboard(cairo_t* cr, double x, double y, double size) {
    for (int j = 0; j < size / 20; ++j)
        for (int i = 0; i < size / 20; ++i) {
            double v = (i + j) % 2 ? 0.42 : 0.5;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 20, y + j * 20, 20, 20);
            cairo_fill(cr);
        }
}

cairo_surface_t* loadPicture(const std::filesystem::path& file) {
    // The sheet shows the written files, so it also proves they read back.
    if (file.extension() == ".png") return cairo_image_surface_create_from_png(file.c_str());
    // Cairo itself loads only PNG; null tells drawCell to redraw the picture.
    return nullptr;
}

void drawCell(cairo_t* cr, const Picture& p, const std::string& root, const ArtKit& kit, double x, double y) {
    checkerboard(cr, x + 5, y + 5, CELL - 10);
    cairo_surface_t* s = loadPicture(std::filesystem::path(root) / p.path);
    Canvas redrawn(p.format == PictureFormat::Jpeg ? p.width : 1, p.format == PictureFormat::Jpeg ? p.height : 1);
    if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        if (s) cairo_surface_destroy(s);
        p.draw(redrawn.cr(), kit);
        // The extra reference lets the single destroy below serve loaded and redrawn surfaces
        // alike; the canvas keeps its own.
        s = cairo_surface_reference(redrawn.surface());
    }
    // 1920 x 1080 gives 290 / 1920, about 0.15. 64 x 64 is first held at 1, then raised to
    // floor(4.53) = 4.
    double scale = std::min(1.0, (CELL - 10.0) / std::max(p.width, p.height));
    // Small icons are blown up by whole pixels, so their detail can be judged.
    if (scale == 1.0) scale = std::clamp(std::floor((CELL - 10.0) / std::max(p.width, p.height)), 1.0, 4.0);
    cairo_save(cr);
    cairo_translate(cr, x + CELL / 2.0 - p.width * scale / 2, y + CELL / 2.0 - p.height * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    // Nearest keeps the edges of enlarged pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    kit.bold.use(cr, 13);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
    cairo_move_to(cr, x + 6, y + CELL + 17);
    cairo_show_text(cr, (p.path + "  " + std::to_string(p.width) + "x" + std::to_string(p.height)).c_str());
}

}  // namespace

void writeContactSheet(const std::vector<Picture>& pictures, const std::string& outputRoot, const ArtKit& kit,
                       const std::string& path) {
    // Rounds up: 13 pictures need (13 + 5) / 6 = 3 rows.
    int rows = (static_cast<int>(pictures.size()) + COLUMNS - 1) / COLUMNS;
    Canvas sheet(COLUMNS * CELL, rows * (CELL + LABEL));
    cairo_set_source_rgb(sheet.cr(), 0.13, 0.13, 0.13);
    cairo_paint(sheet.cr());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        drawCell(sheet.cr(), pictures[i], outputRoot, kit, static_cast<double>(i % COLUMNS) * CELL,
                 static_cast<double>(i / COLUMNS) * (CELL + LABEL));
    sheet.writePng(path);
}
