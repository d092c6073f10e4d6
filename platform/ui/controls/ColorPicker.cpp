/*
 * Builds a popup of nodes around one colour held in color_ and keeps the two in step. Pointer
 * positions become hue, saturation, brightness or opacity in dragTo(), then changed() redraws the
 * parts through show() and reports the colour. The popup is made on the first open() and reused;
 * open() also adds listeners to the document root, which close() takes off. open() saves the
 * colour in atOpen_, which cancel() puts back and confirm() leaves alone.
 */
#include "platform/ui/controls/ColorPicker.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/Document.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Node.h"

namespace platform::ui {

namespace {

constexpr int kPopupLayer = 2147483000;  // above anything the program stacks
constexpr int kBarPixels = 120;

std::shared_ptr<Node> part(Node& parent, std::string_view role, std::initializer_list<std::pair<std::string_view, std::string>> styles) {
    auto n = Node::create("div");
    n->setAttribute("data-role", role);
    for (const auto& [p, v] : styles) n->setStyle(p, v);
    parent.appendChild(n);
    return n;
}

std::string px(float v) { return fmt::format("{:.2f}px", v); }

// Channels stay 0 to 255 but opacity becomes a fraction: an alpha of 128 is written 0.502.
std::string css(const Color& c) { return fmt::format("rgba({},{},{},{:.3f})", c.r, c.g, c.b, c.a / 255.0); }

// The walk starts at the node itself, so a node counts as inside itself; a null node gives false.
bool inside(const Node* node, const Node* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

float unit(float v) { return std::clamp(v, 0.f, 1.f); }

// The index counts pixels, not bytes: pixel 2 fills bytes 8 to 11, so the buffer must hold at
// least (i + 1) * 4 bytes.
void putPixel(std::vector<std::uint8_t>& px, std::size_t i, const Color& c) {
    px[i * 4] = c.r, px[i * 4 + 1] = c.g, px[i * 4 + 2] = c.b, px[i * 4 + 3] = c.a;
}

unsigned nextSerial() {
    static unsigned serial = 0;
    return ++serial;
}

}  // namespace

ColorPicker::ColorPicker(std::shared_ptr<Node> anchor, ControlServices services, Side side, bool alpha)
    : anchor_(std::move(anchor)), services_(services), side_(side), alpha_(alpha), serial_(nextSerial()),
      registration_(services.registry, this, [this](double) { tick(); }) {
    color_.setRgba(Color{255, 255, 255, 255});
    // A second click on the anchor counts as a cancel. The listener holds this, so the destructor
    // has to remove it.
    anchorListener_ = anchor_->addEventListener(EventType::Click, [this](Event&) { isOpen() ? cancel() : open(); });
}

ColorPicker::~ColorPicker() {
    close();
    anchor_->removeEventListener(anchorListener_);
    if (services_.images) {
        // Only the two pictures carrying this picker's serial are dropped; the area picture is
        // shared between pickers and stays in the store.
        services_.images->remove(valueAddress());
        services_.images->remove(alphaAddress());
    }
}

std::optional<ColorPicker::Side> ColorPicker::sideNamed(std::string_view name) {
    if (name == "left") return Side::Left;
    if (name == "right") return Side::Right;
    if (name == "top") return Side::Top;
    if (name == "bottom") return Side::Bottom;
    return std::nullopt;
}

std::string ColorPicker::areaAddress() const { return "controls:colour-area"; }
std::string ColorPicker::valueAddress() const { return fmt::format("controls:colour-value/{}", serial_); }
std::string ColorPicker::alphaAddress() const { return fmt::format("controls:colour-alpha/{}", serial_); }

// The popup is kept between openings, so being open means that it has a parent, not that it
// exists.
bool ColorPicker::isOpen() const { return popup_ && popup_->parent(); }

bool ColorPicker::setColor(std::string_view text) {
    auto c = PickedColor::parseHex(text);
    if (!c) return false;
    color_.setRgba(*c);
    show();
    return true;
}

void ColorPicker::setAlphaEnabled(bool on) {
    if (on == alpha_) return;
    alpha_ = on;
    // A partial opacity would otherwise linger with no slider to show it.
    if (!on) color_.alpha = 1.f;
    bool wasOpen = isOpen();
    close();
    popup_.reset();  // rebuilt with or without the slider
    if (wasOpen) open();
}

void ColorPicker::build() {
    // Columns from the left: area at 8, brightness at 196, opacity at 220. The popup is 220 wide,
    // or 244 with the opacity slider, and 170 high. place() repeats these sums, so change both
    // together.
    const float P = kPadding, A = kAreaWidth, H = kAreaHeight, B = kBarWidth, G = kGap;
    float width = 2 * P + A + G + B + (alpha_ ? G + B : 0.f), height = 2 * P + H + G + kFooterHeight;
    popup_ = Node::create("div");
    popup_->setAttribute("data-role", "colour-picker");
    for (auto [p, v] : {std::pair<std::string_view, std::string>{"position", "absolute"}, {"z-index", std::to_string(kPopupLayer)},
                        {"width", px(width)}, {"height", px(height)}, {"box-sizing", "border-box"},
                        {"background-color", "rgba(34,30,28,0.97)"}, {"border", "1px solid rgba(0,0,0,0.7)"},
                        {"border-radius", "6px"}, {"box-shadow", "0px 3px 10px rgba(0,0,0,0.6)"}, {"pointer-events", "auto"},
                        {"color", "#eeeeee"}, {"font-size", "13px"}, {"cursor", "default"}})
        popup_->setStyle(p, v);
    // Presses inside keep the focus where it was (the field the colour belongs to).
    popup_->addEventListener(EventType::PointerDown, [](Event& e) { e.preventDefault(); });
    area_ = part(*popup_, "area", {{"position", "absolute"}, {"left", px(P)}, {"top", px(P)}, {"width", px(A)}, {"height", px(H)},
                                   {"background-image", fmt::format("url(\"{}\")", areaAddress())}, {"background-size", "100% 100%"},
                                   {"cursor", "crosshair"}});
    marker_ = part(*area_, "marker", {{"position", "absolute"}, {"width", "10px"}, {"height", "10px"}, {"box-sizing", "border-box"},
                                      {"border", "2px solid #ffffff"}, {"border-radius", "50%"}, {"transform", "translate(-50%, -50%)"},
                                      {"box-shadow", "0px 0px 2px #000000"}, {"pointer-events", "none"}});
    // Makes a slider and hands its thumb back through the reference. The thumb is 4px wider than
    // the bar and starts at -2px, so it sticks out 2px on each side.
    auto bar = [&](std::string_view role, float left, const std::string& address, std::shared_ptr<Node>& thumb) {
        auto b = part(*popup_, role, {{"position", "absolute"}, {"left", px(left)}, {"top", px(P)}, {"width", px(B)}, {"height", px(H)},
                                      {"background-image", fmt::format("url(\"{}\")", address)}, {"background-size", "100% 100%"},
                                      {"border-radius", "2px"}, {"cursor", "pointer"}});
        thumb = part(*b, "thumb", {{"position", "absolute"}, {"left", "-2px"}, {"width", px(B + 4)}, {"height", "4px"},
                                   {"box-sizing", "border-box"}, {"border", "1px solid #ffffff"}, {"background-color", "#000000"},
                                   {"transform", "translate(0px, -50%)"}, {"pointer-events", "none"}});
        return b;
    };
    valueBar_ = bar("value", P + A + G, valueAddress(), valueThumb_);
    alphaBar_ = alpha_ ? bar("alpha", P + A + G + B + G, alphaAddress(), alphaThumb_) : nullptr;
    // show() moves the opacity thumb whenever this pointer is set, so one left from an earlier
    // build must be cleared.
    if (!alpha_) alphaThumb_.reset();
    float footer = P + H + G;
    swatch_ = part(*popup_, "swatch", {{"position", "absolute"}, {"left", px(P)}, {"top", px(footer)}, {"width", px(kFooterHeight)},
                                       {"height", px(kFooterHeight)}, {"box-sizing", "border-box"}, {"border", "1px solid #000000"},
                                       {"border-radius", "3px"}});
    hexText_ = part(*popup_, "hex", {{"position", "absolute"}, {"left", px(P + kFooterHeight + G)}, {"top", px(footer + 5)},
                                     {"white-space", "pre"}, {"pointer-events", "none"}});
    button_ = Node::create("button");
    button_->setAttribute("data-role", "confirm");
    button_->setText("OK");
    for (auto [p, v] : {std::pair<std::string_view, std::string>{"position", "absolute"}, {"right", px(P)}, {"top", px(footer)},
                        {"height", px(kFooterHeight)}, {"padding", "4px 12px"}, {"box-sizing", "border-box"},
                        {"background-color", "#4a6e30"}, {"color", "#ffffff"}, {"border-radius", "4px"}, {"cursor", "pointer"}})
        button_->setStyle(p, v);
    popup_->appendChild(button_);
    button_->addEventListener(EventType::Click, [this](Event&) { confirm(); });
    // The area or bar itself is captured, not the event's target, because dragTo() compares this
    // pointer to choose which value to change.
    for (Node* n : {area_.get(), valueBar_.get(), alphaBar_.get()})
        if (n) n->addEventListener(EventType::PointerDown, [this, n](Event& e) { beginDrag(*n, e.x, e.y); });
    // The area picture does not depend on the current colour, so the first picker to build makes
    // it and later ones find it in the store.
    if (services_.images && !services_.images->find(areaAddress())) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(A * H) * 4);
        // Hue runs 2 degrees per pixel, so x = 90 gives 180; saturation falls from 1 in the top
        // row to 0 in row 119.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < A; ++x)
                putPixel(pixels, static_cast<std::size_t>(y * A + x), PickedColor::ofHue(x * 360.f / A, 1.f - y / (H - 1), 1.f));
        services_.images->putPixels(areaAddress(), static_cast<int>(A), static_cast<int>(H), std::move(pixels));
    }
}

