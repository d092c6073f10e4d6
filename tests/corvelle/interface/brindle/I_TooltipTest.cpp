/*
 * Checks the one shared tooltip: default offsets, placement around a target, and its life from
 * pointer-over or touch until it hides. Calling afficher() only ties content to a target; the
 * bubble joins the page root when the target receives a start event, is placed again at pointer
 * moves sent to the root, and leaves on pointer-out or touch end. The instance outlives each test,
 * so the fixture takes it off the page afterwards.
 */
#include "corvelle/interface/brindle/I_Tooltip.h"

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_Texte.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

class I_TooltipTest : public BrindleFixture {
protected:
    // The target covers x 100 to 140 and y 50 to 70, so its centre is 120, 60. The positions
    // expected below come from these numbers, and the update lays the target out before a test
    // reads them.
    I_TooltipTest() {
        cible->setStyle("position", "absolute");
        cible->setStyle("left", "100px");
        cible->setStyle("top", "50px");
        cible->setStyle("width", "40px");
        cible->setStyle("height", "20px");
        racine().appendChild(cible);
        doc.update();
    }
    ~I_TooltipTest() override { I_Tooltip::instance().retirer(); }

    Node& bulle() { return *I_Tooltip::instance().elementHTML; }
    bool affiche() { return bulle().parent() == &racine(); }

    std::shared_ptr<Node> cible = Node::create();
};

TEST_F(I_TooltipTest, DefaultOffsetsByAnchor) {
    using A = I_Tooltip;
    // Defaults apply only when neither offset is given. As soon as one is set, the other becomes 0
    // rather than its default: HAUT with x = 5 gives 5, 0 and not 5, -20.
    const struct {
        A::Accroche accroche;
        std::optional<double> x, y;
        std::array<double, 2> attendu;
    } cas[] = {
        {A::SOURIS, {}, {}, {20, 0}},  {A::HAUT, {}, {}, {0, -20}}, {A::BAS, {}, {}, {0, 20}},
        {A::GAUCHE, {}, {}, {-20, 0}}, {A::DROITE, {}, {}, {20, 0}}, {A::CENTRE, {}, {}, {0, 0}},
        {A::HAUT, 5, {}, {5, 0}},      {A::SOURIS, {}, 7, {0, 7}},  {A::BAS, 3, 4, {3, 4}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.accroche << " " << c.x.value_or(-1) << " " << c.y.value_or(-1));
        EXPECT_EQ(I_Tooltip::decalagesParDefaut(c.accroche, c.x, c.y), c.attendu);
    }
}

TEST_F(I_TooltipTest, PlacementByAnchor) {
    using A = I_Tooltip;
    const A::Rectangle r{100, 50, 40, 20};
    // A placement holds left, top and two shifts in percent of the bubble's own size. For HAUT, x
    // is 100 + 40 / 2 + 1 = 121 and y is 50 + 2 = 52; shifts of -50 and -100 then centre the
    // bubble above that point. SOURIS starts from the pointer at 7, 9 and ignores the rectangle.
    const struct {
        A::Accroche accroche;
        A::Placement attendu;
    } cas[] = {
        {A::SOURIS, {7 + 1, 9 + 2, 0, 0}},       {A::HAUT, {120 + 1, 50 + 2, -50, -100}},
        {A::BAS, {120 + 1, 70 + 2, -50, 0}},     {A::GAUCHE, {100 + 1, 60 + 2, -100, -50}},
        {A::DROITE, {140 + 1, 60 + 2, 0, -50}},  {A::CENTRE, {120 + 1, 60 + 2, -50, -50}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.accroche);
        EXPECT_EQ(I_Tooltip::calculerPlacement(c.accroche, r, 7, 9, 1, 2), c.attendu);
    }
}

