/*
 * Drives the stable window through clicks, typed names and server messages, and checks both what
 * it displays and the exact bytes it sends. The window is a single static instance that stays
 * between showings, so each test starts and ends by clearing it. Tests show a list with afficher,
 * act on the tiles and buttons, and read the requests with envois. What the server reports comes
 * in by direct calls in most tests, and as raw messages in the last one.
 */
#include "client/interfaces/ecurie/InterfaceEcurie.h"

#include "../FenetreJeuFixture.h"
#include "client/interfaces/ecurie/TuileFamilier.h"
#include "client/reseau/ProtoEcurieQOR.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/traduction/TradNyx.h"

namespace {

using Octets = std::vector<std::vector<std::uint8_t>>;
using essai::octets;

// The records are numbered from 10, yet the tests address the pets as 0, 1 and so on: the window
// and its requests know a pet by its position in the list, not by this number.
DonneeEcurie ecurie(std::vector<std::string> noms, int enCours) {
    DonneeEcurie e;
    for (std::size_t i = 0; i < noms.size(); ++i)
        e.familiers.push_back({int(i) + 10, noms[i], essai::creature("familier" + std::to_string(i) + ".png")});
    e.familierEnCours = enCours;
    return e;
}

class InterfaceEcurieTest : public FenetreJeuFixture {
protected:
    InterfaceEcurieTest() {
        TradNyx::ajouterTexteLangue("en", "ecurie.invoquerFamilier", "Call");
        TradNyx::ajouterTexteLangue("en", "ecurie.rappelerFamilier", "Send back");
        TradNyx::selectionnerLangue("en");
        InterfaceEcurie::instance = nullptr;
    }
    ~InterfaceEcurieTest() override {
        // This destructor runs before those of the base fixture, so the window is released while
        // the page and the connection still exist.
        InterfaceEcurie::instance = nullptr;
        TradNyx::resetCache();
    }
    // Valid only after a first afficher, since until then there is no instance to dereference.
    static InterfaceEcurie& fenetre() { return *InterfaceEcurie::instance; }
    // at throws for an unknown position, so a wrong number fails the test instead of adding an
    // empty entry.
    void choisir(int id) { clic(fenetre().listeFamiliers.at(id).tuile->elementHTML); }
    static std::string appel() { return fenetre().boutonAppel->champ->text(); }
    static bool surligne(int id) {
        return styleDe(*fenetre().listeFamiliers.at(id).tuile->elementHTML, "border") == "4px solid #ffd74f";
    }
    // The presence of the attribute is what disables the field, whatever its value.
    static bool nomDesactive() { return fenetre().champNom->champ->attribute("disabled") != nullptr; }
    static bool validationVisible() { return fenetre().boutonValidationNom->estDansPage(); }
    // As the player types it.
    static void saisir(const std::string& nom) { fenetre().champNom->defTexte(nom, true); }
};

TEST_F(InterfaceEcurieTest, RequestsOfTheStable) {
    // The position follows the two code bytes as 16 bits, high byte first: 0x0102 becomes 1, 2.
    EXPECT_EQ(octets(ProtoQOR::spawnerFamilier(0x0102)), (std::vector<std::uint8_t>{0x90, 0x0A, 1, 2}));
    EXPECT_EQ(octets(ProtoQOR::rappelerFamilier()), (std::vector<std::uint8_t>{0x90, 0x24}));
    // The length before the name counts bytes, not characters: the accented letter takes two in
    // UTF-8, so two letters give 3.
    EXPECT_EQ(octets(ProtoQOR::changerNomFamilier(1, "Zé")),
              (std::vector<std::uint8_t>{0x90, 0x0B, 0, 1, 0, 3, 'Z', 0xC3, 0xA9}));
}

TEST_F(InterfaceEcurieTest, NoPetsLeavesNothingToCall) {
    InterfaceEcurie::afficher(ecurie({}, 0));
    ASSERT_TRUE(InterfaceEcurie::estAffiche());
    EXPECT_TRUE(fenetre().listeFamiliers.empty());
    EXPECT_TRUE(fenetre().conteneurListeFamiliers->elementHTML->children().empty());
    EXPECT_EQ(fenetre().idFamilierEnCours, InterfaceEcurie::AUCUN) << "0 names no pet of an empty list";
    EXPECT_FALSE(fenetre().boutonAppel->estActif);
    EXPECT_EQ(appel(), "Call");
    clic(fenetre().boutonAppel->elementHTML);
    // envois reads up to its own marker, so an empty list proves that the click sent nothing,
    // without waiting for a timeout.
    EXPECT_TRUE(envois().empty());
}

TEST_F(InterfaceEcurieTest, ATileClickSelectsAndASecondClickDeselects) {
    InterfaceEcurie::afficher(ecurie({"Pif", "Paf"}, 0xFFFF));
    EXPECT_EQ(fenetre().idFamilierSelectionne, InterfaceEcurie::AUCUN) << "nothing preselected at first";
    EXPECT_TRUE(nomDesactive());

    choisir(1);
    EXPECT_EQ(fenetre().idFamilierSelectionne, 1);
    EXPECT_TRUE(surligne(1));
    EXPECT_EQ(fenetre().champNom->recupTexte(), "Paf");
    EXPECT_FALSE(nomDesactive());
    EXPECT_TRUE(fenetre().boutonAppel->estActif);
    ASSERT_EQ(fenetre().conteneurClip->elementHTML->children().size(), 1u);
    // depuis finds the toolkit element behind a page node; the cast gives null if the preview is
    // of another type, which the assertion catches before it is used.
    auto* apercu = dynamic_cast<I_ImagePixi*>(I_Element::depuis(*fenetre().conteneurClip->elementHTML->children()[0]));
    ASSERT_TRUE(apercu);
    EXPECT_EQ(apercu->largeurImage, 200);
    EXPECT_EQ(apercu->hauteurImage, 200);

    // Choosing another tile moves the selection directly, and the old tile must lose its border.
    choisir(0);
    EXPECT_FALSE(surligne(1));
    EXPECT_TRUE(surligne(0));
    EXPECT_EQ(fenetre().champNom->recupTexte(), "Pif");

    // A second click on the selected tile has to undo everything the selection set: border, name,
    // button and preview.
    choisir(0);
    EXPECT_EQ(fenetre().idFamilierSelectionne, InterfaceEcurie::AUCUN);
    EXPECT_FALSE(surligne(0));
    EXPECT_EQ(fenetre().champNom->recupTexte(), "");
    EXPECT_TRUE(nomDesactive());
    EXPECT_FALSE(fenetre().boutonAppel->estActif);
    EXPECT_TRUE(fenetre().conteneurClip->elementHTML->children().empty());
}

TEST_F(InterfaceEcurieTest, CallingOutClosesAndSendingBackKeepsTheWindow) {
    InterfaceEcurie::afficher(ecurie({"Pif", "Paf"}, 1));
    // The button's label depends on whether the selected pet is the one out. Pet 1 is out and pet
    // 0 is selected, so it offers to call.
    choisir(0);
    EXPECT_EQ(appel(), "Call");
    clic(fenetre().boutonAppel->elementHTML);
    // Each call of envois empties what was sent so far, so the later comparison sees only the
    // second request.
    EXPECT_EQ(envois(), Octets{octets(ProtoQOR::spawnerFamilier(0))});
    EXPECT_FALSE(InterfaceEcurie::estAffiche());

    InterfaceEcurie::afficher(ecurie({"Pif", "Paf"}, 1));
    ASSERT_EQ(fenetre().idFamilierSelectionne, 1) << "the pet that was out";
    EXPECT_EQ(appel(), "Send back");
    clic(fenetre().boutonAppel->elementHTML);
    EXPECT_EQ(envois(), Octets{octets(ProtoQOR::rappelerFamilier())});
    EXPECT_TRUE(InterfaceEcurie::estAffiche());

    // 0xFFFF means that no pet is out and is turned into AUCUN. The selection stays on pet 1, so
    // the label alone follows the server's news.
    InterfaceEcurie::changerFamilierEnCours(0xFFFF);
    EXPECT_EQ(fenetre().idFamilierEnCours, InterfaceEcurie::AUCUN);
    EXPECT_EQ(appel(), "Call");
    InterfaceEcurie::changerFamilierEnCours(1);
    EXPECT_EQ(appel(), "Send back");
}

TEST_F(InterfaceEcurieTest, LaterShowingsPreselectThePetThatWasOut) {
    struct Cas {
        const char* nom;
        std::vector<std::string> noms;
        int enCours;
        int selection;
    };
    // Each list follows the previous one; the pet out before it is 1, then 2, then none.
    const std::vector<Cas> cas = {
        {"first showing", {"A", "B", "C"}, 1, InterfaceEcurie::AUCUN},
        {"was out: 1", {"A", "B", "C"}, 2, 1},
        {"was out: 2, gone from the list", {"A", "B"}, 0xFFFF, InterfaceEcurie::AUCUN},
        {"none was out", {"A", "B"}, 0, InterfaceEcurie::AUCUN},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        InterfaceEcurie::afficher(ecurie(c.noms, c.enCours));
        // The pet passed as out takes effect one showing later: the second row passes 2 but
        // selects 1, from the first row. The third would select 2, which a list of two does not
        // hold, and the last selects nothing although 0 is now out.
        EXPECT_EQ(fenetre().idFamilierSelectionne, c.selection);
        EXPECT_EQ(fenetre().listeFamiliers.size(), c.noms.size());
        // The tiles must be replaced at each showing; if they were added to the old ones, the
        // second row would find six instead of three.
        EXPECT_EQ(fenetre().conteneurListeFamiliers->elementHTML->children().size(), c.noms.size());
    }
    EXPECT_EQ(racine().children().size(), 1u) << "attached once";
}

TEST_F(InterfaceEcurieTest, RenamingSendsTheTrimmedNameAndWaitsForTheServer) {
    InterfaceEcurie::changerNom(0, "Avant");
    InterfaceEcurie::changerFamilierEnCours(0);
    EXPECT_FALSE(InterfaceEcurie::instance) << "nothing before the first showing";

    InterfaceEcurie::afficher(ecurie({"Pif", "Paf"}, 0xFFFF));
    choisir(0);
    EXPECT_FALSE(validationVisible());
    saisir("  Pif\t");
    EXPECT_TRUE(validationVisible()) << "shown once the name is edited";
    clic(fenetre().boutonValidationNom->elementHTML);
    EXPECT_TRUE(envois().empty()) << "the same name once trimmed";

    saisir("  Rex ");
    clic(fenetre().boutonValidationNom->elementHTML);
    EXPECT_EQ(envois(), Octets{octets(ProtoQOR::changerNomFamilier(0, "Rex"))});
    EXPECT_EQ(fenetre().listeFamiliers.at(0).nom, "Pif") << "until the server answers";

    // Position 7 is not in the list and must not create an entry, which the size check at the end
    // confirms.
    InterfaceEcurie::changerNom(7, "Inconnu");
    InterfaceEcurie::changerNom(1, "Pouf");
    EXPECT_EQ(fenetre().champNom->recupTexte(), "  Rex ") << "another pet's name leaves the field";
    EXPECT_TRUE(validationVisible());
    // Only a new name for the selected pet counts as the answer: it replaces the typed text and
    // hides the confirmation button.
    InterfaceEcurie::changerNom(0, "Rex");
    EXPECT_EQ(fenetre().champNom->recupTexte(), "Rex");
    EXPECT_FALSE(validationVisible());
    EXPECT_EQ(fenetre().listeFamiliers.at(1).nom, "Pouf");
    EXPECT_EQ(fenetre().listeFamiliers.size(), 2u);
}

TEST_F(InterfaceEcurieTest, StableMessagesThroughTheDispatcher) {
    // Builds a list message with the record's own ecrire, so that it can be sent whole or cut.
    const auto liste = [](const DonneeEcurie& e) {
        return essai::message(ProtoEcurieQOR::C_ECURIE_FAMILIERS, [&](MsgNyx& m) { e.ecrire(m); });
    };
    recevoir(liste(ecurie({"Pif", "Paf"}, 1)));
    ASSERT_TRUE(InterfaceEcurie::estAffiche());
    EXPECT_EQ(fenetre().idFamilierEnCours, 1);

    // Lost alone: a list cut short, or claiming more pets than it holds.
    auto coupe = liste(ecurie({"A", "B", "C"}, 0));
    // Four bytes less leave the last pet incomplete. The first two could still be read, but the
    // list has to be dropped as a whole.
    coupe.resize(coupe.size() - 4);
    recevoir(coupe);
    recevoir(essai::message(ProtoEcurieQOR::C_ECURIE_FAMILIERS, [](MsgNyx& m) { m.e32(0x7FFFFFFF).e16(0); }));
    recevoir({0x80, 0x3F, 0});
    // Still the two pets of the first message: none of the bad ones replaced the list, even in
    // part. The messages that follow show that the dispatcher goes on working after them.
    EXPECT_EQ(fenetre().listeFamiliers.size(), 2u);

    recevoir(essai::message(ProtoEcurieQOR::C_CHANGEMENT_NOM_FAMILIER, [](MsgNyx& m) { m.e16(0).eChaine("Rex"); }));
    recevoir(essai::message(ProtoEcurieQOR::C_CHANGER_FAMILIER_EN_COURS, [](MsgNyx& m) { m.e16(0); }));
    EXPECT_EQ(fenetre().listeFamiliers.at(0).nom, "Rex");
    EXPECT_EQ(fenetre().idFamilierEnCours, 0);
}

}  // namespace
