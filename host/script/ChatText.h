#pragma once
#include <string_view>

namespace platform::ui {
class Document;
}

namespace host::script {

// The lines of the game's chat window in an overlay document, shown or scrolled
// away: each line's text is its author's name and its message, as drawn.
class ChatText {
public:
    enum class Found { NoChat, No, Yes };
    // Whether a line of the chat holds text; NoChat when the document has no chat window.
    static Found line(platform::ui::Document& document, std::string_view text);
};

}  // namespace host::script
