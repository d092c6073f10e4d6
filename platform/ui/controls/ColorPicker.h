#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/ControlServices.h"
#include "platform/ui/controls/PickedColor.h"

namespace platform::ui {

class Node;

// A colour picker that pops up beside an anchor node (a colour swatch) when
// it is pressed: an area with hue across and saturation down, a brightness
// slider, an optional opacity slider, the colour as a swatch and as hex text,
// and a confirm button. Dragging changes the colour live; confirming calls
// the handler with "#RRGGBB" (or "#RRGGBBAA" with the opacity slider) and
// closes; Escape or a press elsewhere closes and restores the colour the
// picker opened with. The pictures of the area and sliders are made here and
// put in the image store. Listeners hold a raw pointer to this object, which
// removes them when destroyed.
class ColorPicker {
public:
    enum class Side { Left, Right, Top, Bottom };
    using Handler = std::function<void(const std::string& hex)>;

    ColorPicker(std::shared_ptr<Node> anchor, ControlServices services, Side side = Side::Left, bool alpha = false);
    ~ColorPicker();
    ColorPicker(const ColorPicker&) = delete;
    ColorPicker& operator=(const ColorPicker&) = delete;

    // "left", "right", "top" or "bottom".
    static std::optional<Side> sideNamed(std::string_view name);

    void onConfirm(Handler handler) { confirmed_ = std::move(handler); }
    // Called on every change while the player drags.
    void onLiveChange(Handler handler) { live_ = std::move(handler); }

    // Accepts "#RGB", "#RRGGBB" and "#RRGGBBAA"; anything else changes nothing: false.
    bool setColor(std::string_view text);
    std::string color() const { return color_.hex(alpha_); }
    const PickedColor& picked() const { return color_; }
    void setAlphaEnabled(bool on);
    bool alphaEnabled() const { return alpha_; }
    void setSide(Side side) { side_ = side; }

    bool isOpen() const;
    void open();
    void confirm();
    void cancel();

    // The parts (made on the first opening), for pointing at them.
    Node* popup() const { return popup_.get(); }
    Node* area() const { return area_.get(); }
    Node* valueSlider() const { return valueBar_.get(); }
    Node* alphaSlider() const { return alphaBar_.get(); }
    Node* confirmButton() const { return button_.get(); }
    Node* hexText() const { return hexText_.get(); }

    // Each frame (the registry does it): follows the anchor, and closes
    // (as a cancel) when the anchor left the document.
    void tick();

    // The store addresses of the pictures.
    std::string areaAddress() const;
    std::string valueAddress() const;
    std::string alphaAddress() const;

    static constexpr float kAreaWidth = 180.f, kAreaHeight = 120.f, kBarWidth = 16.f, kGap = 8.f, kPadding = 8.f;
    static constexpr float kFooterHeight = 26.f;

private:
    void build();
    void place();
    void show();
    void changed();
    void drawSliders();
    void beginDrag(Node& part, float x, float y);
    void dragTo(float x, float y);
    void endDrag();
    void onRootPress(Event& e);
    void onRootKey(Event& e);
    void close();

    std::shared_ptr<Node> anchor_;
    ControlServices services_;
    Side side_;
    bool alpha_;
    PickedColor color_, atOpen_;
    Handler confirmed_, live_;
    std::shared_ptr<Node> popup_, area_, marker_, valueBar_, valueThumb_, alphaBar_, alphaThumb_, swatch_, hexText_, button_;
    std::shared_ptr<Node> root_;
    std::vector<std::pair<std::shared_ptr<Node>, ListenerId>> rootListeners_;
    ListenerId anchorListener_ = 0;
    Node* dragging_ = nullptr;
    unsigned serial_;
    ControlRegistration registration_;
};

}  // namespace platform::ui