// The sliders' pictures follow the hue and saturation (and the brightness for opacity).
void ColorPicker::drawSliders() {
    if (!services_.images) return;
    // One pixel of width is enough, as each row has a single colour and the bar's background-size
    // stretches it. Row 0 has full brightness, row 119 none.
    std::vector<std::uint8_t> value(kBarPixels * 4);
    for (int y = 0; y < kBarPixels; ++y)
        putPixel(value, y, PickedColor::ofHue(color_.hue, color_.saturation, 1.f - y / float(kBarPixels - 1)));
    services_.images->putPixels(valueAddress(), 1, kBarPixels, std::move(value));
    if (!alpha_) return;
    constexpr int W = 16;
    std::vector<std::uint8_t> alpha(W * kBarPixels * 4);
    Color c = color_.rgba();
    for (int y = 0; y < kBarPixels; ++y) {
        float a = 1.f - y / float(kBarPixels - 1);
        for (int x = 0; x < W; ++x) {
            float checker = ((x / 4 + y / 4) % 2) ? 0.8f : 1.f;  // shows through where the colour is clear
            // The colour is blended over the checkerboard and stored opaque. In the first row a is
            // 1 and the colour stands alone; in the last a is 0, leaving squares of 204 and 255.
            auto mix = [&](std::uint8_t v) { return static_cast<std::uint8_t>(v * a + checker * 255.f * (1.f - a)); };
            putPixel(alpha, y * W + x, Color{mix(c.r), mix(c.g), mix(c.b), 255});
        }
    }
    services_.images->putPixels(alphaAddress(), W, kBarPixels, std::move(alpha));
}

