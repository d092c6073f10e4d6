#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ComputedStyle.h"
#include "platform/ui/LayoutBox.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

// Breaking a text box's text into lines the CSS way: white space collapsed or
// kept per white-space, soft wraps at spaces, forced breaks at newlines where
// kept, and breaks inside words per word-break and overflow-wrap.
class TextLayout {
public:
    TextLayout(const TextMeasurer& measurer, const ComputedStyle& style);

    // Prepares `text` (collapsing and measuring pieces); call once per text.
    void prepare(std::string_view text);

    // Lines for a content width (INFINITY: no wrapping room, 0: break at every chance).
    std::vector<TextLine> lines(float width) const;
    float minContentWidth() const;
    float maxContentWidth() const;
    float lineHeight() const { return lineHeight_; }
    const std::string& text() const { return text_; }
    static FontSpec font(const ComputedStyle& style);

private:
    struct Piece {
        std::size_t begin, end;
        float width;
        bool space;        // a collapsible or preserved space run: a wrap chance
        bool breakAfter;   // forced line break after this piece
    };
    void addWord(std::size_t begin, std::size_t end);
    bool wrapAllowed() const;
    bool breakInsideWords(bool forMinContent) const;

    const TextMeasurer& measurer_;
    const ComputedStyle& style_;
    FontSpec font_;
    FontMetrics metrics_;
    float lineHeight_ = 0.f;
    std::string text_;
    std::vector<Piece> pieces_;
};

}  // namespace platform::ui
