/*
 * Tells whether a text appears in the game's chat: a depth-first search from the document's root
 * finds the chat, then each message line is flattened to plain text and searched.
 */
#include "host/script/ChatText.h"

#include <string>

#include "corvelle/interface/murmelo/ChatNyx.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace host::script {
namespace {

using platform::ui::Node;

ChatNyx* findChat(Node& node) {
    // A node that has the class but no ChatNyx behind it does not end the search; its children are
    // still visited.
    if (node.hasClass("ChatNyx"))
        if (auto* chat = dynamic_cast<ChatNyx*>(I_Element::depuis(node))) return chat;
    for (const auto& child : node.children())
        if (ChatNyx* chat = findChat(*child)) return chat;
    return nullptr;
}

void appendText(const Node& node, std::string& out) {
    out += node.text();
    for (const auto& child : node.children()) appendText(*child, out);
}

}  // namespace

ChatText::Found ChatText::line(platform::ui::Document& document, std::string_view text) {
    ChatNyx* chat = findChat(document.root());
    if (!chat) return Found::NoChat;
    for (const auto& line : chat->conteneurMessage->elementHTML->children()) {
        std::string shown;
        appendText(*line, shown);
        // A match may span nodes, as the line's pieces are joined without separators.
        if (shown.find(text) != std::string::npos) return Found::Yes;
    }
    return Found::No;
}

}  // namespace host::script
