#pragma once
#include <cstdint>

namespace platform::gfx {

// Blending of premultiplied colours over what is already drawn.
enum class BlendMode : std::uint8_t { Normal, Add, Multiply, Screen };

}  // namespace platform::gfx