void ColorPicker::show() {
    // Before the first opening there are no parts to update; open() calls show() again once they
    // exist.
    if (!popup_) return;
    // The inverse of dragTo(): a hue of 180 puts the marker 90px from the left, a saturation of
    // 0.75 puts it 30px from the top.
    marker_->setStyle("left", px(color_.hue / 360.f * kAreaWidth));
    marker_->setStyle("top", px((1.f - color_.saturation) * kAreaHeight));
    valueThumb_->setStyle("top", px((1.f - color_.value) * kAreaHeight));
    if (alphaThumb_) alphaThumb_->setStyle("top", px((1.f - color_.alpha) * kAreaHeight));
    swatch_->setStyle("background-color", css(color_.rgba()));
    hexText_->setText(color());
    drawSliders();
}

void ColorPicker::open() {
    if (isOpen() || !anchor_->document()) return;
    if (!popup_) build();
    atOpen_ = color_;
    // Kept for tick(), which compares its document with the anchor's to notice that the anchor has
    // gone.
    root_ = anchor_->document()->rootPtr();
    root_->appendChild(popup_);
    auto listen = [&](EventType type, void (ColorPicker::*handle)(Event&)) {
        rootListeners_.emplace_back(root_, root_->addEventListener(type, [this, handle](Event& e) { (this->*handle)(e); }));
    };
    listen(EventType::PointerDown, &ColorPicker::onRootPress);
    listen(EventType::KeyDown, &ColorPicker::onRootKey);
    // Moves and releases are heard on the root rather than the popup, so a drag goes on when the
    // pointer leaves the slider.
    rootListeners_.emplace_back(root_, root_->addEventListener(EventType::PointerMove, [this](Event& e) {
        if (dragging_) dragTo(e.x, e.y);
    }));
    rootListeners_.emplace_back(root_, root_->addEventListener(EventType::PointerUp, [this](Event&) { endDrag(); }));
    place();
    show();
}

