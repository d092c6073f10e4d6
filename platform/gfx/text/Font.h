#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace platform::text {

// Vertical metrics of a font at one size, in pixels; descent is positive below the baseline.
struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;
};

// One loaded face: HarfBuzz shapes with it, FreeType rasterises it. The font
// bytes stay in memory for the face's life. Main thread only.
class Font {
public:
    // nullptr with the reason in error when the bytes are not a font.
    static std::unique_ptr<Font> fromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int index,
                                           std::string family, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& family() const { return family_; }
    bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
    // The face's glyph for a character; 0 (the missing-glyph box) when it has none.
    std::uint32_t glyphIndex(char32_t codepoint) const;
    FontMetrics metrics(float size) const;

    // The HarfBuzz font scaled to size (in 1/64 pixels); valid until the next call.
    hb_font_t* hbFont(float size) const;
    FT_FaceRec_* ftFace() const { return face_; }

private:
    Font() = default;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::string family_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hb_ = nullptr;
};

}  // namespace platform::text
