#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace platform::ui {

// A colour as a picker edits it: hue in degrees [0, 360), saturation, value
// and alpha in [0, 1]. Kept in HSV so a grey or black keeps the hue the
// player chose instead of jumping back to red.
struct PickedColor {
    float hue = 0.f, saturation = 0.f, value = 0.f, alpha = 1.f;

    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nothing else.
    static std::optional<Color> parseHex(std::string_view text);
    // Takes an RGBA colour, keeping the hue (and saturation) where the colour has none.
    void setRgba(const Color& c);
    Color rgba() const;
    // "#RRGGBB", or "#RRGGBBAA" with alpha; upper case.
    std::string hex(bool withAlpha) const;
    // Fully saturated, full-value colour of a hue, for the picker's pictures.
    static Color ofHue(float hue, float saturation, float value, float alpha = 1.f);
};

}  // namespace platform::ui
