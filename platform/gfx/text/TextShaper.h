#pragma once
#include <string_view>
#include <vector>

#include "platform/gfx/text/FontLibrary.h"
#include "platform/gfx/text/LineBreaker.h"
#include "platform/gfx/text/TextLayout.h"

struct hb_buffer_t;

namespace platform::text {

// Turns UTF-8 text into positioned glyphs: FriBidi resolves right-to-left runs,
// the font library picks a font per character (fallback for what the first
// family lacks), HarfBuzz shapes each run, lines wrap at break opportunities
// (a word wider than the line wraps by character, as CSS break-word does) and
// runs are reordered visually per line. Needs no GL. Invalid UTF-8 shows U+FFFD.
// Main thread only; scratch buffers are kept, so steady use allocates little.
class TextShaper {
public:
    static TextShaper& shared();

    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    void layout(std::string_view text, const LayoutOptions& options, TextLayout& out);
    // One line, no wrapping: newlines still break it.
    void shape(std::string_view text, const FontSpec& font, Direction direction, TextLayout& out);

    FontLibrary& fonts() { return fonts_; }

private:
    struct Shaped {
        FontId font;
        std::uint32_t glyph, cluster;
        float advance, dx, dy;
    };
    struct Item {
        FontId font;
        std::int8_t level;
        std::uint32_t begin, end, firstGlyph, glyphCount;
    };
    void decode(std::string_view text);
    void resolveLevels(Direction direction, TextLayout& out);
    void itemise(const LayoutOptions& options, FontId primary);
    void shapeItem(Item& item, const LayoutOptions& options);
    void breakLines(const LayoutOptions& options, TextLayout& out);
    void placeLine(std::uint32_t begin, std::uint32_t end, const LayoutOptions& options, TextLayout& out);
    void align(const LayoutOptions& options, TextLayout& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_;
    std::vector<char32_t> text_;
    std::vector<std::int8_t> levels_;
    std::vector<std::uint32_t> bidiTypes_, brackets_;
    std::vector<Break> breaks_;
    std::vector<float> advances_;
    std::vector<Item> items_;
    std::vector<Shaped> shaped_;
    std::vector<std::uint32_t> order_;
};

}  // namespace platform::text
