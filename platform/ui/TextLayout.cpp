/*
 * Breaks text into lines in two stages. prepare() normalises the white space and cuts the text
 * into measured words and space runs; lines() then fills lines greedily from those pieces, and can
 * be asked for several widths after one prepare(). Offsets in the resulting lines refer to the
 * prepared text(), not to the raw input. The measurer and the style are held by reference and must
 * outlive the object.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Steps over UTF-8 continuation bytes (10xxxxxx), so a word is never cut inside a character: from
// the start of a two-byte "é" it returns 2.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

bool collapsesSpaces(WhiteSpace w) { return w == WhiteSpace::Normal || w == WhiteSpace::NoWrap || w == WhiteSpace::PreLine; }
// pre-line is in both groups: its spaces collapse while its newlines stay.
bool keepsNewlines(WhiteSpace w) { return w != WhiteSpace::Normal && w != WhiteSpace::NoWrap; }

}  // namespace

TextLayout::TextLayout(const TextMeasurer& measurer, const ComputedStyle& style)
    : measurer_(measurer), style_(style), font_(font(style)) {
    // With ascent 14.6, descent 3.7 and line height 19.3, the normal height below is 15 + 4 + 1 =
    // 20. The font's extra gap is kept unrounded and never counts as negative.
    metrics_ = measurer_.metrics(font_);
    // Browsers round ascent and descent to whole pixels for the normal line height.
    float normal = std::round(metrics_.ascent) + std::round(metrics_.descent) + std::max(0.f, metrics_.lineHeight - metrics_.ascent - metrics_.descent);
    lineHeight_ = style.usedLineHeight(normal);
}

FontSpec TextLayout::font(const ComputedStyle& style) {
    FontSpec f;
    f.families = style.fontFamily;
    f.size = style.fontSize;
    f.weight = style.fontWeight;
    f.italic = style.fontStyle != FontStyle::Normal;
    return f;
}

// Under pre-line, "a  b \n c" becomes "a b\nc" and yields the pieces "a", " ", "b" with a forced
// break, and "c".
void TextLayout::prepare(std::string_view raw) {
    text_.clear();
    pieces_.clear();
    WhiteSpace ws = style_.whiteSpace;
    // Collapse: runs of spaces and tabs become one space; newlines become spaces
    // unless kept; spaces around kept newlines vanish.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // Dropped so that a CR LF pair counts as one newline.
        if (c == '\r') continue;
        if (c == '\n' && keepsNewlines(ws)) {
            if (collapsesSpaces(ws))
                while (!text_.empty() && text_.back() == ' ') text_.pop_back();
            text_ += '\n';
            continue;
        }
        bool space = c == ' ' || c == '\t' || c == '\n' || c == '\f';
        if (space && collapsesSpaces(ws)) {
            if (text_.empty() || text_.back() == ' ' || text_.back() == '\n') continue;
            text_ += ' ';
            continue;
        }
        // Where spaces are preserved a tab becomes a single space; there are no tab stops.
        text_ += c == '\t' ? ' ' : c;
    }
    if (collapsesSpaces(ws)) {
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    }
    std::size_t wordStart = std::string::npos;
    // Runs one step past the end with a pretend newline, which flushes the last word. The break
    // further down stops it from adding a forced line break.
    for (std::size_t i = 0; i <= text_.size(); ++i) {
        char c = i < text_.size() ? text_[i] : '\n';
        if (c != ' ' && c != '\n') {
            if (wordStart == std::string::npos) wordStart = i;
            continue;
        }
        if (wordStart != std::string::npos) addWord(wordStart, i);
        wordStart = std::string::npos;
        if (i == text_.size()) break;
        if (c == '\n') {
            // The break is hung on the piece before it. When that piece already ends a line, or
            // there is none, an empty piece stands for the blank line: "a\n\nb" gives three lines.
            if (pieces_.empty() || pieces_.back().breakAfter) pieces_.push_back({i, i, 0.f, false, true});
            else pieces_.back().breakAfter = true;
            continue;
        }
        float w = measurer_.measure(" ", font_);
        // A run of preserved spaces grows into one piece, but never across a forced break.
        if (!pieces_.empty() && pieces_.back().space && !pieces_.back().breakAfter) {
            pieces_.back().end = i + 1;
            pieces_.back().width += w;
        } else {
            pieces_.push_back({i, i + 1, w, true, false});
        }
    }
}

void TextLayout::addWord(std::size_t begin, std::size_t end) {
    std::string_view word(text_.data() + begin, end - begin);
    pieces_.push_back({begin, end, measurer_.measure(word, font_), false, false});
}

bool TextLayout::wrapAllowed() const {
    return style_.whiteSpace != WhiteSpace::NoWrap && style_.whiteSpace != WhiteSpace::Pre;
}

bool TextLayout::breakInsideWords(bool forMinContent) const {
    if (style_.wordBreak == WordBreak::BreakAll || style_.overflowWrap == OverflowWrap::Anywhere) return true;
    // break-word only breaks when a word does not fit; it does not shrink min-content.
    return !forMinContent && (style_.overflowWrap == OverflowWrap::BreakWord || style_.wordBreak == WordBreak::BreakWord);
}

std::vector<TextLine> TextLayout::lines(float width) const {
    std::vector<TextLine> out;
    TextLine line;
    bool open = false;
    // Width of the spaces at the end of the open line, taken off when it closes. The line's end
    // offset still includes them, and under `pre` they keep their width.
    float trailingSpace = 0.f;
    auto close = [&] {
        line.width -= trailingSpace;
        line.height = lineHeight_;
        out.push_back(line);
        open = false;
        trailingSpace = 0.f;
    };
    auto begin = [&](std::size_t at) {
        line = TextLine{at, at, 0.f, 0.f, 0.f, 0.f, 0.f};
        open = true;
    };
    bool wrap = wrapAllowed();
    // Zero is the width minContentWidth() asks with, so it selects the min-content rule for
    // splitting words.
    bool splitWords = breakInsideWords(width <= 0.f);
    for (const Piece& p : pieces_) {
        if (!open) {
            if (p.space && wrap && collapsesSpaces(style_.whiteSpace) && !out.empty()) {
                if (p.breakAfter) begin(p.end), close();
                continue;  // a collapsible space at a soft wrap vanishes
            }
            begin(p.begin);
        }
        if (p.space) {
            line.width += p.width;
            line.end = p.end;
            trailingSpace = collapsesSpaces(style_.whiteSpace) || style_.whiteSpace == WhiteSpace::PreWrap ? trailingSpace + p.width : 0.f;
        } else {
            // The small tolerance absorbs rounding, so text laid out at its own max-content width
            // does not wrap.
            bool fits = line.width + p.width <= width + 0.01f;
            // Needs something on the line already; otherwise a word wider than the box would leave
            // an empty line before it.
            if (!fits && wrap && line.end > line.begin) {
                close();
                begin(p.begin);
            }
            // Tested after the wrap above, so a word moves to a fresh line before it is split. At
            // width 50, an 80 wide word of eight equal letters gives lines of 50 and 30.
            if (wrap && splitWords && line.width + p.width > width + 0.01f) {
                // Break the word between code points where it overflows.
                std::size_t i = p.begin;
                while (i < p.end) {
                    std::size_t next = nextCodePoint(text_, i);
                    std::string_view piece(text_.data() + i, next - i);
                    float w = measurer_.measure(piece, font_);
                    // At least one code point goes on each line, which keeps the loop moving even
                    // at width 0.
                    if (line.end > line.begin && line.width + w > width + 0.01f) {
                        close();
                        begin(i);
                    }
                    line.width += w;
                    line.end = next;
                    i = next;
                }
            } else {
                line.width += p.width;
                line.end = p.end;
            }
            trailingSpace = 0.f;
        }
        if (p.breakAfter) close();
    }
    if (open) close();
    float y = 0.f;
    // Spare line height is shared equally above and below the text. With height 24, ascent 14 and
    // descent 4, half is 3, so baselines fall at 17 and 41. A line height below the font's own
    // makes it negative.
    float half = (lineHeight_ - metrics_.ascent - metrics_.descent) / 2.f;
    for (auto& l : out) {
        l.y = y;
        l.baseline = y + half + metrics_.ascent;
        y += lineHeight_;
    }
    return out;
}

// At width 0 each allowed break is taken, so the widest unbreakable run decides.
float TextLayout::minContentWidth() const {
    float widest = 0.f;
    for (const auto& l : lines(0.f)) widest = std::max(widest, l.width);
    return widest;
}

// With unlimited room only forced breaks end a line, so this is the longest line as written.
float TextLayout::maxContentWidth() const {
    float widest = 0.f;
    for (const auto& l : lines(INFINITY)) widest = std::max(widest, l.width);
    return widest;
}

}  // namespace platform::ui
