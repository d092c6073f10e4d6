/*
 * Shows an editable line of text with three absolutely positioned parts added to the host:
 * placeholder, selection and caret. show() takes text and offsets from the model, measures
 * prefixes of the shown text to turn offsets into x positions, and places the parts against the
 * host's last layout. The last written values are kept as strings, so a show() in which nothing
 * moved writes no part styles. blink() only works out the caret's phase and the next show() draws
 * it, so a frame calls blink() first. offsetAt() goes the other way, from a pointer position to a
 * model offset.
 */
#include "platform/ui/controls/TextEditView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/controls/TextEditModel.h"
#include "platform/ui/controls/Utf8.h"

namespace platform::ui {

namespace {

// The part lets pointer events through, so a press on it still reaches the field, and it stays
// hidden until show() places it.
std::shared_ptr<Node> makeBar(std::string_view role) {
    auto bar = Node::create("div");
    bar->setAttribute("data-role", role);
    bar->setStyle("position", "absolute");
    bar->setStyle("pointer-events", "none");
    bar->setStyle("display", "none");
    return bar;
}

// Turns the alpha byte into the 0 to 1 range of CSS: 127 becomes 0.498.
std::string cssColor(const Color& c) { return fmt::format("rgba({},{},{},{:.3f})", c.r, c.g, c.b, c.a / 255.0); }

}  // namespace

TextEditView::TextEditView(Node& host, ControlServices services)
    : host_(host), services_(services), selection_(makeBar("selection")), caret_(makeBar("caret")) {
    selection_->setStyle("background-color", "rgba(51,144,255,0.45)");
    placeholder_ = makeBar("placeholder");
    placeholder_->setStyle("white-space", "pre");
    host_.appendChild(placeholder_);
    host_.appendChild(selection_);
    host_.appendChild(caret_);
}

// The host is only referenced and can outlive the view, so the parts are taken out of it here.
TextEditView::~TextEditView() {
    placeholder_->remove();
    selection_->remove();
    caret_->remove();
}

float TextEditView::textOriginX() const {
    const LayoutBox& b = host_.box();
    // A laid-out line already has its alignment in its x. Without one, the text is taken to start
    // at the inner padding edge: the left one, or the right one for right-to-left text.
    if (const Node* t = host_.textBox(); t && !t->box().hidden && !t->box().lines.empty())
        return t->box().x + t->box().lines.front().x;
    bool rtl = host_.computed().direction == Direction::Rtl;
    return rtl ? b.width - b.border[kRight] - b.padding[kRight] : b.border[kLeft] + b.padding[kLeft];
}

// `bytes` is an offset into the shown text, so model offsets go through toDisplay() first. Without
// a measurer each width is 0 and the parts gather at the text's origin.
float TextEditView::widthOf(const std::string& shown, std::size_t bytes) const {
    if (!services_.measurer || bytes == 0) return 0.f;
    return services_.measurer->measure(std::string_view(shown).substr(0, bytes), TextLayout::font(host_.computed()));
}

float TextEditView::caretX(const TextEditModel& model) const {
    std::string shown = model.displayText();
    return textOriginX() - host_.box().border[kLeft] + widthOf(shown, model.toDisplay(model.caret()));
}

std::size_t TextEditView::offsetAt(const TextEditModel& model, float pageX) const {
    std::string shown = model.displayText();
    // Finds the page x where the text starts and subtracts it. With the box at 100, a scroll of 30
    // and an origin of 9, the text starts at 79, so a press at 99 gives x = 20.
    float x = pageX - (host_.box().pageX - host_.scrollLeft() + textOriginX());
    std::size_t best = 0;
    float prev = 0.f;
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t next = utf8::nextBoundary(shown, i);
        float w = widthOf(shown, next);
        // Stops at the first character whose middle lies right of x. With prefix widths 8 and 16
        // and x = 11, the first middle (4) is passed and the second (12) is not, so the offset
        // after the first character wins.
        if (x < (prev + w) / 2.f) break;
        best = next;
        prev = w;
        i = next;
    }
    return model.fromDisplay(best);
}

void TextEditView::placeBar(Node& bar, float left, float width, bool visible, std::string& cache) {
    const LayoutBox& b = host_.box();
    const Node* t = host_.textBox();
    bool hasLine = t && !t->box().hidden && !t->box().lines.empty();
    // Boxes count from the border edge, but an absolutely positioned child counts from the padding
    // edge, hence the border is taken off.
    float top = hasLine ? t->box().y + t->box().lines.front().y - b.border[kTop] : b.padding[kTop];
    float height = hasLine ? t->box().lines.front().height : 0.f;
    if (!hasLine && services_.measurer) {
        const ComputedStyle& s = host_.computed();
        height = s.usedLineHeight(services_.measurer->metrics(TextLayout::font(s)).lineHeight);
    }
    // The key holds the same rounded numbers that are written below, so moves too small to change
    // the text cost nothing.
    std::string key = visible ? fmt::format("{:.2f} {:.2f} {:.2f} {:.2f}", left, top, width, height) : "none";
    if (key == cache) return;
    cache = key;
    bar.setStyle("display", visible ? "block" : "none");
    // A hidden part keeps its old position. Its key is now "none", so the next visible call
    // differs and writes all four values again.
    if (!visible) return;
    bar.setStyle("left", fmt::format("{:.2f}px", left));
    bar.setStyle("top", fmt::format("{:.2f}px", top));
    bar.setStyle("width", fmt::format("{:.2f}px", width));
    bar.setStyle("height", fmt::format("{:.2f}px", height));
}

