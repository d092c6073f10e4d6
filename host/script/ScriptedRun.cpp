/*
 * Plays a list of parsed steps from a Low-priority ticker listener, a slice per frame, until the
 * last step passes or one fails. Each frame picks up at the current step, begins it once, then
 * polls it; steps that pass at once are followed by the next in the same frame, while a pending
 * one is polled again a frame later. The step index, the started flag and the start time carry
 * that position between frames. Checks return an outcome and report their own failure first, and
 * both endings set the finished flag and stop the frame loop.
 */
#include "host/script/ScriptedRun.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <filesystem>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "corvelle/interface/brindle/PageBrindle.h"
#include "host/GameRuntime.h"
#include "host/script/ChatText.h"
#include "host/script/OverlayText.h"
#include "host/script/QuickPng.h"
#include "host/script/ScriptParser.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Window.h"

namespace host {

using script::ScriptStep;
using script::StepKind;

namespace {

// Resize steps use this fixed limit; step.timeoutMs is not consulted for them.
constexpr std::int64_t kResizeTimeoutMs = 5000;

// The g format drops trailing zeros: 5000 gives "5 s" and 1500 gives "1.5 s".
std::string seconds(double ms) {
    return fmt::format("{:g} s", ms / 1000);
}

// One UTF-8 sequence per piece, as a keyboard delivers one character at a time.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 become one
        // piece. Starting at 1 keeps the loop moving even when a piece begins with a stray
        // continuation byte.
        std::size_t n = 1;
        while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

}  // namespace

std::unique_ptr<ScriptedRun> ScriptedRun::start(const std::string& scriptPath, const std::string& screenshotDir,
                                                const Services& services, std::string& error) {
    auto steps = script::ScriptParser::parseFile(scriptPath, error);
    if (!steps) return nullptr;
    return start(std::move(*steps), screenshotDir, services, error);
}

// Returns null when the folder cannot be made or the output watch does not start. Nothing is
// registered with the ticker until both have succeeded.
std::unique_ptr<ScriptedRun> ScriptedRun::start(std::vector<ScriptStep> steps, const std::string& screenshotDir,
                                                const Services& services, std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error here, so repeated runs can share one.
    std::filesystem::create_directories(screenshotDir, ec);
    if (ec) {
        error = "cannot make the screenshot folder " + screenshotDir + ": " + ec.message();
        return nullptr;
    }
    std::unique_ptr<script::OutputWatch> output;
    // The watch starts before the first step is played, not when its step comes up, so a wait can
    // be met by a line that an earlier step caused. waitOutput() relies on this: any WaitOutput
    // step in the list means output_ is set.
    if (std::any_of(steps.begin(), steps.end(), [](const ScriptStep& s) { return s.kind == StepKind::WaitOutput; })) {
        output = script::OutputWatch::start(error);
        if (!output) return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ScriptedRun>(new ScriptedRun(std::move(steps), screenshotDir, services, std::move(output)));
}

ScriptedRun::ScriptedRun(std::vector<ScriptStep> steps, std::string screenshotDir, const Services& services,
                         std::unique_ptr<script::OutputWatch> output)
    : steps_(std::move(steps)),
      screenshotDir_(std::move(screenshotDir)),
      services_(services),
      input_(services.window, services.game.renderer()),
      output_(std::move(output)) {
    // Registered last, once all members are built, because the callback captures this. Low
    // priority with insertion order puts it behind the drawing listeners added earlier.
    listener_ = services_.ticker.add([this](const platform::FrameTicker&) { frame(); }, platform::TickerPriority::Low);
    spdlog::info("[script] {} steps; screenshots in {}", steps_.size(), screenshotDir_);
}

// The listener holds a raw this, so it must leave the ticker before the object goes. The ticker
// therefore has to be alive at this point.
ScriptedRun::~ScriptedRun() { services_.ticker.remove(listener_); }

// Runs after the frame is drawn: the overlay is laid out and the window holds the picture.
void ScriptedRun::frame() {
    // Stopping the frame loop does not unregister the listener, so a later tick may still arrive
    // after the run has ended.
    if (finished_) return;
    // Drained on every frame of the run, whichever kind of step is current.
    if (output_) output_->drain();
    while (index_ < steps_.size()) {
        // Read afresh for each step: a screenshot before it may have taken seconds.
        const std::int64_t now = services_.loop.nowMs();
        const ScriptStep& step = steps_[index_];
        if (!stepStarted_) {
            stepStarted_ = true;
            // The same reading of the clock serves the first poll, so elapsed time starts at
            // exactly 0 and a wait of 0 ms passes in the frame that began it.
            stepStartMs_ = now;
            spdlog::info("[script] step {}/{}: {}", index_ + 1, steps_.size(), describe(step));
            begin(step);
        }
        const Outcome outcome = poll(step, now - stepStartMs_);
        // Pending keeps the index and start time for the next frame. Failed has already gone
        // through fail(), which ended the run, and leaves index_ on the failing step.
        if (outcome == Outcome::Pending || outcome == Outcome::Failed) return;
        ++index_;
        stepStarted_ = false;
        // Input shows in the next frame; the next step looks at that one.
        if (outcome == Outcome::DoneNextFrame) return;
    }
    // An empty list comes straight here on the first frame and counts as passed.
    spdlog::info("[script] all {} steps passed; screenshots in {}", steps_.size(), screenshotDir_);
    end();
}

// Only input and resize steps have something to set off; the other kinds do all their work in
// poll().
void ScriptedRun::begin(const ScriptStep& step) {
    if (script::InputSteps::handles(step.kind)) input_.begin(step);
    if (step.kind != StepKind::Resize) return;
    // As a player would: leave full screen, then size the window; the window's own
    // events tell the game.
    services_.window.setFullscreen(false);
    // Without a current GL window no size is requested, and the step passes only if the window has
    // that size anyway. The int casts match those in resized(), so a fractional size still
    // compares equal.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowSize(window, int(step.x), int(step.y));
}

ScriptedRun::Outcome ScriptedRun::poll(const ScriptStep& step, std::int64_t elapsedMs) {
    if (script::InputSteps::handles(step.kind)) {
        std::string why;
        const Outcome outcome = input_.poll(step, elapsedMs, why);
        // The input steps only hand back a reason; logging it and ending the run happens here.
        if (outcome == Outcome::Failed) fail(why);
        return outcome;
    }
    switch (step.kind) {
    case StepKind::WaitText:
        return waitText(step, elapsedMs, true);
    case StepKind::WaitGone:
        return waitText(step, elapsedMs, false);
    case StepKind::ExpectText:
        return waitText(step, -1, true);
    case StepKind::ClickText:
        return clickText(step, elapsedMs, platform::PointerButton::Left);
    case StepKind::RightClickText:
        return clickText(step, elapsedMs, platform::PointerButton::Right);
    case StepKind::WaitOutput:
        return waitOutput(step, elapsedMs);
    case StepKind::WaitChat:
        return waitChat(step, elapsedMs);
    case StepKind::Wait:
        return double(elapsedMs) >= step.waitMs ? Outcome::Done : Outcome::Pending;
    case StepKind::Screenshot:
        return screenshot(step);
    case StepKind::Resize:
        return resized(step, elapsedMs);
    default:
        fail("a step this run cannot play");
        return Outcome::Failed;
    }
}

// Shown (or gone) now, or within the timeout; a negative elapsed time means no waiting.
ScriptedRun::Outcome ScriptedRun::waitText(const ScriptStep& step, std::int64_t elapsedMs, bool shown) {
    PageBrindle* page = services_.game.page();
    if (!page) {
        fail("the game has no overlay page");
        return Outcome::Failed;
    }
    // One comparison serves both directions: for WaitGone shown is false, so absent text gives
    // false == false and passes. It comes before the time check, so text that appears in the very
    // frame the timeout expires still passes.
    if (script::OverlayText::find(page->document(), step.text).has_value() == shown) return Outcome::Done;
    if (elapsedMs >= 0 && double(elapsedMs) < step.timeoutMs) return Outcome::Pending;
    // Tested first because ExpectText also passes shown as true and would otherwise report a
    // timeout it never had.
    if (elapsedMs < 0) fail("\"" + step.text + "\" is not shown", true);
    else if (shown) fail("\"" + step.text + "\" was not shown within " + seconds(step.timeoutMs), true);
    else fail("\"" + step.text + "\" was still shown after " + seconds(step.timeoutMs), true);
    return Outcome::Failed;
}

// Clicks once the text is shown and nothing covers its centre.
ScriptedRun::Outcome ScriptedRun::clickText(const ScriptStep& step, std::int64_t elapsedMs,
                                            platform::PointerButton button) {
    PageBrindle* page = services_.game.page();
    if (!page) {
        fail("the game has no overlay page");
        return Outcome::Failed;
    }
    // Looked up again on each poll, so the click lands where the text is in this frame, even if it
    // moved while the step waited.
    const auto match = script::OverlayText::find(page->document(), step.text);
    if (match && script::OverlayText::reachable(page->document(), *match)) {
        input_.click(match->x, match->y, button);
        return Outcome::DoneNextFrame;
    }
    if (double(elapsedMs) < step.timeoutMs) return Outcome::Pending;
    // A match at this point can only mean that the text was found but not reachable, which gets
    // its own message.
    if (match) fail("\"" + step.text + "\" stayed covered by another element for " + seconds(step.timeoutMs), true);
    else fail("\"" + step.text + "\" was not shown within " + seconds(step.timeoutMs), true);
    return Outcome::Failed;
}

// Lines written once the run started count, each for one wait only.
ScriptedRun::Outcome ScriptedRun::waitOutput(const ScriptStep& step, std::int64_t elapsedMs) {
    // A plain-text step has no pattern and passes null here; the failure message below makes the
    // same distinction.
    if (const auto line = output_->take(step.text, step.pattern.get())) {
        spdlog::info("[script] output: {}", *line);
        return Outcome::Done;
    }
    if (double(elapsedMs) < step.timeoutMs) return Outcome::Pending;
    fail(fmt::format("no line of the output {} \"{}\" within {}", step.pattern ? "matched" : "held", step.text,
                     seconds(step.timeoutMs)));
    return Outcome::Failed;
}

ScriptedRun::Outcome ScriptedRun::waitChat(const ScriptStep& step, std::int64_t elapsedMs) {
    PageBrindle* page = services_.game.page();
    // A missing page counts as no chat yet, so this step keeps waiting for it, where waitText()
    // and clickText() fail at once.
    const auto found = page ? script::ChatText::line(page->document(), step.text) : script::ChatText::Found::NoChat;
    if (found == script::ChatText::Found::Yes) return Outcome::Done;
    if (double(elapsedMs) < step.timeoutMs) return Outcome::Pending;
    if (found == script::ChatText::Found::NoChat)
        fail("there was no chat window within " + seconds(step.timeoutMs));
    else
        fail("\"" + step.text + "\" was not in the chat within " + seconds(step.timeoutMs));
    return Outcome::Failed;
}

// Runs inside the tick, before FrameLoop swaps the window, so the pixels are read ahead of the
// swap.
ScriptedRun::Outcome ScriptedRun::screenshot(const ScriptStep& step) {
    const std::string path = (std::filesystem::path(screenshotDir_) / step.text).string();
    if (!script::writeQuickPng(services_.game.renderer().readPixels(), path)) {
        fail("cannot write " + path);
        return Outcome::Failed;
    }
    spdlog::info("[script] screenshot {}", path);
    return Outcome::Done;
}

ScriptedRun::Outcome ScriptedRun::resized(const ScriptStep& step, std::int64_t elapsedMs) {
    const auto& window = services_.window;
    // Compares the size the Window object reports, not the one requested. Even an immediate match
    // ends the frame, so the following step looks at a picture drawn after the size was right.
    if (window.width() == int(step.x) && window.height() == int(step.y)) return Outcome::DoneNextFrame;
    if (elapsedMs < kResizeTimeoutMs) return Outcome::Pending;
    fail(fmt::format("the window stayed {}x{}", window.width(), window.height()));
    return Outcome::Failed;
}

// Must run while index_ still points at the failing step: the log line and the file name come from
// it. Numbers are one-based, so index_ 2 writes "failed-3.png".
void ScriptedRun::fail(const std::string& why, bool listTexts) {
    const ScriptStep& step = steps_[index_];
    spdlog::error("[script] step {} failed ({}): {}", index_ + 1, describe(step), why);
    if (listTexts && services_.game.page()) {
        for (const std::string& text : script::OverlayText::shownTexts(services_.game.page()->document()))
            spdlog::error("[script]   shown: \"{}\"", text);
    }
    const std::string path = (std::filesystem::path(screenshotDir_) / fmt::format("failed-{}.png", index_ + 1)).string();
    // If this picture cannot be written the run still ends the same way, with the reason already
    // logged.
    if (script::writeQuickPng(services_.game.renderer().readPixels(), path)) spdlog::error("[script] screenshot {}", path);
    failed_ = true;
    end();
}

void ScriptedRun::end() {
    finished_ = true;
    // This only sets a flag: the current turn still completes, swap included, before
    // FrameLoop::run() returns.
    services_.frames.stop();
}

// Typed text stays out of the log: scripts type passwords.
std::string ScriptedRun::describe(const ScriptStep& step) const {
    const std::string where = "line " + std::to_string(step.line) + ": ";
    // Counts UTF-8 sequences rather than bytes, so an accented letter stored in two bytes adds
    // one.
    if (step.kind == StepKind::Type) return where + "type (" + std::to_string(characters(step.text).size()) + " characters)";
    return where + step.source;
}

}  // namespace host
