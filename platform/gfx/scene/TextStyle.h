#pragma once
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gfx/text/FontSpec.h"
#include "platform/gfx/text/TextLayout.h"

namespace platform::gfx {

// The look of a Text. Sizes in pixels, colours 0xRRGGBB, angles in radians.
struct TextStyle {
    std::vector<std::string> fontFamily{"DejaVu Sans"};  // in order of preference
    float fontSize = 26;
    int fontWeight = 400;
    bool italic = false;
    std::uint32_t fill = 0x000000;
    std::uint32_t stroke = 0x000000;
    float strokeThickness = 0;
    bool dropShadow = false;
    std::uint32_t dropShadowColor = 0x000000;
    float dropShadowAlpha = 1, dropShadowBlur = 0;
    float dropShadowAngle = std::numbers::pi_v<float> / 6, dropShadowDistance = 5;
    bool wordWrap = false;
    float wordWrapWidth = 100;
    bool breakAll = false;  // wrap between any two characters, not only between words
    text::Align align = text::Align::Left;
    float lineHeight = 0;   // 0: the font's own
    float letterSpacing = 0;
    text::Direction direction = text::Direction::Auto;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace platform::gfx
