#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/controls/ControlServices.h"

namespace platform::ui {

class Node;
class TextEditModel;

// Shows a TextEditModel in its host node with ordinary nodes: the shown text
// as the host's text, the selection as a translucent box over it, the caret as
// a thin blinking bar, and long text scrolled so the caret stays in view.
// Positions come from the host's last layout, so show() is called again after
// each layout (the owner's tick does it); a frame is then: events, document
// update, tick, update again if the tick changed anything, paint.
class TextEditView {
public:
    TextEditView(Node& host, ControlServices services);
    ~TextEditView();
    TextEditView(const TextEditView&) = delete;
    TextEditView& operator=(const TextEditView&) = delete;

    void show(const TextEditModel& model, bool focused);
    // Text shown while the value is empty, in the host's ::placeholder style
    // (colour and opacity; a dimmed text colour without one).
    void setPlaceholder(std::string_view text);
    bool placeholderShown() const { return placeholderShown_; }
    // Restarts the blink with the caret on, as after every key.
    void wake(double nowMs) { blinkStart_ = nowMs; }
    // Advances the blink; returns whether the caret is drawn.
    bool blink(double nowMs);

    // The model offset nearest a page x, by the measured advances of the shown text.
    std::size_t offsetAt(const TextEditModel& model, float pageX) const;
    // The caret's x in the host's padding box (before scrolling), px.
    float caretX(const TextEditModel& model) const;
    bool caretShown() const { return caretOn_ && focused_; }

    static constexpr double kBlinkMs = 530.0;

private:
    float textOriginX() const;  // where the text starts, host border-box x
    float widthOf(const std::string& shown, std::size_t bytes) const;
    void placeBar(Node& bar, float left, float width, bool visible, std::string& cache);
    void keepCaretInView(float caretLocal);
    void keepLineHeight();
    void showPlaceholder(bool empty);

    Node& host_;
    ControlServices services_;
    std::shared_ptr<Node> selection_, caret_, placeholder_;
    std::string placeholderStyleCache_;
    bool placeholderShown_ = false;
    std::string selectionCache_, caretCache_, minHeightCache_;
    std::size_t lastCaret_ = 0;
    bool reveal_ = false;  // the caret moved: scroll it into view once laid out
    std::string lastShown_;
    double blinkStart_ = 0.0;
    bool caretOn_ = true, focused_ = false;
};

}  // namespace platform::ui
