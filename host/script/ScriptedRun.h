#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/script/InputSteps.h"
#include "host/script/OutputWatch.h"
#include "host/script/ScriptStep.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/InputEvent.h"

namespace platform {
class EventLoop;
class FrameLoop;
class Window;
}  // namespace platform

namespace host {

class GameRuntime;

// Plays a script against the running game, as a player at the keyboard would:
// steps advance on what the overlay, the chat and the standard output show,
// input goes into SDL's event queue and reaches the game the way a player's
// does, screenshots hold the scene and the overlay as drawn. A failing step is
// logged with its reason and a screenshot "failed-<step>.png"; then, as after
// the last step, the frame loop stops. Loop thread only; the services must
// outlive it.
class ScriptedRun {
public:
    struct Services {
        platform::EventLoop& loop;
        platform::Window& window;
        platform::FrameTicker& ticker;
        platform::FrameLoop& frames;
        GameRuntime& game;
    };

    // Reads the script and makes the screenshot folder; null with the reason in
    // error when either fails. Its steps run after the frame's drawing listeners
    // that were added before it.
    static std::unique_ptr<ScriptedRun> start(const std::string& scriptPath, const std::string& screenshotDir,
                                              const Services& services, std::string& error);
    // The same with parsed steps; null only when the output cannot be watched.
    static std::unique_ptr<ScriptedRun> start(std::vector<script::ScriptStep> steps, const std::string& screenshotDir,
                                              const Services& services, std::string& error);
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    bool finished() const { return finished_; }
    // 0 once every step passed; 1 when one failed or the run ended before the last.
    int status() const { return finished_ && !failed_ ? 0 : 1; }

private:
    ScriptedRun(std::vector<script::ScriptStep> steps, std::string screenshotDir, const Services& services,
                std::unique_ptr<script::OutputWatch> output);

    using Outcome = script::Outcome;

    void frame();
    void begin(const script::ScriptStep& step);
    Outcome poll(const script::ScriptStep& step, std::int64_t elapsedMs);
    Outcome waitText(const script::ScriptStep& step, std::int64_t elapsedMs, bool shown);
    Outcome clickText(const script::ScriptStep& step, std::int64_t elapsedMs, platform::PointerButton button);
    Outcome waitOutput(const script::ScriptStep& step, std::int64_t elapsedMs);
    Outcome waitChat(const script::ScriptStep& step, std::int64_t elapsedMs);
    Outcome screenshot(const script::ScriptStep& step);
    Outcome resized(const script::ScriptStep& step, std::int64_t elapsedMs);
    void fail(const std::string& why, bool listTexts = false);
    void end();
    std::string describe(const script::ScriptStep& step) const;

    std::vector<script::ScriptStep> steps_;
    std::string screenshotDir_;
    Services services_;
    platform::FrameCallbackId listener_ = 0;
    std::size_t index_ = 0;
    bool stepStarted_ = false, finished_ = false, failed_ = false;
    std::int64_t stepStartMs_ = 0;
    script::InputSteps input_;
    std::unique_ptr<script::OutputWatch> output_;  // only for a script that waits on output
};

}  // namespace host
