/*
 * Opens a font held in memory with both FreeType and HarfBuzz, then answers glyph lookups and
 * metrics from it. fromBytes() fills the object step by step, so a return halfway leaves the
 * destructor to release what exists by then. The HarfBuzz font is shared, changing state:
 * metrics() and hbFont() each set its scale, so a scale set by one does not outlast a call of the
 * other.
 */
#include "platform/gfx/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace platform::text {
namespace {

FT_Library freetype() {
    // One library for the process; fonts are never freed before exit on other threads.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

}  // namespace

std::unique_ptr<Font> Font::fromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int index,
                                      std::string family, std::string& error) {
    if (!freetype()) {
        error = "FreeType did not start";
        return nullptr;
    }
    if (!bytes || bytes->empty()) {
        error = "no font data";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->bytes_ = std::move(bytes);
    font->family_ = std::move(family);
    const auto& data = *font->bytes_;
    // FreeType reads from this memory for the face's whole life instead of copying it, so bytes_
    // has to own the data first.
    if (FT_New_Memory_Face(freetype(), data.data(), FT_Long(data.size()), index, &font->face_) != 0) {
        font->face_ = nullptr;
        error = "not a font FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face_)) {
        error = "not a scalable font";
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data.data()), unsigned(data.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, unsigned(index));
    font->hb_ = hb_font_create(face);
    // The font holds its own reference to the face, and the face one to the blob, so the local
    // references can go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return font;
}

// bytes_ is a member and outlives this body, so the data is still there while both libraries let
// go of it.
Font::~Font() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

std::uint32_t Font::glyphIndex(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint); }

FontMetrics Font::metrics(float size) const {
    const float scale = size / float(face_->units_per_EM);
    // OS/2 typo metrics where the font asks for them; hhea otherwise, as browsers do.
    hb_font_extents_t e{};
    // At this scale the extents come back in font units. With 2048 units per em and size 16, an
    // ascender of 1536 becomes 1536 * 16 / 2048 = 12 pixels. HarfBuzz gives the descender as
    // negative below the baseline, hence the changed sign.
    hb_font_set_scale(hb_, face_->units_per_EM, face_->units_per_EM);
    hb_font_get_h_extents(hb_, &e);
    return {float(e.ascender) * scale, float(-e.descender) * scale, float(e.line_gap) * scale};
}

hb_font_t* Font::hbFont(float size) const {
    const int scale = int(size * 64);
    hb_font_set_scale(hb_, scale, scale);
    hb_font_set_ptem(hb_, 0);
    return hb_;
}

}  // namespace platform::text
