#pragma once

#include <cmath>
#include <limits>

namespace platform::ui {

inline constexpr float kUndefined = std::numeric_limits<float>::quiet_NaN();
inline bool defined(float v) { return !std::isnan(v); }
inline float orElse(float v, float fallback) { return defined(v) ? v : fallback; }

struct Size {
    float width = kUndefined, height = kUndefined;
    float& along(bool horizontal) { return horizontal ? width : height; }
    float along(bool horizontal) const { return horizontal ? width : height; }
};

// The room a box is laid out in, per axis: a definite length, or one of the
// two intrinsic sizing constraints.
struct Available {
    enum class Kind : unsigned char { Definite, MinContent, MaxContent };
    Kind kind = Kind::MaxContent;
    float value = 0.f;

    static Available definite(float v) { return {Kind::Definite, v < 0.f ? 0.f : v}; }
    static Available minContent() { return {Kind::MinContent, 0.f}; }
    static Available maxContent() { return {Kind::MaxContent, 0.f}; }
    bool isDefinite() const { return kind == Kind::Definite; }
    float orInfinity() const { return kind == Kind::Definite ? value : kind == Kind::MaxContent ? INFINITY : 0.f; }
    Available minus(float v) const { return kind == Kind::Definite ? definite(value - v) : *this; }
    bool operator==(const Available&) const = default;
};

struct AvailableSize {
    Available width, height;
    Available& along(bool horizontal) { return horizontal ? width : height; }
    const Available& along(bool horizontal) const { return horizontal ? width : height; }
};

// Measure: only the size is wanted. Layout: place the subtree too.
enum class LayoutMode : unsigned char { Measure, Layout };

// Inputs of one layout call: sizes the parent has fixed (border box, NaN when
// not fixed), the containing block for percentages (NaN when indefinite), the room.
// A known height may still be indefinite for percentages inside the box, when
// it was found from the content (an auto height clamped, a content-sized item).
struct LayoutInput {
    Size known;
    Size parentSize;
    AvailableSize available;
    LayoutMode mode = LayoutMode::Measure;
    bool indefiniteHeight = false;
};

}  // namespace platform::ui