void TextEditView::show(const TextEditModel& model, bool focused) {
    // Stored first because caretShown() reads it further down.
    focused_ = focused;
    std::string shown = model.displayText();
    if (shown != host_.text()) host_.setText(shown);
    float origin = textOriginX() - host_.box().border[kLeft];
    auto [b, e] = model.selection();
    float selLeft = origin + widthOf(shown, model.toDisplay(b));
    float selRight = origin + widthOf(shown, model.toDisplay(e));
    placeBar(*selection_, selLeft, selRight - selLeft, focused && model.hasSelection(), selectionCache_);
    float caret = origin + widthOf(shown, model.toDisplay(model.caret()));
    std::string color = cssColor(host_.computed().color);
    if (const std::string* now = caret_->style("background-color"); !now || *now != color) caret_->setStyle("background-color", color);
    // A selection replaces the caret: the two are not drawn together.
    placeBar(*caret_, caret, 1.f, caretShown() && !model.hasSelection(), caretCache_);
    // Only a caret that moved pulls the view: focusing by a click keeps the
    // text where it is so the click lands where the player aimed.
    if (model.caret() != lastCaret_ || shown != lastShown_) reveal_ = focused;
    lastCaret_ = model.caret();
    lastShown_ = shown;
    // While the layout is dirty the boxes are out of date, so reveal_ stays set and a later show()
    // does the scrolling.
    if (focused && reveal_ && !host_.layoutDirty() && !host_.box().hidden) {
        keepCaretInView(caret);
        reveal_ = false;
    } else if (!focused && host_.scrollLeft() != 0.f) {
        // A field without the focus goes back to the start of its text.
        host_.setScroll(0.f, 0.f);
    }
    keepLineHeight();
    showPlaceholder(model.value().empty());
}

void TextEditView::setPlaceholder(std::string_view text) {
    if (text != placeholder_->text()) placeholder_->setText(std::string(text));
}

void TextEditView::showPlaceholder(bool empty) {
    placeholderShown_ = empty && !placeholder_->text().empty();
    const ComputedStyle* ph = host_.placeholderStyle();
    Color c = ph ? ph->color : host_.computed().color;
    // Half the alpha of the text colour stands in for a missing placeholder style: 255 becomes
    // 127.
    if (!ph) c.a = static_cast<std::uint8_t>(c.a / 2);
    const LayoutBox& b = host_.box();
    bool rtl = host_.computed().direction == Direction::Rtl;
    // Each value written below is part of this key. A new style must be added here too, or a
    // change in it alone would go unnoticed.
    std::string key = placeholderShown_ ? fmt::format("{} {} {} {:.2f} {:.2f} {:.2f}", cssColor(c), ph ? ph->opacity : 1.f, rtl,
                                                      b.padding[rtl ? kRight : kLeft], b.padding[kTop], b.padding[kBottom])
                                        : "none";
    if (key == placeholderStyleCache_) return;
    placeholderStyleCache_ = key;
    placeholder_->setStyle("display", placeholderShown_ ? "block" : "none");
    if (!placeholderShown_) return;
    placeholder_->setStyle("color", cssColor(c));
    placeholder_->setStyle("opacity", fmt::format("{:.3f}", ph ? ph->opacity : 1.f));
    placeholder_->setStyle(rtl ? "right" : "left", fmt::format("{:.2f}px", b.padding[rtl ? kRight : kLeft]));
    // The other side is written as well, so an offset from before a change of direction does not
    // stay.
    placeholder_->setStyle(rtl ? "left" : "right", "");
    placeholder_->setStyle("top", fmt::format("{:.2f}px", b.padding[kTop]));
}

bool TextEditView::blink(double nowMs) {
    // The phase comes from elapsed time, so skipped frames do not shift it: 600 ms after a wake
    // the caret is off, at 1300 ms (240 into the second cycle) it is on. A start later than nowMs
    // counts as zero, which is on.
    bool on = std::fmod(std::max(0.0, nowMs - blinkStart_), 2 * kBlinkMs) < kBlinkMs;
    caretOn_ = on;
    return caretShown();
}

void TextEditView::keepCaretInView(float caretLocal) {
    const LayoutBox& b = host_.box();
    float view = b.clientWidth > 0.f ? b.clientWidth : b.width - b.border[kLeft] - b.border[kRight];
    // The last position leaves room for the 1px caret. With a view of 200 and paddings of 8 the
    // limits are 8 and 191, so a caret at 250 scrolls the text by 59.
    float first = b.padding[kLeft], last = view - b.padding[kRight] - 1.f;
    if (!host_.computed().isScrollContainer()) return;
    float scroll = host_.scrollLeft();
    if (caretLocal - scroll < first) scroll = caretLocal - first;
    else if (caretLocal - scroll > last) scroll = caretLocal - last;
    scroll = std::max(0.f, scroll);
    if (scroll != host_.scrollLeft()) host_.setScroll(scroll, 0.f);
}

// An empty field keeps one line's height, as pages give it.
void TextEditView::keepLineHeight() {
    if (!services_.measurer) return;
    const ComputedStyle& s = host_.computed();
    const LayoutBox& b = host_.box();
    float line = s.usedLineHeight(services_.measurer->metrics(TextLayout::font(s)).lineHeight);
    // Under border-box, min-height includes padding and border, so they are added to keep a full
    // line inside: a line of 20 with paddings of 4 and borders of 1 needs 30.
    if (s.boxSizing == BoxSizing::BorderBox) line += b.padding[kTop] + b.padding[kBottom] + b.border[kTop] + b.border[kBottom];
    std::string value = fmt::format("{:.2f}px", line);
    if (value == minHeightCache_) return;
    minHeightCache_ = value;
    host_.setStyle("min-height", value);
}

}  // namespace platform::ui
