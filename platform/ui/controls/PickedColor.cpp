/*
 * Converts between 8-bit RGBA and the HSV state a picker edits, and reads and writes hex colour
 * text. Parsing only returns a colour; storing it takes a separate setRgba call, which leaves the
 * old hue in place for greys and blacks. Reading back goes through ofHue, so the hex text and the
 * shown colour round alike.
 */
#include "platform/ui/controls/PickedColor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform::ui {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamped before the cast, since a value such as 1.01 would give 258 and wrap round to 2.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::optional<Color> PickedColor::parseHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = hexDigit(text[i])) < 0) return std::nullopt;
    auto pair = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
    if (text.size() == 3) {
        // One digit d stands for dd, and 16d + d is 17d: "8" gives 136, "F" gives 255.
        auto twice = [&](int i) { return static_cast<std::uint8_t>(digits[i] * 17); };
        return Color{twice(0), twice(1), twice(2), 255};
    }
    return Color{pair(0), pair(2), pair(4), text.size() == 8 ? pair(6) : std::uint8_t{255}};
}

void PickedColor::setRgba(const Color& c) {
    float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    value = hi;
    alpha = c.a / 255.f;
    if (hi <= 0.f) return;  // black: hue and saturation stay as they were
    if (d <= 0.f) {
        saturation = 0.f;  // grey: the hue stays
        return;
    }
    saturation = d / hi;
    // d is above zero here, so the divisions are defined. For (255, 0, 128) red is highest and h
    // is about -0.5; the next line turns -30 degrees into 330.
    float h = hi == r ? std::fmod((g - b) / d, 6.f) : hi == g ? (b - r) / d + 2.f : (r - g) / d + 4.f;
    hue = std::fmod(h * 60.f + 360.f, 360.f);
}

Color PickedColor::ofHue(float hue, float saturation, float value, float alpha) {
    // The double fmod brings negative hues into range as well: -30 becomes 330, so h is 5.5 and
    // the default case applies.
    float h = std::fmod(std::fmod(hue, 360.f) + 360.f, 360.f) / 60.f;
    // Hue 30 at full saturation and value gives h 0.5, c 1, x 0.5 and m 0, which is (255, 128, 0).
    float c = value * saturation, x = c * (1.f - std::abs(std::fmod(h, 2.f) - 1.f)), m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return Color{toByte(r + m), toByte(g + m), toByte(b + m), toByte(alpha)};
}

Color PickedColor::rgba() const { return ofHue(hue, saturation, value, alpha); }

std::string PickedColor::hex(bool withAlpha) const {
    Color c = rgba();
    return withAlpha ? fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a) : fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

}  // namespace platform::ui
