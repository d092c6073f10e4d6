#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// What text layout needs to know about a font.
struct FontSpec {
    std::vector<std::string> families;  // in preference order; generic names allowed
    float size = 16.f;                  // px
    int weight = 400;
    bool italic = false;
};

struct FontMetrics {
    float ascent = 0.f, descent = 0.f;  // both positive, px
    float lineHeight = 0.f;             // "normal" line height, px
};

// Measures text for layout. The overlay's layout sees fonts only through this,
// so tests can use a fixed-advance measurer and the client a shaping engine.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of a run of UTF-8 text on one line, px.
    virtual float measure(std::string_view text, const FontSpec& font) const = 0;
    virtual FontMetrics metrics(const FontSpec& font) const = 0;
};

}  // namespace platform::ui
