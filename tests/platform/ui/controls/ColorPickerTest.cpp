/*
 * Tests the colour picker in two layers: PickedColor, which converts between hex text, RGBA and a
 * hue-based form, and ColorPicker, the pop-up anchored to a swatch node. The pop-up tests build a
 * picker with make(), open it, send pointer or key events to its parts and read back the colour
 * and the two callback logs. Changes made while the pop-up is open are provisional: confirming
 * reports them, and cancelling restores the colour from before. Layout must be updated after
 * opening, since drags are computed from the laid-out boxes.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/controls/ColorPicker.h"

namespace platform::ui {
namespace {

// Three, six or eight digits after the hash are accepted in either case. A short digit is doubled,
// so A becomes AA, which is 170. Four digits are refused here, as are a missing hash, surrounding
// space and colour names.
TEST(PickedColor, ParsesOnlyTheThreeHexForms) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#fA0", Color{255, 170, 0, 255}},
        {"#12aBcD", Color{0x12, 0xAB, 0xCD, 255}},
        {"#12ABCD80", Color{0x12, 0xAB, 0xCD, 0x80}},
        {"12ABCD", std::nullopt},
        {"#12ABC", std::nullopt},
        {"#1234", std::nullopt},
        {"#12ABCG", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
        {"#12ABCD800", std::nullopt},
        {" #12ABCD", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PickedColor::parseHex(c.text), c.expected);
    }
}

TEST(PickedColor, RoundTripsAndKeepsTheHueOfGreys) {
    // The texts are in upper case because hex() writes upper case and the comparison is exact.
    for (const char* hex : {"#000000", "#FFFFFF", "#FF0000", "#12ABCD", "#7F3F1F", "#00FF80"}) {
        SCOPED_TRACE(hex);
        PickedColor p;
        p.setRgba(*PickedColor::parseHex(hex));
        EXPECT_EQ(p.hex(false), hex);
    }
    PickedColor p;
    p.setRgba(Color{0, 0, 255, 255});
    // Black has no hue of its own, so the 240 degrees of the blue set before must survive. Without
    // that, dragging the brightness to zero and back would turn every colour red.
    p.setRgba(Color{0, 0, 0, 128});
    EXPECT_FLOAT_EQ(p.hue, 240.f);
    EXPECT_EQ(p.hex(true), "#00000080");
}

class ColorPickerTest : public ControlFixture {
protected:
    // Declared before the picker so that it is destroyed after it.
    ImageStore images;
    std::shared_ptr<Node> swatch = add("div", "position: absolute; left: 300px; top: 100px; width: 30px; height: 20px");
    std::unique_ptr<ColorPicker> picker;
    std::vector<std::string> confirmed, live;

    // The image store must be in the services before the picker is built. The callbacks are
    // attached before any colour is set, so an unwanted report from setColor() would show up in
    // the logs.
    void make(ColorPicker::Side side, bool alpha) {
        services.images = &images;
        picker = std::make_unique<ColorPicker>(swatch, services, side, alpha);
        picker->onConfirm([this](const std::string& hex) { confirmed.push_back(hex); });
        picker->onLiveChange([this](const std::string& hex) { live.push_back(hex); });
        doc.update();
    }
    void openByClick() {
        send(*swatch, Event{.type = EventType::Click});
        doc.update();
    }
    // Takes fractions of the area's size, from the top left corner of the part. The sliders use
    // the same height, so for them fy runs from 0 at the top to 1 at the bottom. The release goes
    // to the root, as it would when the pointer has left the part.
    void drag(Node& part, float fx, float fy) {
        const LayoutBox& b = part.box();
        float x = b.pageX + fx * ColorPicker::kAreaWidth, y = b.pageY + fy * ColorPicker::kAreaHeight;
        press(part, EventType::PointerDown, x, y);
        press(doc.root(), EventType::PointerUp, x, y);
    }
};

TEST_F(ColorPickerTest, SetColorAcceptsHexFormsAndRejectsTheRest) {
    make(ColorPicker::Side::Left, true);
    EXPECT_TRUE(picker->setColor("#0f8"));
    EXPECT_EQ(picker->color(), "#00FF88FF");
    EXPECT_TRUE(picker->setColor("#11223344"));
    for (const char* bad : {"112233", "#12345", "#GG0000", "rgb(1,2,3)", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(picker->setColor(bad));
        // A refused text must leave the last accepted colour as it was, its alpha included.
        EXPECT_EQ(picker->color(), "#11223344");
    }
}

TEST_F(ColorPickerTest, ConfirmWithoutAlphaGivesSixDigitsAndCloses) {
    make(ColorPicker::Side::Left, false);
    picker->setColor("#11223344");  // opacity is not offered: dropped
    openByClick();
    ASSERT_TRUE(picker->isOpen());
    EXPECT_EQ(picker->alphaSlider(), nullptr);
    EXPECT_EQ(picker->hexText()->text(), "#112233");
    send(*picker->confirmButton(), Event{.type = EventType::Click});
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(confirmed, (std::vector<std::string>{"#112233"}));
}

TEST_F(ColorPickerTest, DraggingChangesTheColourLiveAndConfirmGivesAlpha) {
    make(ColorPicker::Side::Right, true);
    picker->setColor("#000000");
    openByClick();
    // The start colour is black, and at zero brightness no position in the area could show a
    // different colour, so brightness is raised first.
    drag(*picker->valueSlider(), 0.f, 0.f);    // full brightness
    drag(*picker->area(), 0.f, 0.f);           // red, saturated
    EXPECT_EQ(picker->color(), "#FF0000FF");
    // A third of the way across is 120 of 360 degrees, which is green. The bottom edge has no
    // saturation, so at full brightness the result is white whatever the hue.
    drag(*picker->area(), 1.f / 3.f, 1.f);     // green hue, no saturation: white
    EXPECT_EQ(picker->color(), "#FFFFFFFF");
    drag(*picker->area(), 1.f / 3.f, 0.f);
    drag(*picker->alphaSlider(), 0.f, 1.f);    // fully clear
    EXPECT_EQ(picker->color(), "#00FF0000");
    // Five drags give five reports. Setting the colour by code and opening the pop-up add none.
    EXPECT_EQ(live.size(), 5u);
    send(*picker->confirmButton(), Event{.type = EventType::Click});
    EXPECT_EQ(confirmed, (std::vector<std::string>{"#00FF0000"}));
}

TEST_F(ColorPickerTest, EscapeAndPressOutsideCancelAndRestore) {
    make(ColorPicker::Side::Left, false);
    picker->setColor("#123456");
    auto elsewhere = add("div", "width: 10px; height: 10px");
    // The second pass starts from the colour that the first one restored, so it also shows that
    // the picker can be opened again after a cancel.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        openByClick();
        drag(*picker->area(), 0.5f, 0.5f);
        EXPECT_NE(picker->color(), "#123456");
        if (way == 0) {
            Event esc = key("Escape");
            esc.target = &doc.root();
            doc.root().handleEvent(esc);
        } else {
            // The event is handed to the root with another node as its target, which is how the
            // picker can tell a press outside from one on its own parts.
            Event outside{.type = EventType::PointerDown, .target = elsewhere.get()};
            doc.root().handleEvent(outside);
        }
        EXPECT_FALSE(picker->isOpen());
        EXPECT_EQ(picker->color(), "#123456");
    }
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(ColorPickerTest, OpensOnTheAskedSideOfTheAnchor) {
    struct Case {
        ColorPicker::Side side;
        const char* name;
    } cases[] = {{ColorPicker::Side::Left, "left"}, {ColorPicker::Side::Right, "right"},
                 {ColorPicker::Side::Top, "top"}, {ColorPicker::Side::Bottom, "bottom"}};
    // The default 400 x 300 viewport is enlarged and the swatch moved down so that the pop-up fits
    // on all four sides and isn't pushed back inside the window.
    doc.setViewport(1000.f, 800.f);
    swatch->setStyle("top", "300px");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorPicker::sideNamed(c.name), c.side);
        make(c.side, false);
        picker->open();
        doc.update();
        const LayoutBox& p = picker->popup()->box();
        const LayoutBox& a = swatch->box();
        // The pop-up keeps a gap of 4 px from the anchor, measured between the facing edges.
        switch (c.side) {
            case ColorPicker::Side::Left: EXPECT_FLOAT_EQ(p.pageX + p.width + 4, a.pageX); break;
            case ColorPicker::Side::Right: EXPECT_FLOAT_EQ(p.pageX, a.pageX + a.width + 4); break;
            case ColorPicker::Side::Top: EXPECT_FLOAT_EQ(p.pageY + p.height + 4, a.pageY); break;
            case ColorPicker::Side::Bottom: EXPECT_FLOAT_EQ(p.pageY, a.pageY + a.height + 4); break;
        }
        // The old picker goes before the next is made, so two pickers never listen to the same
        // swatch. The one child left in the root is the swatch.
        picker.reset();
        EXPECT_EQ(doc.root().children().size(), 1u);  // the pop-up left with its picker
    }
    // An unknown name gives an empty result and not a default side.
    EXPECT_FALSE(ColorPicker::sideNamed("middle"));
}

TEST_F(ColorPickerTest, ClosesWhenItsAnchorLeavesTheDocument) {
    make(ColorPicker::Side::Bottom, false);
    picker->open();
    picker->tick();
    EXPECT_TRUE(picker->isOpen());
    swatch->remove();
    // Removing the swatch doesn't close the pop-up by itself in this test; the next tick() is
    // given the chance to notice it. The pop-up node must leave the root as well.
    picker->tick();
    EXPECT_FALSE(picker->isOpen());
    EXPECT_TRUE(doc.root().children().empty());
}

TEST_F(ColorPickerTest, StaysInsideTheWindow) {
    make(ColorPicker::Side::Left, true);
    // To the left of a swatch at x = 5 there is no room, so the pop-up is moved to the window's
    // edge and may cover its anchor.
    swatch->setStyle("left", "5px");
    doc.update();
    picker->open();
    doc.update();
    EXPECT_FLOAT_EQ(picker->popup()->box().pageX, 0.f);
}

TEST_F(ColorPickerTest, AreaPictureHasHueAcrossAndSaturationDown) {
    make(ColorPicker::Side::Left, false);
    picker->open();
    const ImageStore::Entry* area = images.find(picker->areaAddress());
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->width, 180);
    auto at = [&](int x, int y) {
        // Pixels are stored row by row, four bytes each, in the order red, green, blue, alpha.
        const auto* p = &area->pixels[static_cast<std::size_t>(y * area->width + x) * 4];
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (Color{255, 0, 0, 255}));
    // The picture is 180 wide for 360 degrees, so one pixel is 2 degrees: x = 60 is 120, green,
    // and x = 120 is 240, blue.
    EXPECT_EQ(at(60, 0), (Color{0, 255, 0, 255}));
    EXPECT_EQ(at(120, 0), (Color{0, 0, 255, 255}));
    EXPECT_EQ(at(90, area->height - 1), (Color{255, 255, 255, 255}));
    ASSERT_NE(images.find(picker->valueAddress()), nullptr);
}

}  // namespace
}  // namespace platform::ui
