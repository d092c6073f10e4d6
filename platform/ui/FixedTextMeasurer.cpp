/*
 * Measures text by arithmetic alone, scaling fixed fractions by the font size.
 */
#include "platform/ui/FixedTextMeasurer.h"

namespace platform::ui {

float FixedTextMeasurer::measure(std::string_view text, const FontSpec& font) const {
    std::size_t codePoints = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++codePoints;
    return float(codePoints) * advance_ * font.size;
}

FontMetrics FixedTextMeasurer::metrics(const FontSpec& font) const {
    FontMetrics m;
    m.ascent = ascent_ * font.size;
    m.descent = descent_ * font.size;
    m.lineHeight = m.ascent + m.descent;
    return m;
}

}  // namespace platform::ui
