/*
 * Plain float value types for positions and areas, zero by default.
 */
#pragma once

namespace platform::gfx {

struct Point {
    float x = 0, y = 0;
};

struct Rectangle {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform::gfx
