#pragma once

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

// Every character (code point) advances `advance` x font size; ascent and
// descent are fixed fractions of the size. For tests and headless tools.
class FixedTextMeasurer final : public TextMeasurer {
public:
    explicit FixedTextMeasurer(float advance = 0.5f, float ascent = 0.8f, float descent = 0.2f)
        : advance_(advance), ascent_(ascent), descent_(descent) {}

    float measure(std::string_view text, const FontSpec& font) const override;
    FontMetrics metrics(const FontSpec& font) const override;

private:
    float advance_, ascent_, descent_;
};

}  // namespace platform::ui
