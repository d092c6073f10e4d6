/*
 * Tests the base element: how values become CSS text, how clicks and hovering respond, and how
 * dragging works. Styling cases are tables of small functions, each run on a fresh element. The
 * drag tests build a small page and send pointer events by hand, with the press going to the
 * handle and later moves and the release mostly to the page root. They also cover what happens
 * when an element leaves the page or is destroyed in the middle of a drag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_Conteneur.h"

using platform::ui::EventType;

namespace {

using ElementTest = BrindleFixture;

TEST_F(ElementTest, NewElementPointsBackAndLetsThePointerThrough) {
    auto e = std::make_shared<I_Element>("span");
    EXPECT_EQ(e->elementHTML->tag(), "span");
    // The node keeps a link back to its element, which lets code that holds only a node find the
    // toolkit object.
    EXPECT_EQ(I_Element::depuis(*e->elementHTML), e.get());
    EXPECT_EQ(styleDe(*e->elementHTML, "pointer-events"), "none");
    EXPECT_EQ(styleDe(*e->elementHTML, "user-select"), "none");
    // Compares addresses, so it checks that the element refers to the shared default style rather
    // than to a copy.
    EXPECT_EQ(&e->styleNyx, &Brindle::styleParDefaut);
    e->activerSouris();
    EXPECT_EQ(styleDe(*e->elementHTML, "pointer-events"), "auto");
}

TEST_F(ElementTest, LengthsTranslationsAndPlainBackgrounds) {
    struct Cas {
        const char* nom;
        std::function<void(I_Element&)> faire;
        const char* propriete;
        const char* attendu;
    };
    // Sizes given as numbers are pixels. In translations the unit follows the value, not the axis:
    // 20 becomes "20px", while -50, 1 and 0.5 become percentages, and zero or a missing value is a
    // bare 0. Strings pass through unchanged, and an empty one removes the property.
    const Cas cas[] = {
        {"number is pixels", [](I_Element& e) { e.defLargeur(800); }, "width", "800px"},
        {"fraction of a pixel", [](I_Element& e) { e.defHauteur(12.5); }, "height", "12.5px"},
        {"string as written", [](I_Element& e) { e.defLargeurMax("90%"); }, "max-width", "90%"},
        {"calc", [](I_Element& e) { e.defHauteurMax("calc(90vh - 30px)"); }, "max-height", "calc(90vh - 30px)"},
        {"empty clears", [](I_Element& e) { e.defLargeurMin(10).defLargeurMin(""); }, "min-width", "<none>"},
        {"translation -50 20", [](I_Element& e) { e.translation(-50, 20); }, "transform", "translate(-50%, 20px)"},
        {"translation 1 and 0", [](I_Element& e) { e.translation(1, 0); }, "transform", "translate(1%, 0)"},
        {"translation absent", [](I_Element& e) { e.translation(); }, "transform", "translate(0, 0)"},
        {"translation string", [](I_Element& e) { e.translation("3em", 0.5); }, "transform", "translate(3em, 0.5%)"},
        {"plain default colour", [](I_Element& e) { e.afficherFondUni(); }, "background-color", "#000000"},
        {"plain default radius", [](I_Element& e) { e.afficherFondUni(); }, "border-radius", "10px"},
        {"plain default border", [](I_Element& e) { e.afficherFondUni(); }, "padding", "0.2em"},
        {"plain margin is border", [](I_Element& e) { e.afficherFondUni(0x102030, 4); }, "margin", "4px"},
        {"plain number colour", [](I_Element& e) { e.afficherFondUni(0x00FF00); }, "background-color", "#00FF00"},
        {"plain alpha string", [](I_Element& e) { e.afficherFondUni("#00000050"); }, "background-color", "#00000050"},
        {"plain own radius", [](I_Element& e) { e.afficherFondUni(std::nullopt, "0.2em", 6); }, "border-radius", "6px"},
        {"side given", [](I_Element& e) { e.etirerDansParent(0, std::nullopt, "1em"); }, "top", "1em"},
        {"side not given", [](I_Element& e) { e.etirerDansParent(0, std::nullopt, "1em"); }, "right", "<none>"},
        {"never shrinks", [](I_Element& e) { e.nePasEcraser(); }, "flex-shrink", "0"},
        {"grow", [](I_Element& e) { e.etirer(); }, "flex-grow", "1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        I_Element e;
        c.faire(e);
        EXPECT_EQ(styleDe(*e.elementHTML, c.propriete), c.attendu);
    }
}

TEST_F(ElementTest, ClickPlaysTheButtonSoundThenCallsTheLatestHandler) {
    auto e = std::make_shared<I_Element>();
    racine().appendChild(e->elementHTML);
    int premier = 0, second = 0;
    e->rendreCliquable([&](platform::ui::Event&) { ++premier; });
    // Replaces the first handler, unlike defClique on a button, which adds one. That is why
    // premier stays at 0 and a single sound is played.
    e->rendreCliquable([&](platform::ui::Event&) {
        // Checked inside the handler because after the click the order could no longer be seen;
        // the later check on second proves that this line ran.
        EXPECT_EQ(sons.size(), 1u);  // the sound comes first
        ++second;
    });
    EXPECT_EQ(styleDe(*e->elementHTML, "pointer-events"), "auto");
    EXPECT_EQ(styleDe(*e->elementHTML, "cursor"), "pointer");
    EXPECT_EQ(styleDe(*e->elementHTML, "user-select"), "none");
    envoyer(*e->elementHTML, EventType::Click);
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(second, 1);
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0], std::make_pair(std::string("bouton1"), 0.5));
}

TEST_F(ElementTest, HoverLightsOrWhitensAndLeavingClears) {
    for (bool rapide : {false, true}) {
        SCOPED_TRACE(rapide ? "quick" : "brightness");
        I_Element e;
        // An empty click handler is allowed: the element still reacts to hovering.
        e.rendreCliquable({}, rapide);
        e.rendreCliquable({}, rapide);  // handlers replaced, not stacked
        // The quick mode changes the text colour instead of applying a filter, so the property to
        // watch depends on the pass.
        const char* prop = rapide ? "color" : "filter";
        envoyer(*e.elementHTML, EventType::PointerEnter);
        EXPECT_EQ(styleDe(*e.elementHTML, prop), rapide ? "#FFFFFF" : "brightness(120%)");
        envoyer(*e.elementHTML, EventType::PointerLeave);
        EXPECT_EQ(styleDe(*e.elementHTML, prop), "<none>");
    }
}

// The parent has a page offset and a border, and the window has a margin. If the switch to
// absolute positioning miscounted one of these, the window would visibly jump.
class DragTest : public BrindleFixture {
protected:
    void SetUp() override {
        parent = std::make_shared<I_Conteneur>("colonne");
        parent->defPosition(100, 50).defLargeur(400).defHauteur(300).defCSS("border", "2px solid #000");
        fenetre = std::make_shared<I_Conteneur>();
        fenetre->defLargeur(120).defHauteur(80).defCSS("margin", "10px");
        poignee = std::make_shared<I_Element>();
        poignee->defHauteur(20);
        fenetre->appendChild(poignee);
        parent->appendChild(fenetre);
        racine().appendChild(parent->elementHTML);
        doc.update();
    }
    std::shared_ptr<I_Conteneur> parent, fenetre;
    std::shared_ptr<I_Element> poignee;
};

TEST_F(DragTest, BecomesAbsoluteWithoutJumpingAndFollowsThePointer) {
    // Must be read before rendreDeplacable, which takes the window out of the normal flow.
    const float avantX = fenetre->elementHTML->box().pageX, avantY = fenetre->elementHTML->box().pageY;
    std::vector<std::pair<double, double>> retours;
    fenetre->rendreDeplacable(*poignee, [&](double x, double y) { retours.emplace_back(x, y); });
    EXPECT_EQ(styleDe(*fenetre->elementHTML, "position"), "absolute");
    doc.update();
    EXPECT_FLOAT_EQ(fenetre->elementHTML->box().pageX, avantX);
    EXPECT_FLOAT_EQ(fenetre->elementHTML->box().pageY, avantY);

    envoyer(*fenetre->elementHTML, EventType::PointerDown, 200, 200);
    EXPECT_FALSE(fenetre->enDeplacement()) << "only the handle starts a drag";
    // The press at (200, 200) is the reference point. Moving to (210, 195) reports (10, -5), and
    // moving to (1000, 900) gives left 800px and top 700px, even though that lies far outside the
    // parent.
    envoyer(*poignee->elementHTML, EventType::PointerDown, 200, 200);
    envoyer(racine(), EventType::PointerMove, 210, 195);
    envoyer(*poignee->elementHTML, EventType::PointerMove, 1000, 900);  // no bound
    EXPECT_EQ(styleDe(*fenetre->elementHTML, "left"), "800px");
    EXPECT_EQ(styleDe(*fenetre->elementHTML, "top"), "700px");
    ASSERT_EQ(retours.size(), 2u);
    EXPECT_EQ(retours[0], std::make_pair(10.0, -5.0));

    envoyer(racine(), EventType::PointerUp, 1000, 900);
    // Sent after the release: the count of callbacks must stay at two, and the root must have no
    // move listener left.
    envoyer(racine(), EventType::PointerMove, 0, 0);
    EXPECT_EQ(retours.size(), 2u);
    EXPECT_FALSE(racine().hasEventListeners(EventType::PointerMove));
}

TEST_F(DragTest, DetachedMidDragEndsAtTheNextMove) {
    fenetre->rendreDeplacable();
    envoyer(*fenetre->elementHTML, EventType::PointerDown, 50, 50);
    EXPECT_TRUE(fenetre->enDeplacement());
    // Leaving the page brings no release event, so the drag is still open until the next move
    // notices. That move ends it without being applied: left stays at 0px rather than 30px.
    fenetre->retirer();
    envoyer(racine(), EventType::PointerMove, 80, 80);
    EXPECT_FALSE(fenetre->enDeplacement());
    EXPECT_FALSE(racine().hasEventListeners(EventType::PointerMove));
    EXPECT_EQ(styleDe(*fenetre->elementHTML, "left"), "0px");

    parent->appendChild(fenetre);  // kept and attached again: drags anew
    envoyer(*fenetre->elementHTML, EventType::PointerDown, 50, 50);
    // The new drag measures from its own press, so going from 50 to 60 gives 10px with nothing
    // carried over from the interrupted one.
    envoyer(racine(), EventType::PointerMove, 60, 50);
    EXPECT_EQ(styleDe(*fenetre->elementHTML, "left"), "10px");
}

TEST_F(DragTest, NodeOutlivingItsElementRunsNoStaleListener) {
    // Holding the node separately keeps it alive after its element has been destroyed.
    auto noeud = poignee->elementHTML;
    poignee->rendreCliquable([](platform::ui::Event&) {});
    poignee->rendreDeplacable();
    // Starts a drag, so that a move listener is active when the element disappears.
    envoyer(*noeud, EventType::PointerDown, 1, 1);
    // The window and the test both hold the element, and both must let go before it is destroyed;
    // the null owner below confirms it.
    fenetre->vider();
    poignee.reset();  // the toolkit object goes; the node is still in hand
    EXPECT_EQ(noeud->owner(), nullptr);
    envoyer(*noeud, EventType::Click);
    // The click and the move now find no listener to run; one left behind would use a destroyed
    // element.
    envoyer(racine(), EventType::PointerMove, 5, 5);
    EXPECT_TRUE(sons.empty());
}

}  // namespace
