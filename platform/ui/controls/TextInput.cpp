/*
 * Makes a node a one-line field by wrapping a TextEditor and feeding it from the node's
 * attributes. syncAttributes() carries them into the model, the view and the node's styles. It
 * runs before each editor event, before text is set or typed through this class, and on every
 * tick, so changed attributes are picked up without a notification.
 */
#include "platform/ui/controls/TextInput.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

namespace {

// Accepts only a string that is a number from end to end: "12" gives 12, while "12px", "-1", an
// empty string or a number too large for size_t gives nothing.
std::optional<std::size_t> count(const std::string* text) {
    if (!text) return std::nullopt;
    std::size_t n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return n;
}

}  // namespace

TextInput::TextInput(std::shared_ptr<Node> node, ControlServices services)
    : editor_(std::move(node), services, {.changeOnBlur = true, .beforeEvent = [this] { syncAttributes(); }}), services_(services),
      registration_(services.registry, this, [this](double now) { tick(now); }) {
    Node& n = editor_.node();
    // What a field needs whatever the style sheet says: spaces kept, one
    // line, long text scrolled inside, parts placed against the field.
    n.setStyle("white-space", "pre");
    n.setStyle("overflow", "hidden");
    n.setStyle("position", "relative");
    n.setStyle("cursor", "text");
    // The value attribute supplies just the first value. syncAttributes() does not read it, so
    // changing it later leaves the typed text alone.
    if (const std::string* v = n.attribute("value")) editor_.setValue(*v);
    syncAttributes();
}

void TextInput::setValue(std::string_view text) {
    // Comes first so that the model has the current maxlength and type before the text arrives.
    syncAttributes();
    editor_.setValue(text);
}

void TextInput::typeText(std::string_view text) {
    syncAttributes();
    editor_.typeText(text);
}

bool TextInput::placeholderShown() const { return editor_.view().placeholderShown(); }

void TextInput::syncAttributes() {
    Node& n = node();
    TextEditModel& m = editor_.model();
    const std::string* type = n.attribute("type");
    bool password = type && *type == "password";
    m.setMaxLength(count(n.attribute("maxlength")));
    const std::string* dir = n.attribute("dir");
    // Either the attribute or the computed direction is enough, so a style sheet can also make the
    // field right-to-left.
    m.setRightToLeft((dir && *dir == "rtl") || n.computed().direction == Direction::Rtl);
    if (dir && (*dir == "rtl" || *dir == "ltr")) {
        if (const std::string* now = n.style("direction"); !now || *now != *dir) n.setStyle("direction", *dir);
    }
    const std::string* ph = n.attribute("placeholder");
    editor_.view().setPlaceholder(ph ? *ph : std::string());
    if (password != m.password()) {
        m.setPassword(password);
        // Changing to or from a password changes the displayed text, so it is shown again at once.
        editor_.refresh();
    }
    applySize();
}

// A page sizes a field by its size attribute, in average characters.
void TextInput::applySize() {
    auto chars = count(node().attribute("size"));
    std::string value;
    if (chars && *chars > 0) {
        // In em, so the width follows the font size without waiting for a layout.
        const ComputedStyle& s = node().computed();
        FontSpec font = TextLayout::font(s);
        // Width of "0" as a share of the font size, or 0.55 without a measurer. If "0" is 8px wide
        // at 16px, a size of 20 gives 20 * 0.5 = "10.000em".
        float perChar = services_.measurer && s.fontSize > 0.f ? services_.measurer->measure("0", font) / s.fontSize : 0.55f;
        value = fmt::format("{:.3f}em", static_cast<float>(*chars) * perChar);
    }
    // A missing, malformed or zero size leaves the value empty, which matches the initial cache,
    // so a field that never had a size gets no min-width.
    if (value == sizeCache_) return;
    sizeCache_ = value;
    node().setStyle("min-width", value);
}

void TextInput::tick(double nowMs) {
    syncAttributes();
    editor_.tick(nowMs);
}

}  // namespace platform::ui
