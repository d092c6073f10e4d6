#pragma once
#include <string>

#include <sys/types.h>

// Xvfb on a display number it picks itself, with no window manager: nothing
// grants a window's request for full screen. The destructor stops it.
class BareXServer {
public:
    // Throws std::runtime_error when Xvfb is missing or does not start.
    BareXServer(int width, int height);
    ~BareXServer();
    BareXServer(const BareXServer&) = delete;
    BareXServer& operator=(const BareXServer&) = delete;

    const std::string& display() const { return display_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};
