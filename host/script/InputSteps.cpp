/*
 * Turns script steps into synthetic SDL input. begin starts a step and poll is then called until
 * it stops answering Pending; Hold and Drag spread over several polls, while the other kinds do
 * all their work in one. Keys pass through press and release, which keep held_ up to date so that
 * later keys carry the modifiers still down. Positions given in percent are converted with the
 * window's current size.
 */
#include "host/script/InputSteps.h"

#include <algorithm>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "client/_monde/ProjecteurMonde.h"
#include "host/script/SdlInput.h"
#include "platform/app/Window.h"
#include "platform/gfx/gl/Renderer.h"

namespace host::script {
namespace {

using platform::PointerButton;

// Matches by prefix, so "ShiftLeft" and "ShiftRight" both give the shift flag. flag is left alone
// when the answer is false.
bool isModifier(const std::string& code, bool platform::KeyEvent::*& flag) {
    static const std::pair<const char*, bool platform::KeyEvent::*> modifiers[] = {
        {"Shift", &platform::KeyEvent::shift}, {"Control", &platform::KeyEvent::ctrl},
        {"Alt", &platform::KeyEvent::alt}, {"Meta", &platform::KeyEvent::meta}};
    for (const auto& [name, member] : modifiers) {
        if (code.starts_with(name)) {
            flag = member;
            return true;
        }
    }
    return false;
}

}  // namespace

// Keep this list in step with the switch in poll: a kind accepted here but absent there fails as
// "not an input step".
bool InputSteps::handles(StepKind kind) {
    switch (kind) {
        case StepKind::Click: case StepKind::Type: case StepKind::Key: case StepKind::Hold:
        case StepKind::KeyDown: case StepKind::KeyUp: case StepKind::RightClick: case StepKind::Wheel:
        case StepKind::Drag: case StepKind::FocusOut: case StepKind::FocusIn: case StepKind::ClickWorld:
            return true;
        default:
            return false;
    }
}

// Must run before the first poll of a Hold or Drag: it presses the key or button and resets the
// counter that poll continues from.
void InputSteps::begin(const ScriptStep& step) {
    if (step.kind == StepKind::Hold) {
        press(step.key);
        repeatsSent_ = 0;
    } else if (step.kind == StepKind::Drag) {
        const float x = windowX(step.x, step.xPercent), y = windowY(step.y, step.yPercent);
        SdlInput::move(x, y);
        SdlInput::button(x, y, PointerButton::Left, true);
        movesSent_ = 0;
    }
}

Outcome InputSteps::poll(const ScriptStep& step, std::int64_t elapsedMs, std::string& why) {
    switch (step.kind) {
        case StepKind::Click:
            click(windowX(step.x, step.xPercent), windowY(step.y, step.yPercent), PointerButton::Left);
            break;
        case StepKind::RightClick:
            click(windowX(step.x, step.xPercent), windowY(step.y, step.yPercent), PointerButton::Right);
            break;
        case StepKind::Type: SdlInput::text(step.text); break;
        case StepKind::Key:
            press(step.key);
            release(step.key);
            break;
        case StepKind::KeyDown: press(step.key); break;
        case StepKind::KeyUp: release(step.key); break;
        case StepKind::Hold: return hold(step, elapsedMs);
        case StepKind::Drag: return drag(step);
        case StepKind::Wheel: wheel(step); break;
        case StepKind::FocusOut: loseFocus(); break;
        case StepKind::FocusIn: SdlInput::focus(true); break;
        case StepKind::ClickWorld: return clickWorld(step, why);
        default: why = "not an input step"; return Outcome::Failed;
    }
    return Outcome::DoneNextFrame;
}

void InputSteps::click(float x, float y, PointerButton button) {
    SdlInput::move(x, y);
    SdlInput::button(x, y, button, true);
    SdlInput::button(x, y, button, false);
}

// Down since begin(); repeats as they fall due on the loop's clock, then the release.
Outcome InputSteps::hold(const ScriptStep& step, std::int64_t elapsedMs) {
    // Capped at the step's length, so a late frame sends no repeats beyond the time the key was
    // meant to be held.
    const std::int64_t heldMs = std::min(elapsedMs, std::int64_t(step.waitMs));
    // The first repeat falls due at the delay itself, then one per interval. If the delay were 500
    // and the interval 50, 620 ms would give 1 + 120 / 50 = 3 in whole numbers.
    const std::int64_t due = heldMs < kRepeatDelayMs ? 0 : 1 + (heldMs - kRepeatDelayMs) / kRepeatIntervalMs;
    platform::KeyEvent repeat = step.key;
    repeat.repeat = true;
    // Sends only what is missing, so a slow frame catches up with several repeats at once.
    for (; repeatsSent_ < due; ++repeatsSent_) send(repeat);
    if (double(elapsedMs) < step.waitMs) return Outcome::Pending;
    release(step.key);
    return Outcome::DoneNextFrame;
}

// Pressed in begin(); one move a frame along the line, then the release at the end.
Outcome InputSteps::drag(const ScriptStep& step) {
    const float x0 = windowX(step.x, step.xPercent), y0 = windowY(step.y, step.yPercent);
    const float x1 = windowX(step.to.x, step.to.xPercent), y1 = windowY(step.to.y, step.to.yPercent);
    // Counted before dividing, so the starting point is not sent again: with 4 moves, t runs 0.25,
    // 0.5, 0.75, 1, and the release follows in the same poll as the last move.
    ++movesSent_;
    const float t = float(movesSent_) / float(step.moves);
    SdlInput::move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    if (movesSent_ < step.moves) return Outcome::Pending;
    SdlInput::button(x1, y1, PointerButton::Left, false);
    return Outcome::DoneNextFrame;
}

// The wheel reports no modifiers: the player holds their keys around it.
void InputSteps::wheel(const ScriptStep& step) {
    for (const auto& key : step.modifiers) press(key);
    if (!step.atPointer) SdlInput::move(windowX(step.x, step.xPercent), windowY(step.y, step.yPercent));
    SdlInput::wheel(float(step.dx), float(step.dy));
    // Released in reverse order of pressing, within the same poll, so the modifiers do not leak
    // into the next step.
    for (auto key = step.modifiers.rbegin(); key != step.modifiers.rend(); ++key) release(*key);
}

Outcome InputSteps::clickWorld(const ScriptStep& step, std::string& why) {
    const auto& projecteur = ProjecteurMonde::actuel();
    if (!projecteur) {
        why = "no world to click in";
        return Outcome::Failed;
    }
    // The renderer draws at the logical size, stretched over the window.
    const auto point = projecteur(step.x, step.y);
    // Scales from logical to window size: at a logical width of 640 and a window width of 1280, x
    // = 300 becomes 600. A point that cannot be projected becomes -1, so the range check below
    // refuses it too.
    const float x = point ? float(point->x) * float(window_.width()) / float(std::max(1, logical_.width())) : -1;
    const float y = point ? float(point->y) * float(window_.height()) / float(std::max(1, logical_.height())) : -1;
    if (x < 0 || y < 0 || x >= float(window_.width()) || y >= float(window_.height())) {
        why = fmt::format("the world point {:g} {:g} is not on the screen", step.x, step.y);
        return Outcome::Failed;
    }
    click(x, y, PointerButton::Left);
    return Outcome::DoneNextFrame;
}

// held_ keeps one entry per key code, latest press last; pressing a held key again moves it to the
// end. The key is added before sending, so a modifier's own press already carries its flag.
void InputSteps::press(platform::KeyEvent key) {
    key.down = true;
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const auto& k) { return k.code == key.code; }),
                held_.end());
    held_.push_back(key);
    send(key);
}

