#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/ComputedStyle.h"
#include "platform/ui/Event.h"
#include "platform/ui/LayoutBox.h"

namespace platform::ui {

class Document;

// One element of the overlay: a tag kind, id, classes, inline style, attributes
// and text. Children are shared so that owners can keep detached subtrees
// alive and attach them again; the parent link does not own.
class Node {
public:
    enum State : unsigned { kHover = 1, kActive = 2, kFocus = 4, kDisabled = 8 };

    explicit Node(std::string tag = "div");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create(std::string tag = "div") { return std::make_shared<Node>(std::move(tag)); }

    const std::string& tag() const { return tag_; }
    const std::string& id() const { return id_; }
    void setId(std::string id);

    const std::vector<std::string>& classes() const { return classes_; }
    bool hasClass(std::string_view name) const;
    void addClass(std::string_view name);
    void removeClass(std::string_view name);

    // Inline style: CSS property names and values as CSS writes them, in the
    // order set (a later longhand overrides an earlier shorthand). An empty value removes.
    void setStyle(std::string_view property, std::string_view value);
    const std::string* style(std::string_view property) const;
    const std::vector<std::pair<std::string, std::string>>& inlineStyle() const { return inlineStyle_; }

    void setAttribute(std::string_view name, std::string_view value);
    void removeAttribute(std::string_view name);
    const std::string* attribute(std::string_view name) const;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // Tree. A child attached elsewhere is detached first.
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    void appendChild(std::shared_ptr<Node> child);
    void insertChild(std::size_t index, std::shared_ptr<Node> child);
    void removeChild(Node* child);
    void removeAllChildren();
    // Detaches from the parent; the caller's shared_ptr keeps the node alive.
    void remove();
    Document* document() const;

    // The toolkit object wrapping this node (not owned).
    void* owner() const { return owner_; }
    void setOwner(void* owner) { owner_ = owner; }

    // Listeners run in the order added. Adding or removing during dispatch is
    // safe: a listener removed meanwhile does not run, one added does not run
    // for the event in progress.
    ListenerId addEventListener(EventType type, EventListener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(EventType type);
    bool hasEventListeners(EventType type) const;
    // Runs this node's listeners for the event's type (the dispatcher sets
    // currentTarget and walks the ancestors).
    void handleEvent(Event& event);

    unsigned state() const { return state_ | (attribute("disabled") ? kDisabled : 0u); }
    void setState(State flag, bool on);

    // Results of styling and layout, read by painting and events.
    const ComputedStyle& computed() const { return computed_; }
    const LayoutBox& box() const { return box_; }
    // The style of the placeholder text when ::placeholder rules match, else null.
    const ComputedStyle* placeholderStyle() const { return placeholder_.get(); }
    // The hidden block holding this node's text when it has any.
    const Node* textBox() const { return textBox_.get(); }

    float scrollLeft() const { return scrollX_; }
    float scrollTop() const { return scrollY_; }
    // Clamped to the scrollable range at the next layout.
    void setScroll(float left, float top);

    bool styleDirty() const { return styleDirty_; }
    bool layoutDirty() const { return layoutDirty_; }
    void markStyleDirty();   // own style and the subtree's (inheritance)
    void markLayoutDirty();  // this node and its ancestors

private:
    friend class StyleResolver;
    friend class LayoutEngine;
    friend class Document;

    void attachTo(Node* parent);
    void setDocument(Document* doc);

    std::string tag_, id_, text_;
    std::vector<std::string> classes_;
    std::vector<std::pair<std::string, std::string>> inlineStyle_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<std::shared_ptr<Node>> children_;
    Node* parent_ = nullptr;
    Document* rootDocument_ = nullptr;  // set on the root node only
    void* owner_ = nullptr;
    struct Listener {
        ListenerId id;
        EventType type;
        EventListener run;
    };
    std::vector<Listener> listeners_;
    unsigned state_ = 0;
    bool styleDirty_ = true, layoutDirty_ = true;

    ComputedStyle computed_;
    std::unique_ptr<ComputedStyle> placeholder_;
    LayoutBox box_;
    std::unique_ptr<Node> textBox_;
    float scrollX_ = 0.f, scrollY_ = 0.f;

    // Layout's own memory for one node: recent results by their inputs.
    struct LayoutCache;
    std::unique_ptr<LayoutCache> cache_;
    friend class FlexLayout;
    friend class BlockLayout;
    friend class AbsoluteLayout;
};

}  // namespace platform::ui
