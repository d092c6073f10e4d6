#pragma once

#include <string>
#include <unordered_map>

#include "platform/ui/TextMeasurer.h"

namespace platform::text {
class TextShaper;
struct FontSpec;
}

namespace platform::ui {

// Measures with the real fonts: HarfBuzz shaping through the text engine,
// fontconfig for generic and named families. Results are remembered per
// text and font, since layout asks for the same words many times. Main thread only.
class ShapedTextMeasurer final : public TextMeasurer {
public:
    ShapedTextMeasurer();  // uses the process's shared shaper
    explicit ShapedTextMeasurer(text::TextShaper& shaper);

    float measure(std::string_view text, const FontSpec& font) const override;
    FontMetrics metrics(const FontSpec& font) const override;

private:
    float shapedWidth(std::string_view text, const text::FontSpec& fontSpec) const;

    text::TextShaper& shaper_;
    mutable std::unordered_map<std::string, float> widths_;
    mutable std::unordered_map<std::string, FontMetrics> metrics_;
    mutable std::string key_;
};

}  // namespace platform::ui
