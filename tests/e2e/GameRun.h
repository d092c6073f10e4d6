#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

#include "platform/gfx/image/Image.h"

// The built game executable run offscreen (or on a given X display) with a
// script, against a game server on loopback, as ./play runs it on a machine
// without a display. Its output goes to a log file in its folder; the
// destructor kills it if it still runs.
class GameRun {
public:
    // Leaves full screen (the stored option's default) so screenshots are the
    // window's own 1280 x 720, then goes through the logo and the intro with a
    // click each, to the login screen. The loading screen keeps the pointer
    // while it fades out, so the first click waits until it has surely gone.
    static constexpr const char* TO_LOGIN = R"(resize 1280 720
wait-text "⚙️" 60
wait-gone "⚙️" 120
wait 2500
click 50% 50%
wait 1000
click 50% 50%
wait-text "Create an account" 30
)";

    struct Options {
        std::string script;               // the script's text
        std::string server;               // "127.0.0.1:PORT"
        std::uint16_t httpPort = 0;       // content, resources and translations
        std::filesystem::path folder;     // log, screenshots, state; made if missing
        std::filesystem::path storage;    // key/value file; default: in the folder
        std::string display = {};         // an X display (":N") to run on; empty: offscreen
    };

    explicit GameRun(Options options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The exit status once the game ended, or nothing when it was killed at the timeout.
    std::optional<int> wait(std::chrono::seconds timeout = std::chrono::seconds(240));
    // Waits for a screenshot to be written; false when the game ended first or time ran out.
    bool waitForScreenshot(const std::string& name, std::chrono::seconds timeout = std::chrono::seconds(180));
    std::string output() const;
    std::filesystem::path screenshot(const std::string& name) const { return screens_ / (name + ".png"); }
    platform::gfx::Image image(const std::string& name) const;

    // A free loopback port nobody listens on.
    static std::uint16_t unusedPort();

private:
    bool running();

    std::filesystem::path folder_, screens_, log_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A rectangle of a screenshot in its own pixels.
struct Region {
    int x, y, width, height;
};

// The share of a region's pixels within `tolerance` of rgb on every channel.
double shareNear(const platform::gfx::Image& image, Region region, std::uint32_t rgb, int tolerance = 12);
// How many distinct colours (to 1/16 per channel) a region holds: a drawn picture has many.
int colourCount(const platform::gfx::Image& image, Region region);