TEST_F(I_TooltipTest, ShowsACopyTakenAtEachStartFollowsThePointerAndHides) {
    auto contenu = std::make_shared<I_Texte>("v1");
    I_Tooltip::afficher(cible, std::shared_ptr<I_Element>(contenu));
    contenu->defTexte("v2");  // the copy is taken when shown, not when tied

    envoyer(*cible, EventType::PointerOver, 110, 60);
    ASSERT_TRUE(affiche());
    // As the last child of the root, the bubble is painted over its earlier siblings.
    EXPECT_EQ(racine().children().back().get(), &bulle());
    ASSERT_EQ(bulle().children().size(), 1u);
    // A separate node, so the original content is not moved into the bubble.
    EXPECT_NE(bulle().children()[0], contenu->elementHTML);
    EXPECT_EQ(bulle().children()[0]->text(), "v2");
    // Pointer x 110 plus the default offset of 20 for SOURIS; y has no offset and stays at 60.
    EXPECT_EQ(styleDe(bulle(), "left"), "130px");
    EXPECT_EQ(styleDe(bulle(), "top"), "60px");
    // A bubble that caught the pointer could take it from the target and so end its own display.
    EXPECT_EQ(styleDe(bulle(), "pointer-events"), "none");

    contenu->defTexte("v3");
    envoyer(racine(), EventType::PointerMove, 300, 200);
    EXPECT_EQ(styleDe(bulle(), "left"), "320px");
    EXPECT_EQ(styleDe(bulle(), "top"), "200px");
    EXPECT_EQ(bulle().children()[0]->text(), "v2");

    // Built by hand instead of through envoyer(), because the test reads defaultPrevented
    // afterwards.
    platform::ui::Event sortie;
    sortie.type = EventType::PointerOut;
    sortie.target = sortie.currentTarget = cible.get();
    cible->handleEvent(sortie);
    EXPECT_FALSE(affiche());
    EXPECT_TRUE(sortie.defaultPrevented);
    envoyer(racine(), EventType::PointerMove, 1, 1);
    EXPECT_FALSE(affiche());  // no longer following

    // A touch starts the display as well and takes a fresh copy, so the "v3" set during the
    // previous display appears now.
    envoyer(*cible, EventType::TouchStart, 0, 0);
    EXPECT_EQ(bulle().children()[0]->text(), "v3");
    envoyer(*cible, EventType::TouchEnd);
    EXPECT_FALSE(affiche());
}

TEST_F(I_TooltipTest, TextContentSitsAboveTheTargetOnADarkBubble) {
    I_Tooltip::afficher(cible, std::string("Aide"), I_Tooltip::HAUT);
    envoyer(*cible, EventType::PointerOver, 0, 0);
    ASSERT_TRUE(affiche());
    const Node& texte = *bulle().children().at(0);
    EXPECT_EQ(texte.text(), "Aide");
    EXPECT_EQ(styleDe(texte, "background-color"), "#000000EE");
    EXPECT_EQ(styleDe(texte, "border-radius"), "6px");
    EXPECT_EQ(styleDe(texte, "font-size"), "0.8em");
    // The centre of the target is at 100 + 20 = 120, and its top edge at 50 less the default 20
    // gives 30. The transform then lifts the bubble by its full height.
    EXPECT_EQ(styleDe(bulle(), "left"), "120px");
    EXPECT_EQ(styleDe(bulle(), "top"), "30px");
    EXPECT_EQ(styleDe(bulle(), "transform"), "translate(-50%, -100%)");
}

TEST_F(I_TooltipTest, DisappearsAtTheNextMoveOnceTheTargetLeftThePage) {
    int sorties = 0;
    cible->addEventListener(EventType::PointerOut, [&](platform::ui::Event&) { ++sorties; });
    I_Tooltip::afficher(cible, Node::create());
    envoyer(*cible, EventType::PointerOver, 5, 5);
    ASSERT_TRUE(affiche());

    // Removing the target does not hide the bubble at once. The next move notices it and the
    // target hears one PointerOut.
    cible->remove();
    EXPECT_TRUE(affiche());
    envoyer(racine(), EventType::PointerMove, 6, 6);
    EXPECT_FALSE(affiche());
    EXPECT_EQ(sorties, 1);
    // A second PointerOut would mean that the tooltip was still following moves.
    envoyer(racine(), EventType::PointerMove, 7, 7);
    EXPECT_EQ(sorties, 1);
}

TEST_F(I_TooltipTest, ADetachedTooltipIsAttachedAgainOnMove) {
    I_Tooltip::afficher(cible, Node::create(), I_Tooltip::CENTRE);
    envoyer(*cible, EventType::PointerOver, 5, 5);
    bulle().remove();  // a page refill may take it away
    envoyer(racine(), EventType::PointerMove, 6, 6);
    EXPECT_TRUE(affiche());
    // With CENTRE the position comes from the target's centre, not from the pointer at 6, 6.
    EXPECT_EQ(styleDe(bulle(), "left"), "120px");
    EXPECT_EQ(styleDe(bulle(), "top"), "60px");
}

}  // namespace
