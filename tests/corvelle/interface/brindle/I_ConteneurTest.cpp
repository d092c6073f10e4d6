/*
 * Covers a flex container used as a column, a row, a scrolling list and a window. Tests of plain
 * styling read inline values straight from the node, while those about position or scrolling
 * attach the container to racine() and call doc.update() so that the boxes are current. Restoring
 * a list's scroll offset is delayed, so the list tests also run the event loop until
 * calageAscenseurEnCours drops.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_Conteneur.h"

using platform::ui::EventType;

namespace {

using ConteneurTest = BrindleFixture;

// Makes a child with a known height and no margin of its own, so any margin seen later was put
// there by the container.
std::shared_ptr<I_Element> bloc(double hauteur) {
    auto e = std::make_shared<I_Element>();
    e->defHauteur(hauteur);
    return e;
}

TEST_F(ConteneurTest, NewContainerIsAnUnwrappedColumnOrRowTakingThePointer) {
    I_Conteneur colonne("colonne"), ligne("ligne");
    EXPECT_TRUE(colonne.elementHTML->hasClass("I_Conteneur"));
    EXPECT_EQ(styleDe(*colonne.elementHTML, "display"), "flex");
    EXPECT_EQ(styleDe(*colonne.elementHTML, "align-content"), "flex-start");
    EXPECT_EQ(styleDe(*colonne.elementHTML, "flex-direction"), "column");
    EXPECT_EQ(styleDe(*ligne.elementHTML, "flex-direction"), "row");
    EXPECT_EQ(styleDe(*ligne.elementHTML, "flex-wrap"), "nowrap");
    EXPECT_EQ(styleDe(*ligne.elementHTML, "pointer-events"), "auto");
    EXPECT_TRUE(ligne.estEnModeLigne);
    EXPECT_EQ(ligne.espacementElement, "0.2em");
}

TEST_F(ConteneurTest, AddedChildrenGetSpacingGrowAndNoShrinkByMode) {
    I_Conteneur c;
    auto simple = bloc(10), marge = bloc(10);
    // Set before the child is added, because the container looks for an existing margin at that
    // moment and leaves it in place.
    marge->defCSS("margin", "3px");
    c.ajouterElement(simple, marge);
    EXPECT_EQ(styleDe(*simple->elementHTML, "margin"), "0.2em");
    EXPECT_EQ(styleDe(*marge->elementHTML, "margin"), "3px") << "an own margin is kept";
    EXPECT_EQ(styleDe(*simple->elementHTML, "flex-grow"), "<none>");

    // These settings act on children as they are added, so a new block is needed to see them: it
    // gets a margin of 5px, grows and does not shrink.
    c.espacement(5).etirerContenu().activerAscenseur();
    auto tard = bloc(10);
    c.ajouterElement(tard);
    EXPECT_EQ(styleDe(*tard->elementHTML, "margin"), "5px");
    EXPECT_EQ(styleDe(*tard->elementHTML, "flex-grow"), "1");
    EXPECT_EQ(styleDe(*tard->elementHTML, "flex-shrink"), "0");
    ASSERT_EQ(c.elementHTML->children().size(), 3u);
    EXPECT_EQ(c.elementHTML->children()[2], tard->elementHTML);

    // An empty spacing means that no margin is written at all, which differs from writing a zero
    // one.
    c.espacement("");
    auto sansEspacement = bloc(10);
    c.ajouterElement(sansEspacement);
    EXPECT_EQ(styleDe(*sansEspacement->elementHTML, "margin"), "<none>");
}

TEST_F(ConteneurTest, NewLinesAndColumnsTakeNoSpacingOfTheirOwn) {
    I_Conteneur c;
    c.espacement(7).etirerContenu();
    I_Conteneur* rempli = nullptr;
    // The callback receives the new row itself, the same object that is returned, so it can be
    // filled on the spot.
    auto ligne = c.nouvelleLigne([&](I_Conteneur& l) { rempli = &l; });
    auto colonne = c.nouvelleColonne();
    EXPECT_EQ(rempli, ligne.get());
    EXPECT_TRUE(ligne->estEnModeLigne);
    EXPECT_FALSE(colonne->estEnModeLigne);
    for (auto* enfant : {ligne.get(), colonne.get()}) {
        // Nested rows and columns get neither the parent's margin nor its stretching, but they
        // take over the spacing value for their own children. Otherwise the gap would add up at
        // each level of nesting.
        EXPECT_EQ(styleDe(*enfant->elementHTML, "margin"), "<none>");
        EXPECT_EQ(styleDe(*enfant->elementHTML, "flex-grow"), "<none>");
        EXPECT_EQ(styleDe(*enfant->elementHTML, "flex-wrap"), "nowrap");
        EXPECT_EQ(enfant->espacementElement, "7px");
        EXPECT_EQ(enfant->elementHTML->parent(), c.elementHTML.get());
    }
}

TEST_F(ConteneurTest, CentrerAutoPlacesAndShiftsOnlyWhenAsked) {
    struct Cas {
        const char* nom;
        std::function<void(I_Conteneur&)> faire;
        const char *left, *top, *transform;
    };
    // Numbers are fractions turned into percentages, so 0.25 gives "25%" and a shift of -0.5 gives
    // "-50%"; strings are written unchanged. When both shifts are zero no transform is set.
    const Cas cas[] = {
        {"defaults centre", [](I_Conteneur& c) { c.centrerAuto(); }, "50%", "50%", "translate(-50%, -50%)"},
        {"bottom centre", [](I_Conteneur& c) { c.centrerAuto(0.5, 1, -0.5, 0); }, "50%", "100%", "translate(-50%, 0%)"},
        {"no shift", [](I_Conteneur& c) { c.centrerAuto(0.25, 0.75, 0, 0); }, "25%", "75%", "<none>"},
        {"strings as written", [](I_Conteneur& c) { c.centrerAuto("10px", "calc(50% - 4px)", 0, -1); }, "10px",
         "calc(50% - 4px)", "translate(0%, -100%)"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        // A new container per row keeps one case's transform from showing up in the next.
        I_Conteneur c;
        k.faire(c);
        EXPECT_EQ(styleDe(*c.elementHTML, "position"), "absolute");
        EXPECT_EQ(styleDe(*c.elementHTML, "left"), k.left);
        EXPECT_EQ(styleDe(*c.elementHTML, "top"), k.top);
        EXPECT_EQ(styleDe(*c.elementHTML, "transform"), k.transform);
    }
}

TEST_F(ConteneurTest, CentrerAutoBottomCentreLaysOutAtTheParentsBottomCentre) {
    auto parent = std::make_shared<I_Conteneur>();
    parent->defPosition(0, 0).defLargeur(400).defHauteur(200);
    auto c = std::make_shared<I_Conteneur>();
    c->defLargeur(100).defHauteur(40);
    c->centrerAuto(0.5, 1, -0.5, 0);
    parent->appendChild(c);
    racine().appendChild(parent->elementHTML);
    doc.update();
    // The parent is 400 by 200 at the origin. Half of 400 is 200, less half of the child's own
    // 100, which makes 150. Vertically 100% is 200 with no shift, so the child's top edge sits on
    // the parent's bottom edge.
    EXPECT_FLOAT_EQ(c->elementHTML->box().pageX, 150.f);
    EXPECT_FLOAT_EQ(c->elementHTML->box().pageY, 200.f);
}

// Puts a scrolling list inside a frame 100px high and fills it with twenty blocks of 20px. With
// spacing at zero that is 400px of content, enough to reach the offsets used by the tests.
class ListeTest : public BrindleFixture {
protected:
    void SetUp() override {
        cadre = std::make_shared<I_Conteneur>();
        cadre->defPosition(0, 0).defLargeur(200).defHauteur(100);
        liste = std::make_shared<I_Conteneur>();
        liste->activerAscenseur().espacement(0);
        cadre->appendChild(liste);
        racine().appendChild(cadre->elementHTML);
        remplir();
    }
    // Serves both for the first filling and for the refill after vider(), so the content height is
    // the same both times and an old offset is still reachable.
    void remplir() {
        for (int i = 0; i < 20; ++i) liste->ajouterElement(bloc(20));
        doc.update();
    }
    // Runs the event loop until the pending restoration has finished, and gives false if it is
    // still pending when the limit is reached.
    bool attendreCalage() {
        return boucle.runUntil([&] { return !liste->calageAscenseurEnCours; }, 1000);
    }
    std::shared_ptr<I_Conteneur> cadre, liste;
};

TEST_F(ListeTest, EmptiedAndRefilledListKeepsItsScrollOffset) {
    EXPECT_EQ(styleDe(*liste->elementHTML, "overflow-y"), "scroll");
    liste->elementHTML->setScroll(0, 130);
    doc.update();
    // Emptying must note the offset before the children go, since an empty list has nothing left
    // to scroll.
    liste->vider();
    EXPECT_DOUBLE_EQ(liste->dernierePositionAscenseur, 130);
    doc.update();  // a frame with the list empty loses the offset
    remplir();
    // Adding children after vider() schedules the restoration; the flag stays up until it has run.
    EXPECT_TRUE(liste->calageAscenseurEnCours);
    EXPECT_FLOAT_EQ(liste->elementHTML->scrollTop(), 0.f) << "restored later, not at once";
    ASSERT_TRUE(attendreCalage());
    doc.update();
    EXPECT_FLOAT_EQ(liste->elementHTML->scrollTop(), 130.f);
    // The remembered offset is spent once restored, so it cannot be applied a second time.
    EXPECT_DOUBLE_EQ(liste->dernierePositionAscenseur, 0);
}

TEST_F(ListeTest, ZeroOffsetOrScrollTurnedOffSchedulesOrRestoresNothing) {
    // The list is still at the top here, so the remembered offset is 0 and the refill has nothing
    // to schedule.
    liste->vider();
    remplir();
    EXPECT_FALSE(liste->calageAscenseurEnCours);

    liste->elementHTML->setScroll(0, 60);
    doc.update();
    liste->vider();
    doc.update();
    remplir();
    // Turned off while a restoration is pending. The pending step still ends and lowers the flag,
    // but it leaves the offset at 0 instead of going back to 60.
    liste->activerAscenseur(false);
    EXPECT_EQ(styleDe(*liste->elementHTML, "overflow-y"), "hidden");
    ASSERT_TRUE(attendreCalage());
    EXPECT_FLOAT_EQ(liste->elementHTML->scrollTop(), 0.f);
}

TEST_F(ListeTest, ScrollToEndAndTopRemembersTheOffset) {
    liste->defilementBas();
    doc.update();
    // The furthest possible offset is the content height less the visible height.
    const float fin = liste->elementHTML->box().scrollHeight - liste->elementHTML->box().clientHeight;
    // If the content fitted, the end and the top would be the same place and the checks below
    // would prove nothing.
    EXPECT_GT(fin, 0.f);
    EXPECT_FLOAT_EQ(liste->elementHTML->scrollTop(), fin);
    EXPECT_DOUBLE_EQ(liste->dernierePositionAscenseur, fin);
    liste->defilementHaut();
    EXPECT_FLOAT_EQ(liste->elementHTML->scrollTop(), 0.f);
    EXPECT_DOUBLE_EQ(liste->dernierePositionAscenseur, 0);
}

TEST_F(ConteneurTest, WindowModeBuildsTitleFrameAndCloseButton) {
    auto fenetre = std::make_shared<I_Conteneur>();
    auto contenu = bloc(10);
    // Added before window mode on purpose: the title and the frame must be placed ahead of content
    // that is already there.
    fenetre->ajouterElement(contenu);
    I_Conteneur* ferme = nullptr;
    fenetre->modeFenetre("Options", [&](I_Conteneur& f) { ferme = &f; });
    racine().appendChild(fenetre->elementHTML);

    const auto& n = *fenetre->elementHTML;
    EXPECT_TRUE(n.hasClass("I_Fenetre"));
    EXPECT_TRUE(n.hasClass("fond"));
    EXPECT_EQ(styleDe(n, "min-height"), "40px");
    ASSERT_EQ(n.children().size(), 3u);
    EXPECT_EQ(n.children()[0], fenetre->recupTitre()->elementHTML);
    EXPECT_EQ(n.children()[1], fenetre->cadre->elementHTML);
    EXPECT_EQ(n.children()[2], contenu->elementHTML);
    EXPECT_TRUE(fenetre->titre->elementHTML->hasClass("titre"));
    EXPECT_EQ(fenetre->texteTitre(), "Options");
    EXPECT_EQ(styleDe(*fenetre->titre->elementHTML, "white-space"), "nowrap");
    // The title and the frame let the pointer pass through, while the close button inside the
    // frame takes it back with "auto". Without that the button could not be clicked.
    EXPECT_EQ(styleDe(*fenetre->titre->elementHTML, "pointer-events"), "none");
    EXPECT_EQ(styleDe(*fenetre->cadre->elementHTML, "pointer-events"), "none");

    const auto& bouton = *fenetre->boutonFermer->elementHTML;
    EXPECT_EQ(bouton.tag(), "button");
    EXPECT_TRUE(bouton.hasClass("bouton-fermer"));
    EXPECT_EQ(bouton.parent(), fenetre->cadre->elementHTML.get());
    EXPECT_EQ(styleDe(bouton, "pointer-events"), "auto");

    fenetre->defTitreFenetre("Réglages");
    EXPECT_EQ(fenetre->texteTitre(), "Réglages");
    // Calling again keeps one title and one frame.
    fenetre->modeFenetre("Options");
    EXPECT_EQ(n.children().size(), 3u);

    // The second modeFenetre call gave no handler, yet the click still reaches the first one, so
    // leaving it out keeps the earlier handler. The single sound shows that the click listener was
    // not added twice.
    envoyer(*fenetre->boutonFermer->elementHTML, EventType::Click);
    EXPECT_EQ(ferme, fenetre.get());
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0].first, "bouton1");
}

TEST_F(ConteneurTest, DetachedWindowIsKeptAndAttachedAgain) {
    auto fenetre = std::make_shared<I_Conteneur>();
    // The handler uses the window passed to it. Capturing the shared pointer by value instead
    // would make the window own itself and never be freed.
    fenetre->modeFenetre("Sac", [](I_Conteneur& f) { f.retirer(); });
    racine().appendChild(fenetre->elementHTML);
    envoyer(*fenetre->boutonFermer->elementHTML, EventType::Click);
    EXPECT_FALSE(fenetre->estDansPage());
    // Detaching keeps the object and its listeners, so the same window works again, and the two
    // closings give two sounds.
    racine().appendChild(fenetre->elementHTML);
    EXPECT_TRUE(fenetre->estDansPage());
    envoyer(*fenetre->boutonFermer->elementHTML, EventType::Click);
    EXPECT_FALSE(fenetre->estDansPage());
    EXPECT_EQ(sons.size(), 2u);
}

TEST_F(ConteneurTest, AppendBehindPutsTheChildFirst) {
    I_Conteneur c;
    auto a = bloc(1), b = bloc(1);
    // The flag puts the child ahead of its siblings; b is added last but ends up at index 0.
    c.appendChild(a).appendChild(b, true);
    EXPECT_EQ(c.elementHTML->children()[0], b->elementHTML);
    auto brut = platform::ui::Node::create("img");
    // Raw nodes accept the same flag as toolkit elements.
    c.appendChild(brut, true);
    EXPECT_EQ(c.elementHTML->children()[0], brut);
}

}  // namespace