// key is taken by value because loseFocus passes held_.back(), an element the erase destroys. It
// leaves held_ before sending, so releasing one Shift keeps the shift flag if the other is still
// held.
void InputSteps::release(platform::KeyEvent key) {
    key.down = false;
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const auto& k) { return k.code == key.code; }),
                held_.end());
    send(key);
}

// A key without a scan code is only logged; the step carries on and does not fail.
void InputSteps::send(const platform::KeyEvent& key) {
    if (!SdlInput::key(withHeldModifiers(key))) spdlog::warn("[script] key {} has no scan code; not sent", key.code);
}

// As SDL does when the window loses the keyboard: every held key is released, then the focus goes.
void InputSteps::loseFocus() {
    while (!held_.empty()) release(held_.back());
    SdlInput::focus(false);
}

// Only adds flags: those the script set on the key itself stay, whatever is held.
platform::KeyEvent InputSteps::withHeldModifiers(platform::KeyEvent key) const {
    bool platform::KeyEvent::*flag = nullptr;
    for (const auto& held : held_)
        if (isModifier(held.code, flag)) key.*flag = true;
    return key;
}

// 50 percent of a window 1280 wide gives 640; without percent the value is already a window
// coordinate.
float InputSteps::windowX(double value, bool percent) const {
    return float(percent ? value / 100 * window_.width() : value);
}

float InputSteps::windowY(double value, bool percent) const {
    return float(percent ? value / 100 * window_.height() : value);
}

}  // namespace host::script
