#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/text/FontSpec.h"

namespace platform::text {

using FontId = std::uint16_t;

enum class Align : std::uint8_t { Left, Center, Right };

// How to lay a text out. lineHeight 0 takes the font's own (ascent + descent + gap).
struct LayoutOptions {
    FontSpec font;
    Direction direction = Direction::Auto;
    bool wordWrap = false;
    float wrapWidth = 100;
    bool breakAll = false;         // CSS word-break: break-all
    float lineHeight = 0;
    float letterSpacing = 0;       // pixels added after each character
    Align align = Align::Left;     // lines align within the widest line
};

// A glyph ready to paint: origin on the baseline, in pixels from the layout's top left.
struct PlacedGlyph {
    FontId font;
    std::uint32_t glyph;
    float x, y;
};

struct LayoutLine {
    std::uint32_t firstGlyph = 0, glyphCount = 0;
    std::uint32_t textBegin = 0, textEnd = 0;  // characters (code points) of the line, trailing spaces excluded
    float x = 0, width = 0, baseline = 0;
};

// The laid-out text, glyphs in visual order line after line. Reused between
// layouts so that a steady text allocates nothing.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<LayoutLine> lines;
    float size = 0;              // font size the glyphs were shaped at
    float width = 0, height = 0; // the widest line; lines x lineHeight
    float ascent = 0, descent = 0, lineHeight = 0;
    bool rightToLeft = false;    // the paragraph's resolved direction
};

}  // namespace platform::text
