#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system clipboard as plain UTF-8 text. Main thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(std::string_view text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string text() const = 0;
};

// The desktop's clipboard through SDL; needs SDL's video subsystem (a Window) running.
class SdlClipboard final : public Clipboard {
public:
    void setText(std::string_view text) override;
    std::string text() const override;
};

// A clipboard of its own, for tests and headless runs.
class MemoryClipboard final : public Clipboard {
public:
    void setText(std::string_view text) override { text_ = text; }
    std::string text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace platform
