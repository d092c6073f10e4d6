/*
 * Lays text out in stages that hand over through member vectors: text is decoded, given bidi
 * levels, cut into runs of one font and level, shaped, broken into lines by the shaped advances,
 * placed in visual order and finally aligned. The per-character vectors share one index, the code
 * point's position in text_, and HarfBuzz clusters use it too. Each stage reads what earlier ones
 * wrote, so layout's order must be kept. The next call overwrites the vectors, so one shaper
 * handles one layout at a time.
 */
#include "platform/gfx/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace platform::text {
namespace {

// Characters that take the font of what precedes them, so that a run is not cut
// inside a word by a space, a combining mark or an emoji joiner.
bool followsPrevious(char32_t c) {
    if (c == ' ' || c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Returns the bytes consumed and leaves U+FFFD in out when the sequence is bad. A wrong lead byte,
// a cut-off tail or a missing continuation consumes one byte, so E2 82 at the end of the text
// gives two U+FFFD; a complete but forbidden sequence such as C0 80 gives one.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    out = 0xFFFD;
    if (length == 0 || i + length > s.size()) return 1;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // starts as 2, becomes 0x82, then 0x20AC.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 1;
        c = c << 6 | (next & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::size_t(length);
    out = c;
    return std::size_t(length);
}

}  // namespace

TextShaper& TextShaper::shared() {
    static TextShaper shaper(FontLibrary::shared());
    return shaper;
}

// The library is held by reference and must outlive the shaper; the HarfBuzz buffer is owned and
// reused from run to run.
TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

void TextShaper::shape(std::string_view text, const FontSpec& font, Direction direction, TextLayout& out) {
    LayoutOptions options;
    options.font = font;
    options.direction = direction;
    layout(text, options, out);
}

void TextShaper::layout(std::string_view text, const LayoutOptions& options, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    const float size = std::max(options.font.size, 0.f);
    const FontId primary = fonts_.primary(options.font);
    const FontMetrics m = fonts_.font(primary).metrics(size);
    out.size = size;
    out.ascent = m.ascent;
    out.descent = m.descent;
    out.lineHeight = options.lineHeight > 0 ? options.lineHeight : m.ascent + m.descent + m.lineGap;
    decode(text);
    resolveLevels(options.direction, out);
    itemise(options, primary);
    breakLines(options, out);
    align(options, out);
    out.height = float(out.lines.size()) * out.lineHeight;
}

void TextShaper::decode(std::string_view text) {
    text_.clear();
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        i += decodeOne(text, i, c);
        // Tabs show as spaces, as canvas text does.
        text_.push_back(c == '\t' ? U' ' : c);
    }
}

void TextShaper::resolveLevels(Direction direction, TextLayout& out) {
    const auto n = text_.size();
    bidiTypes_.resize(n);
    brackets_.resize(n);
    levels_.assign(n, 0);
    // Stands when the text or its first paragraph is empty; otherwise the first paragraph's
    // resolved direction replaces it below.
    out.rightToLeft = direction == Direction::RightToLeft;
    if (n == 0) return;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text_.data());
    fribidi_get_bidi_types(chars, FriBidiStrIndex(n), bidiTypes_.data());
    fribidi_get_bracket_types(chars, FriBidiStrIndex(n), bidiTypes_.data(), brackets_.data());
    // Each paragraph (text between newlines) finds its own direction from its first strong character.
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin;
        while (end < n && !LineBreaker::isNewline(text_[end])) ++end;
        // Set afresh for each paragraph, because FriBidi writes the resolved direction back into
        // base.
        FriBidiParType base = direction == Direction::RightToLeft   ? FRIBIDI_PAR_RTL
                              : direction == Direction::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
        const auto length = FriBidiStrIndex(end - begin);
        // On failure the paragraph gets one flat level, 1 for requested right-to-left and 0
        // otherwise. Between CR and LF lies an empty paragraph, which skips the call.
        if (length > 0 && !fribidi_get_par_embedding_levels_ex(&bidiTypes_[begin], &brackets_[begin], length, &base,
                                                               &levels_[begin]))
            std::fill(levels_.begin() + std::ptrdiff_t(begin), levels_.begin() + std::ptrdiff_t(end),
                      std::int8_t(direction == Direction::RightToLeft));
        if (begin == 0 && length > 0) out.rightToLeft = FRIBIDI_IS_RTL(base);
        // The newline itself takes its paragraph's level.
        if (end < n) levels_[end] = std::int8_t(FRIBIDI_IS_RTL(base) ? 1 : 0);
        begin = end + 1;
    }
}

