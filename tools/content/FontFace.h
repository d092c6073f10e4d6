#pragma once
#include <string>

#include <cairo.h>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

// A font file opened with FreeType for Cairo, rendered unhinted so the pictures
// do not depend on the machine's font settings.
class FontFace {
public:
    // Throws std::runtime_error when the file is not a font FreeType can open.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Selects this face at `size` pixels on `cr`.
    void use(cairo_t* cr, double size) const;
    // Appends `text` to the path, centred on x with its baseline at y.
    void centredPath(cairo_t* cr, const std::string& text, double size, double x, double y) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
};