void ColorPicker::close() {
    // Also works before the first opening, when there are no listeners and no popup. color_ is
    // untouched, so the caller decides whether to keep or restore it.
    endDrag();
    for (auto& [node, id] : rootListeners_) node->removeEventListener(id);
    rootListeners_.clear();
    if (popup_) popup_->remove();
    root_.reset();
}

void ColorPicker::confirm() {
    close();
    if (confirmed_) confirmed_(color());
}

void ColorPicker::cancel() {
    close();
    color_ = atOpen_;
    show();
}

void ColorPicker::tick() {
    if (!isOpen()) return;
    // This check must come before place(), which uses the anchor's document without testing it for
    // null.
    if (anchor_->document() != root_->document()) return cancel();
    place();
}

void ColorPicker::place() {
    const LayoutBox& a = anchor_->box();
    const DocumentOptions& view = anchor_->document()->options();
    float w = kPadding * 2 + kAreaWidth + kGap + kBarWidth + (alpha_ ? kGap + kBarWidth : 0.f);
    float h = kPadding * 2 + kAreaHeight + kGap + kFooterHeight;
    constexpr float kOffset = 4.f;
    // The side sets one axis; the other stays aligned with the anchor's left or top edge. With the
    // anchor at pageX 300 and no opacity slider, Left gives 300 - 220 - 4 = 76.
    float x = a.pageX, y = a.pageY;
    switch (side_) {
        case Side::Left: x = a.pageX - w - kOffset; break;
        case Side::Right: x = a.pageX + a.width + kOffset; break;
        case Side::Top: y = a.pageY - h - kOffset; break;
        case Side::Bottom: y = a.pageY + a.height + kOffset; break;
    }
    // Kept on screen: a picker cut by the window edge cannot be used.
    x = std::clamp(x, 0.f, std::max(0.f, view.viewportWidth - w));
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max: in a
    // window 150 high the 170-high popup gets y = 0.
    y = std::clamp(y, 0.f, std::max(0.f, view.viewportHeight - h));
    // This runs on each tick while open, so a style is written only when its text differs.
    for (auto [p, v] : {std::pair{"left", px(x)}, {"top", px(y)}})
        if (const std::string* now = popup_->style(p); !now || *now != v) popup_->setStyle(p, v);
}

void ColorPicker::beginDrag(Node& partNode, float x, float y) {
    dragging_ = &partNode;
    dragTo(x, y);
}

void ColorPicker::dragTo(float x, float y) {
    if (!dragging_) return;
    const LayoutBox& b = dragging_->box();
    // One height serves all the parts, as build() makes the area and both bars kAreaHeight tall. A
    // pointer beyond an edge is held at that edge by unit().
    float fx = unit((x - b.pageX) / kAreaWidth), fy = unit((y - b.pageY) / kAreaHeight);
    if (dragging_ == area_.get()) {
        // The right edge is kept just under 360, which is the same hue as 0.
        color_.hue = std::min(fx * 360.f, 359.99f);
        color_.saturation = 1.f - fy;
    } else if (dragging_ == valueBar_.get()) {
        color_.value = 1.f - fy;
    } else {
        color_.alpha = 1.f - fy;
    }
    changed();
}

void ColorPicker::changed() {
    show();
    if (live_) live_(color());
}

void ColorPicker::endDrag() { dragging_ = nullptr; }

void ColorPicker::onRootPress(Event& e) {
    // Presses on the anchor are left to its click listener, which cancels an open picker; closing
    // here as well would let that click open it again.
    if (!inside(e.target, popup_.get()) && !inside(e.target, anchor_.get())) cancel();
}

void ColorPicker::onRootKey(Event& e) {
    if (e.key != "Escape") return;
    e.preventDefault();
    cancel();
}

}  // namespace platform::ui