void TextShaper::itemise(const LayoutOptions& options, FontId primary) {
    items_.clear();
    shaped_.clear();
    advances_.assign(text_.size(), 0);
    for (std::uint32_t i = 0; i < text_.size(); ++i) {
        const char32_t c = text_[i];
        // A newline gets an item of its own: it does not continue the previous one, and the
        // character after it does not continue it.
        const bool newline = LineBreaker::isNewline(c);
        const bool continues = !items_.empty() && items_.back().end == i && !newline &&
                               !LineBreaker::isNewline(text_[i - 1]) && items_.back().level == levels_[i];
        FontId font = primary;
        if (newline) font = primary;
        else if (continues && followsPrevious(c)) font = items_.back().font;
        else font = fonts_.fontFor(c, primary, options.font);
        if (continues && items_.back().font == font) {
            ++items_.back().end;
            continue;
        }
        items_.push_back({font, levels_[i], i, i + 1, 0, 0});
    }
    // Shaped once all the cuts are known, so that HarfBuzz sees complete runs. Newline items keep
    // a glyphCount of 0, which placeLine skips.
    for (Item& item : items_)
        if (!LineBreaker::isNewline(text_[item.begin])) shapeItem(item, options);
}

void TextShaper::shapeItem(Item& item, const LayoutOptions& options) {
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in as context with the item as the part to shape, so Arabic letters can
    // take their joined forms at the edge of a run. It also makes clusters indices into text_.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(text_.data()), int(text_.size()), item.begin,
                        int(item.end - item.begin));
    hb_buffer_set_direction(buffer_, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    // Spaced letters must not join into ligatures, as in browsers.
    static const hb_feature_t noLigatures[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                              {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
    const bool spaced = options.letterSpacing != 0;
    hb_shape(fonts_.font(item.font).hbFont(options.font.size), buffer_, spaced ? noLigatures : nullptr,
             spaced ? 2 : 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    item.firstGlyph = std::uint32_t(shaped_.size());
    item.glyphCount = count;
    for (unsigned g = 0; g < count; ++g) {
        const float advance = float(pos[g].x_advance) / 64;
        shaped_.push_back({item.font, info[g].codepoint, info[g].cluster, advance, float(pos[g].x_offset) / 64,
                           float(pos[g].y_offset) / 64});
        // A cluster's advance gathers on its first character: for an "fi" ligature, f holds it all
        // and i gets nothing.
        advances_[info[g].cluster] += advance;
    }
    for (std::uint32_t i = item.begin; i < item.end; ++i) advances_[i] += options.letterSpacing;
}

void TextShaper::breakLines(const LayoutOptions& options, TextLayout& out) {
    const auto n = std::uint32_t(text_.size());
    LineBreaker::opportunities(text_, options.breakAll, breaks_);
    // A little slack so that a line measured to exactly the wrap width still fits.
    const float limit = options.wrapWidth + 0.01f;
    std::uint32_t begin = 0;
    // Runs once even for empty text, which yields one empty line.
    do {
        std::uint32_t end = n, lastBreak = begin;
        float width = 0;
        for (std::uint32_t i = begin; i < n; ++i) {
            if (i > begin && breaks_[i] == Break::Mandatory) {
                end = i;
                break;
            }
            if (i > begin && breaks_[i] == Break::Allowed) lastBreak = i;
            const char32_t c = text_[i];
            // Spaces and newlines may hang past the limit; they still add to width, so the next
            // visible character is the one that wraps.
            const bool hangs = LineBreaker::isSpace(c) || LineBreaker::isNewline(c);
            // Requiring i > begin puts at least one character on a line, so the loop advances even
            // with a zero wrapWidth. A zero advance, as inside a ligature, does not trigger a
            // wrap. With width 50 and 10-pixel characters, "abcd efgh" overflows at e and goes
            // back to the break at 5, while "abcdefgh" has none and is cut before f.
            if (options.wordWrap && !hangs && i > begin && advances_[i] > 0 && width + advances_[i] > limit) {
                end = lastBreak > begin ? lastBreak : i;
                break;
            }
            width += advances_[i];
        }
        placeLine(begin, end, options, out);
        begin = end;
    } while (begin < n);
    // A closing newline opens one more, empty line.
    if (n > 0 && LineBreaker::isNewline(text_[n - 1])) placeLine(n, n, options, out);
}

void TextShaper::placeLine(std::uint32_t begin, std::uint32_t end, const LayoutOptions& options, TextLayout& out) {
    std::uint32_t visibleEnd = end;
    while (visibleEnd > begin && (LineBreaker::isSpace(text_[visibleEnd - 1]) ||
                                  LineBreaker::isNewline(text_[visibleEnd - 1])))
        --visibleEnd;
    order_.clear();
    // 127 lies above the levels in use, so a line without odd levels skips the reversal.
    std::int8_t maxLevel = 0, minOdd = 127;
    for (std::uint32_t k = 0; k < items_.size(); ++k) {
        const Item& it = items_[k];
        if (it.end <= begin || it.begin >= visibleEnd || it.glyphCount == 0) continue;
        order_.push_back(k);
        maxLevel = std::max(maxLevel, it.level);
        if (it.level % 2) minOdd = std::min(minOdd, it.level);
    }
    // Rule L2 of the bidirectional algorithm: reverse every run at or above each odd level.
    for (int level = maxLevel; level >= minOdd; --level)
        for (std::size_t i = 0; i < order_.size();) {
            if (items_[order_[i]].level < level) {
                ++i;
                continue;
            }
            // With levels 0 1 2 1, level 2 reverses one item alone and level 1 reverses the last
            // three, giving items 0 3 2 1. Glyphs within an item stay put, as HarfBuzz already
            // returns them in visual order.
            std::size_t j = i;
            while (j < order_.size() && items_[order_[j]].level >= level) ++j;
            std::reverse(order_.begin() + std::ptrdiff_t(i), order_.begin() + std::ptrdiff_t(j));
            i = j;
        }
    LayoutLine line;
    line.firstGlyph = std::uint32_t(out.glyphs.size());
    line.textBegin = begin;
    line.textEnd = visibleEnd;
    const auto index = float(out.lines.size());
    // Half the spare height goes above the text: line height 24, ascent 15 and descent 5 put the
    // first baseline at 17 and the second at 41.
    line.baseline = index * out.lineHeight + (out.lineHeight - out.ascent - out.descent) / 2 + out.ascent;
    float pen = 0;
    for (std::uint32_t k : order_) {
        const Item& it = items_[k];
        // Clusters run up a left-to-right run and down a right-to-left one: find the line's part by halving.
        const auto first = shaped_.begin() + it.firstGlyph, last = first + it.glyphCount;
        const bool rtl = it.level % 2;
        // For a right-to-left run with clusters 9 down to 4 and a line from 6 up to but excluding
        // 8, from lands on cluster 7 and to on cluster 5, leaving 7 and 6.
        const auto from = std::partition_point(first, last, [&](const Shaped& s) {
            return rtl ? s.cluster >= visibleEnd : s.cluster < begin;
        });
        const auto to = std::partition_point(from, last, [&](const Shaped& s) {
            return rtl ? s.cluster >= begin : s.cluster < visibleEnd;
        });
        for (auto g = std::uint32_t(from - shaped_.begin()); g < std::uint32_t(to - shaped_.begin()); ++g) {
            const Shaped& s = shaped_[g];
            if (s.cluster < begin || s.cluster >= visibleEnd) continue;
            out.glyphs.push_back({s.font, s.glyph, pen + s.dx, line.baseline - s.dy});
            pen += s.advance;
            // The end of the run is tested first, so the look at g + 1 stays within this item.
            // Spacing follows a cluster as a whole, including the last one on the line.
            const bool clusterEnds = g + 1 == it.firstGlyph + it.glyphCount || shaped_[g + 1].cluster != s.cluster;
            if (clusterEnds) pen += options.letterSpacing;
        }
    }
    line.glyphCount = std::uint32_t(out.glyphs.size()) - line.firstGlyph;
    line.width = pen;
    out.lines.push_back(line);
}

// Needs all the lines, since the widest sets the frame: at 100, a line of 60 moves by 20 when
// centred and by 40 when right-aligned. Glyphs shift in place, so a second pass would shift them
// again.
void TextShaper::align(const LayoutOptions& options, TextLayout& out) {
    out.width = 0;
    for (const LayoutLine& line : out.lines) out.width = std::max(out.width, line.width);
    const float factor = options.align == Align::Center ? 0.5f : options.align == Align::Right ? 1.f : 0.f;
    for (LayoutLine& line : out.lines) {
        line.x = (out.width - line.width) * factor;
        for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) out.glyphs[g].x += line.x;
    }
}

}  // namespace platform::text
