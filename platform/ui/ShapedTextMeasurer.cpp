#include "platform/ui/ShapedTextMeasurer.h"

#include <fmt/format.h>

#include "platform/gfx/text/TextShaper.h"

namespace platform::ui {
namespace {

constexpr std::size_t kMaxRemembered = 50000;
// Text is shaped at one large size and scaled: browsers place glyphs at
// fractional positions with unhinted advances, which scale linearly.
constexpr float kShapingSize = 1000.f;

text::FontSpec toTextSpec(const FontSpec& f) {
    text::FontSpec fontSpec;
    fontSpec.families = f.families.empty() ? std::vector<std::string>{text::FontLibrary::kDefaultFamily} : f.families;
    fontSpec.size = f.size;
    fontSpec.weight = f.weight;
    fontSpec.italic = f.italic;
    return fontSpec;
}

// The library's generation is part of the key: a font registered later
// (loaded by a style sheet) changes what a family measures.
void fontKey(std::string& key, const FontSpec& f, std::uint32_t generation) {
    key.clear();
    for (const auto& fam : f.families) {
        key += fam;
        key += ',';
    }
    fmt::format_to(std::back_inserter(key), "|{}|{}|{}|{}|", f.size, f.weight, f.italic, generation);
}

}  // namespace

float ShapedTextMeasurer::shapedWidth(std::string_view text, const text::FontSpec& fontSpec) const {
    text::TextLayout layout;
    shaper_.shape(text, fontSpec, text::Direction::Auto, layout);
    return layout.width;
}

ShapedTextMeasurer::ShapedTextMeasurer() : ShapedTextMeasurer(text::TextShaper::shared()) {}

ShapedTextMeasurer::ShapedTextMeasurer(text::TextShaper& shaper) : shaper_(shaper) {}

float ShapedTextMeasurer::measure(std::string_view text, const FontSpec& font) const {
    if (text.empty()) return 0.f;
    fontKey(key_, font, shaper_.fonts().generation());
    key_ += text;
    if (auto it = widths_.find(key_); it != widths_.end()) return it->second;
    text::FontSpec fontSpec = toTextSpec(font);
    fontSpec.size = kShapingSize;
    float width = shapedWidth(text, fontSpec);
    // The shaper leaves trailing spaces out of a line's width; layout needs them.
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == ' ') ++trailing;
    if (trailing > 0) width += float(trailing) * (shapedWidth("| |", fontSpec) - shapedWidth("||", fontSpec));
    width *= font.size / kShapingSize;
    if (widths_.size() >= kMaxRemembered) widths_.clear();
    widths_.emplace(key_, width);
    return width;
}

FontMetrics ShapedTextMeasurer::metrics(const FontSpec& font) const {
    fontKey(key_, font, shaper_.fonts().generation());
    if (auto it = metrics_.find(key_); it != metrics_.end()) return it->second;
    auto& fonts = shaper_.fonts();
    text::FontSpec fontSpec = toTextSpec(font);
    text::FontMetrics m = fonts.font(fonts.primary(fontSpec)).metrics(font.size);
    FontMetrics out{m.ascent, m.descent, m.ascent + m.descent + m.lineGap};
    metrics_.emplace(key_, out);
    return out;
}

}  // namespace platform::ui
