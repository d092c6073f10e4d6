/*
 * Runs a drop-down list over option nodes that stay in the document as hidden children of the
 * select. The chosen option lives in the nodes' "selected" attributes, not in a member, so it is
 * read again whenever it is needed. Keys and presses on the box either change the choice directly
 * or open a list built afresh under the document root. While the list is open, highlighted_ is
 * only a candidate; the choice changes when the player confirms it. The frame tick copies the
 * chosen text into the box and keeps the list beside it.
 */
#include "platform/ui/controls/Select.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/controls/ControlEvents.h"

namespace platform::ui {

namespace {

constexpr float kItemPadding = 3.f;      // px above and below an item's text
constexpr float kMaxListHeight = 320.f;  // px; longer lists scroll
constexpr int kPopupLayer = 2147483000;  // above anything the program stacks

// Walks depth first, so an option's index is its place in document order, with groups adding no
// index of their own.
void collect(const Node& parent, std::vector<Node*>& out) {
    for (const auto& c : parent.children()) {
        if (c->tag() == "option") out.push_back(c.get());
        else if (c->tag() == "optgroup") collect(*c, out);
    }
}

std::string cssColor(const Color& c) { return fmt::format("rgba({},{},{},{:.3f})", c.r, c.g, c.b, c.a / 255.0); }

// A node counts as inside itself, and a null node is inside nothing.
bool inside(const Node* node, const Node* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

// registration_ is declared last, so the members that tick() uses are already built when the
// callback is handed over.
Select::Select(std::shared_ptr<Node> node, ControlServices services)
    : node_(std::move(node)), services_(services), registration_(services.registry, this, [this](double) { tick(); }) {
    arrow_ = Node::create("span");
    arrow_->setAttribute("data-role", "arrow");
    arrow_->setText("\xE2\x96\xBE");  // ▾
    for (auto [p, v] : {std::pair{"position", "absolute"}, {"right", "0.3em"}, {"top", "50%"}, {"transform", "translate(0, -50%)"},
                        {"pointer-events", "none"}, {"white-space", "pre"}})
        arrow_->setStyle(p, v);
    // Makes the select the reference box for the absolutely placed arrow; the right padding below
    // keeps the label clear of it.
    node_->setStyle("position", "relative");
    node_->setStyle("white-space", "pre");
    node_->setStyle("padding-right", "1.3em");
    node_->setStyle("cursor", "default");
    node_->appendChild(arrow_);
    listen();
    tick();
}

// The listeners capture this, so they must go before the object does. close() takes off the one on
// the root, the loop those on the select, whose node can outlive this control.
Select::~Select() {
    close();
    for (ListenerId id : listeners_) node_->removeEventListener(id);
    arrow_->remove();
}

void Select::listen() {
    listeners_.push_back(node_->addEventListener(EventType::KeyDown, [this](Event& e) { onKeyDown(e); }));
    listeners_.push_back(node_->addEventListener(EventType::PointerDown, [this](Event& e) { onPointerDown(e); }));
    listeners_.push_back(node_->addEventListener(EventType::Blur, [this](Event&) { close(); }));
}

std::vector<Node*> Select::options() const {
    std::vector<Node*> out;
    collect(*node_, out);
    return out;
}

int Select::selectedIndex() const {
    auto opts = options();
    if (opts.empty()) return -1;
    // The last marked one wins, as pages resolve several marks; none marked: the first.
    for (int i = static_cast<int>(opts.size()) - 1; i >= 0; --i)
        if (opts[i]->attribute("selected")) return i;
    return 0;
}

// Leaves a single mark at most. With -1 every mark goes, and selectedIndex() then reports 0 as
// long as there are options.
void Select::setSelectedIndex(int index) {
    auto opts = options();
    for (int i = 0; i < static_cast<int>(opts.size()); ++i) {
        if (i == index) opts[i]->setAttribute("selected", "");
        else if (opts[i]->attribute("selected")) opts[i]->removeAttribute("selected");
    }
    tick();
}

std::string Select::optionValue(const Node& option) {
    const std::string* v = option.attribute("value");
    return v ? *v : option.text();
}

std::string Select::value() const {
    int i = selectedIndex();
    return i < 0 ? std::string() : optionValue(*options()[i]);
}

// Runs each frame, so it compares before it writes. Options that code added since the last tick
// are hidden here, which keeps them from being laid out inside the closed box.
void Select::tick() {
    int i = selectedIndex();
    std::string label = i < 0 ? std::string() : options()[i]->text();
    if (label != node_->text()) node_->setText(label);
    for (Node* o : options())
        if (const std::string* d = o->style("display"); !d || *d != "none") o->setStyle("display", "none");
    for (const auto& c : node_->children())
        if (c->tag() == "optgroup" && (!c->style("display") || *c->style("display") != "none")) c->setStyle("display", "none");
    if (popup_) placePopup();
}

// An index out of range counts as disabled, which lets choose() and highlight() reject it with the
// same test. An option is also disabled through its group.
bool Select::disabledOption(int index) const {
    auto opts = options();
    if (index < 0 || index >= static_cast<int>(opts.size())) return true;
    const Node* o = opts[index];
    return o->attribute("disabled") || (o->parent() && o->parent()->tag() == "optgroup" && o->parent()->attribute("disabled"));
}

// The next choosable option from `from` in a direction, or `from` when none.
int Select::step(int from, int delta) const {
    // `from` itself is not tested, so it may lie just outside the list: -1 with delta 1 finds the
    // first choosable option, count with delta -1 the last.
    int count = static_cast<int>(options().size());
    for (int i = from + delta; i >= 0 && i < count; i += delta)
        if (!disabledOption(i)) return i;
    return from;
}

void Select::choose(int index) {
    if (index < 0 || disabledOption(index)) return;
    // Read before the marks move, as afterwards the two would be equal. The events go out last, so
    // their listeners already see the new value.
    bool changed = index != selectedIndex();
    setSelectedIndex(index);
    if (!changed) return;
    fireControlEvent(*node_, EventType::Input);
    fireControlEvent(*node_, EventType::Change);
}

// Works out where a moving key leads, from the highlight while open and from the choice while
// closed. Returns false for keys that don't move, Alt with an arrow among them.
bool Select::openKeys(const Event& e, int& next) {
    int count = static_cast<int>(options().size());
    int at = isOpen() ? highlighted_ : selectedIndex();
    if (e.key == "ArrowDown" && !e.alt) next = step(at, 1);
    else if (e.key == "ArrowUp" && !e.alt) next = step(at, -1);
    else if (e.key == "Home") next = step(-1, 1);
    else if (e.key == "End") next = step(count, -1);
    else if (e.key == "PageDown" || e.key == "PageUp") {
        // Ten single steps that skip disabled options; at the end of the list step() returns its
        // start, so the remaining rounds stay put.
        next = at;
        for (int i = 0; i < 10; ++i) next = step(next, e.key == "PageDown" ? 1 : -1);
    } else {
        return false;
    }
    // With no choosable option Home yields -1 and End yields count; both fall back to the current
    // place.
    if (next < 0 || next >= count) next = at;
    return true;
}

// A typed letter goes to the next option starting with it, round the list.
int Select::findByLetter(const Event& e) const {
    // A key of more than one byte is no match, be it a name such as "Enter" or a non-ASCII letter.
    // Space is left out because it opens the list or confirms the highlight.
    if (e.ctrl || e.alt || e.meta || e.key.size() != 1 || e.key[0] == ' ') return -1;
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto opts = options();
    int count = static_cast<int>(opts.size()), from = isOpen() ? highlighted_ : selectedIndex();
    for (int k = 1; k <= count; ++k) {
        // Starts after the current option and tests that one last: with 4 options from 2 the order
        // is 3, 0, 1, 2. Adding count keeps the sum from going negative when nothing is
        // highlighted and `from` is -1.
        int i = (from + k + count) % count;
        const std::string& t = opts[i]->text();
        if (!t.empty() && lower(t[0]) == lower(e.key[0]) && !disabledOption(i)) return i;
    }
    return -1;
}

void Select::onKeyDown(Event& e) {
    if ((node_->state() & Node::kDisabled) || e.defaultPrevented) return;
    if (int letter = findByLetter(e); letter >= 0) {
        isOpen() ? highlight(letter) : choose(letter);
        return e.preventDefault();
    }
    if (isOpen()) {
        int next = highlighted_;
        if (e.key == "Escape" || e.key == "Tab") close();
        else if (e.key == "Enter" || e.key == " " || (e.alt && (e.key == "ArrowUp" || e.key == "ArrowDown"))) {
            // Copied first, because close() resets highlighted_ to -1.
            int chosen = highlighted_;
            close();
            choose(chosen);
        } else if (openKeys(e, next)) {
            highlight(next);
        } else {
            return;
        }
        // Tab closes the list but keeps its default action, so the focus can still move on.
        if (e.key != "Tab") e.preventDefault();
        return;
    }
    int next = -1;
    if (e.key == "Enter" || e.key == " " || e.key == "F4" || (e.alt && e.key == "ArrowDown")) {
        open();
    } else if (openKeys(e, next)) {
        choose(next);
    } else {
        return;
    }
    e.preventDefault();
}

void Select::onPointerDown(Event& e) {
    if ((node_->state() & Node::kDisabled) || e.button != MouseButton::Left) return;
    isOpen() ? close() : open();
}

// The list and its items must exist before highlight() runs, which does nothing without them. If
// the chosen option is disabled, the list opens with no highlight.
void Select::open() {
    if (isOpen() || (node_->state() & Node::kDisabled) || !node_->document() || options().empty()) return;
    buildPopup();
    root_ = node_->document()->rootPtr();
    root_->appendChild(popup_);
    outside_ = root_->addEventListener(EventType::PointerDown, [this](Event& e) { onOutsidePress(e); });
    highlight(selectedIndex());
    placePopup();
}

// root_ is the node the list was attached to, so the listener comes off the right one even if the
// select has left the document since. A second call does nothing.
void Select::close() {
    if (!popup_) return;
    root_->removeEventListener(outside_);
    popup_->remove();
    popup_.reset();
    root_.reset();
    items_.clear();
    highlighted_ = -1;
}

void Select::onOutsidePress(Event& e) {
    // Presses on the box are left to onPointerDown; closing for them here as well could undo the
    // opening made by the same press.
    if (!inside(e.target, popup_.get()) && !inside(e.target, node_.get())) close();
}

float Select::itemHeight() const {
    const ComputedStyle& s = node_->computed();
    // Without a measurer the line is taken as 1.2 times the font size: 20 px text gives 24, and 30
    // with the padding.
    float line = services_.measurer ? s.usedLineHeight(services_.measurer->metrics(TextLayout::font(s)).lineHeight) : s.fontSize * 1.2f;
    return line + 2.f * kItemPadding;
}

// placePopup() runs on every tick while the list is open; this keeps it from writing the same
// style again.
static void setIfChanged(Node& node, std::string_view property, const std::string& value) {
    if (const std::string* now = node.style(property); !now || *now != value) node.setStyle(property, value);
}

void Select::buildPopup() {
    const ComputedStyle& s = node_->computed();
    popup_ = Node::create("div");
    popup_->setAttribute("data-role", "select-list");
    // The list lies over other content, so a box background with any transparency gives way to a
    // nearly opaque one.
    Color bg = s.backgroundColor.a == 255 ? s.backgroundColor : Color{30, 24, 20, 250};
    std::string family;
    for (const auto& f : s.fontFamily) family += (family.empty() ? "" : ",") + f;
    // The list hangs under the document root and can't inherit from the select, so font and
    // colours are copied here. A later change to them shows the next time it opens.
    for (auto [p, v] : {std::pair<std::string, std::string>{"position", "absolute"}, {"z-index", std::to_string(kPopupLayer)},
                        {"display", "flex"}, {"flex-direction", "column"}, {"overflow-x", "hidden"}, {"overflow-y", "auto"},
                        {"background-color", cssColor(bg)}, {"color", cssColor(s.color)}, {"font-family", family},
                        {"font-size", fmt::format("{:.2f}px", s.fontSize)}, {"border", "1px solid rgba(0,0,0,0.6)"},
                        {"border-radius", "3px"}, {"box-shadow", "0px 3px 8px rgba(0,0,0,0.5)"}, {"pointer-events", "auto"},
                        {"cursor", "default"}})
        popup_->setStyle(p, v);
    // Pressing in the list must not take the focus from the select, or the blur would close it.
    popup_->addEventListener(EventType::PointerDown, [](Event& e) { e.preventDefault(); });
    int index = 0;
    auto addItem = [&](const Node& option, bool grouped) {
        auto item = Node::create("div");
        item->setText(option.text());
        item->setStyle("white-space", "pre");
        item->setStyle("padding", fmt::format("{}px 0.5em {}px {}", kItemPadding, kItemPadding, grouped ? "1.2em" : "0.5em"));
        // Counts plain and grouped options in one sequence. Group titles take no number, so items_
        // holds options only, while the popup's children include the titles.
        int i = index++;
        if (disabledOption(i)) item->setStyle("opacity", "0.5");
        item->addEventListener(EventType::PointerMove, [this, i](Event&) { highlight(i); });
        item->addEventListener(EventType::PointerUp, [this, i](Event& e) {
            if (e.button != MouseButton::Left || disabledOption(i)) return;
            close();
            choose(i);
        });
        popup_->appendChild(item);
        items_.push_back(item);
    };
    for (const auto& c : node_->children()) {
        if (c->tag() == "option") addItem(*c, false);
        if (c->tag() != "optgroup") continue;
        auto title = Node::create("div");
        const std::string* label = c->attribute("label");
        title->setText(label ? *label : std::string());
        title->setAttribute("data-role", "group-title");
        title->setStyle("font-weight", "bold");
        title->setStyle("white-space", "pre");
        title->setStyle("padding", fmt::format("{}px 0.5em", kItemPadding));
        popup_->appendChild(title);
        for (const auto& o : c->children())
            if (o->tag() == "option") addItem(*o, true);
    }
}

void Select::placePopup() {
    const LayoutBox& b = node_->box();
    float viewport = node_->document() ? node_->document()->options().viewportHeight : 0.f;
    float below = b.pageY + b.height, roomBelow = std::max(0.f, viewport - below), roomAbove = std::max(0.f, b.pageY);
    // Counts the popup's children, so group titles get their height too; the 2 px are the top and
    // bottom borders.
    float wanted = std::min(kMaxListHeight, static_cast<float>(popup_->children().size()) * itemHeight() + 2.f);
    // Goes above only if the list doesn't fit below and there is more room above. In a 600 px
    // viewport, a box at 500 that is 30 high leaves 70 below and 500 above; a wanted height of 302
    // goes above, with its top at 198.
    bool above = wanted > roomBelow && roomAbove > roomBelow;
    float height = std::min(wanted, above ? roomAbove : roomBelow);
    setIfChanged(*popup_, "left", fmt::format("{:.2f}px", b.pageX));
    setIfChanged(*popup_, "top", fmt::format("{:.2f}px", above ? b.pageY - height : below));
    setIfChanged(*popup_, "min-width", fmt::format("{:.2f}px", b.width));
    setIfChanged(*popup_, "max-height", fmt::format("{:.2f}px", height));
}

void Select::highlight(int index) {
    // Options added while the list is open have no item yet, so the index is checked against
    // items_ as well as the options.
    if (index == highlighted_ || !popup_ || disabledOption(index) || index >= static_cast<int>(items_.size())) return;
    if (highlighted_ >= 0 && highlighted_ < static_cast<int>(items_.size())) items_[highlighted_]->setStyle("background-color", "");
    highlighted_ = index;
    {
        items_[index]->setStyle("background-color", "rgba(90,140,255,0.55)");
        const LayoutBox& ib = items_[index]->box();
        const LayoutBox& pb = popup_->box();
        // Scrolls just far enough to show the item: one at 300 with height 30 in a 200 px view
        // needs a scroll of 130.
        if (ib.y < popup_->scrollTop()) popup_->setScroll(0.f, ib.y);
        else if (ib.y + ib.height > popup_->scrollTop() + pb.clientHeight) popup_->setScroll(0.f, ib.y + ib.height - pb.clientHeight);
    }
}

// items_ is empty while the list is closed, so the result is then null.
std::shared_ptr<Node> Select::itemFor(int optionIndex) const {
    return optionIndex >= 0 && optionIndex < static_cast<int>(items_.size()) ? items_[optionIndex] : nullptr;
}

}  // namespace platform::ui
