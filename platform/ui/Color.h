#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::ui {

// Straight (not premultiplied) RGBA, 8 bits a channel.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) { return {r, g, b, a}; }
    std::uint32_t packed() const { return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a; }
    bool operator==(const Color&) const = default;

    // #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla(), named colours
    // and "transparent". `currentcolor` is left to the caller.
    static std::optional<Color> parse(std::string_view text);
};

}  // namespace platform::ui
