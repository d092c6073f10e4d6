/*
 * Checks the profile window from three sides: the bytes of its requests, what it shows for a given
 * record, and how it takes messages from the server. Tests that show the window start from
 * profil(), change a few fields and pass the record to afficher(), which fills the single static
 * instance. Clicks go in through clic(), and envois() gives the messages sent since it was last
 * read, so an unread message would show up in a later check.
 */
#include "client/interfaces/joueur/InterfaceJoueurQOR.h"

#include "../FenetreJeuFixture.h"
#include "client/interfaces/joueur/BoutonSlotEquipementQOR.h"
#include "client/interfaces/joueur/FicheJoueurQOR.h"
#include "client/reseau/ProtoProfilQOR.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_BoutonChoixMultiples.h"
#include "corvelle/interface/brindle/I_BoutonEtat.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/ui/controls/Select.h"

namespace {

using Octets = std::vector<std::vector<std::uint8_t>>;
using essai::octets;

// The base record is the player's own profile, open to changes, with title 5 in use. It has no
// pet, equipment or second trade set, so a test adds those it needs.
DonneeProfilJoueur profil() {
    DonneeProfilJoueur p;
    p.localPlayer = p.modificationPossible = true;
    p.nom = "Ana#0042";
    p.playerId = 77;
    p.clip = essai::creature("perso.png");
    p.fond = 2;
    p.metierPrincipal = 3;
    p.dateInscription = 1700000000;
    p.genre = 1;
    p.tribu = "Loutres";
    p.niveau = 12;
    p.nombreFamiliers = 2;
    p.titreEnCours = 5;
    p.titres = {3, 5};
    return p;
}

class InterfaceJoueurQORTest : public FenetreJeuFixture {
protected:
    // Done in the constructor, so the labels and the empty instance are ready before gtest calls
    // SetUp(). The destructor undoes it after TearDown(), while the base fixture's members still
    // exist.
    InterfaceJoueurQORTest() {
        for (const auto& [cle, texte] : std::vector<std::pair<std::string, std::string>>{
                 {"texte.profil", "Profile"}, {"talents", "Talents"}, {"inventory", "Inventory"},
                 {"texte.fille", "Girl"}, {"texte.garcon", "Boy"}, {"titre.0", "No title"},
                 {"titre.3", "Baker"}, {"titre.5", "Hero"}})
            TradNyx::ajouterTexteLangue("en", cle, texte);
        TradNyx::selectionnerLangue("en");
        InterfaceJoueurQOR::instance = nullptr;
    }
    ~InterfaceJoueurQORTest() override {
        InterfaceJoueurQOR::instance = nullptr;
        TradNyx::resetCache();
    }
    // Dereferences the static instance, so afficher() must have run first; fiche() depends on it
    // in the same way.
    static InterfaceJoueurQOR& fenetre() { return *InterfaceJoueurQOR::instance; }
    static FicheJoueurQOR& fiche() { return *fenetre().fiche; }
    static std::string texte(const std::shared_ptr<I_Texte>& t) { return t->recupTexte(); }
    static bool visible(const I_Element& e) { return styleDe(*e.elementHTML, "display") != "none"; }
    // A button without a text field gives an empty label instead of a null dereference.
    static std::string libelle(const I_Bouton& b) { return b.champ ? b.champ->text() : ""; }
    // Labels come in list order, so a position here is also the index into
    // selecteurTitre->options.
    std::vector<std::string> options() const {
        std::vector<std::string> out;
        for (const auto& o : fiche().selecteurTitre->options) out.push_back(o->text());
        return out;
    }
};

TEST_F(InterfaceJoueurQORTest, RequestsOfTheProfileFamily) {
    struct Cas {
        const char* nom;
        MsgNyx msg;
        std::vector<std::uint8_t> attendu;
    };
    // Expected bytes are a two-byte code followed by the arguments, high byte first. Title 0x0102
    // gives 1, 2, so swapped bytes would be noticed; the name "Bo" is preceded by its length 0, 2;
    // and -2 in four bytes is FF FF FF FE. Taking a piece off is the equip request with piece 0.
    const std::vector<Cas> cas = {
        {"own profile", ProtoQOR::profilJoueur(""), {0x90, 0x28, 0, 0}},
        {"profile by name", ProtoQOR::profilJoueur("Bo"), {0x90, 0x28, 0, 2, 'B', 'o'}},
        {"make-up", ProtoQOR::majMaquillage(true), {0x90, 0x2B, 1}},
        {"title", ProtoQOR::changerTitre(0x0102), {0x90, 0x25, 1, 2}},
        {"talents", ProtoQOR::interfaceTalent(), {0x90, 0x2C}},
        {"inventory", ProtoQOR::interfaceInventory(), {0x65, 0x4A}},
        {"trade", ProtoQOR::sendTrade(-2), {0x56, 0x8A, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"equipment list", ProtoQOR::demandeAffichageEquipements(22), {0x90, 0x1A, 22}},
        {"equip", ProtoQOR::selectionnerEquipement(3, 0x0304), {0x90, 0x1B, 3, 3, 4}},
        {"take off", ProtoQOR::selectionnerEquipement(3, 0), {0x90, 0x1B, 3, 0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(octets(c.msg), c.attendu);
    }
}

TEST_F(InterfaceJoueurQORTest, InformationColumnFollowsTheRecord) {
    struct Cas {
        const char* nom;
        std::function<void(DonneeProfilJoueur&)> changer;
        std::string nomSansTag, tag, date, genre;
        bool genreVisible, tribuVisible;
    };
    // 1700000000 s is 19675 days and 80000 s, late on 14/11/2023 in UTC; a time zone two hours
    // east would already show the 15th. For -1 the day must be rounded down, since dividing with
    // truncation gives day 0 and thus 01/01/1970. The "#" belongs to the tag, so "Ana#" splits
    // into "Ana" and "#". Genders other than 1 and 2 hide their row.
    const std::vector<Cas> cas = {
        {"tag and girl", [](DonneeProfilJoueur&) {}, "Ana", "#0042", "14/11/2023", "Girl", true, true},
        {"no tag, boy, no tribe", [](DonneeProfilJoueur& p) { p.nom = "Ana"; p.genre = 2; p.tribu = ""; },
         "Ana", "", "14/11/2023", "Boy", true, false},
        {"empty tag, epoch, no gender", [](DonneeProfilJoueur& p) { p.nom = "Ana#"; p.dateInscription = 0; p.genre = 0; },
         "Ana", "#", "01/01/1970", "", false, true},
        {"before the epoch, unknown gender", [](DonneeProfilJoueur& p) { p.dateInscription = -1; p.genre = 7; },
         "Ana", "#0042", "31/12/1969", "", false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh record per case keeps one case's changes out of the next, while the window
        // itself is filled again and must drop the former values.
        auto p = profil();
        c.changer(p);
        InterfaceJoueurQOR::afficher(p);
        EXPECT_EQ(texte(fiche().nom), c.nomSansTag);
        EXPECT_EQ(texte(fiche().tag), c.tag);
        EXPECT_EQ(texte(fiche().date.valeur), c.date);
        EXPECT_EQ(visible(*fiche().genre.ligne), c.genreVisible);
        // The text of a hidden gender row is not compared, so the empty genre in those cases is
        // just a filler.
        if (c.genreVisible) EXPECT_EQ(texte(fiche().genre.valeur), c.genre);
        EXPECT_EQ(visible(*fiche().tribu.ligne), c.tribuVisible);
        EXPECT_EQ(texte(fiche().niveau.valeur), "12");
        EXPECT_EQ(texte(fiche().familiers.valeur), "2");
    }
    EXPECT_EQ(fenetre().texteTitre(), "Profile");
    // After four calls to afficher() the root still has one child, so showing a new record must
    // not stack windows.
    EXPECT_EQ(racine().children().size(), 1u) << "attached once";
}

TEST_F(InterfaceJoueurQORTest, ButtonsOfTheOwnProfileAndOfAnothers) {
    struct Cas {
        const char* nom;
        bool local, modification;
        std::string premier, second;
        bool actifs;
        // Messages expected from clicking the first button and then the second, in that order.
        Octets clics;
    };
    const auto talents = octets(ProtoQOR::interfaceTalent()), inventaire = octets(ProtoQOR::interfaceInventory());
    const auto trade = octets(ProtoQOR::sendTrade(77));
    const std::vector<Cas> cas = {
        {"own, may change", true, true, "Talents", "Inventory", true, {talents, inventaire}},
        {"own, restricted", true, false, "Talents", "Inventory", false, {}},
        {"another player's", false, false, "Trade", "Add Friend", true, {trade, trade}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto p = profil();
        p.localPlayer = c.local;
        p.modificationPossible = c.modification;
        InterfaceJoueurQOR::afficher(p);
        EXPECT_EQ(libelle(*fenetre().boutonTalents), c.premier);
        EXPECT_EQ(libelle(*fenetre().boutonInventaire), c.second);
        EXPECT_EQ(fenetre().boutonTalents->estActif, c.actifs);
        EXPECT_EQ(fenetre().boutonInventaire->estActif, c.actifs);
        // The make-up box follows modificationPossible, not localPlayer: in the restricted case
        // the profile is the player's own, yet the box is hidden.
        EXPECT_EQ(visible(*fenetre().boutonMaquillage), c.modification);
        // Both buttons are clicked even when inactive; the empty list of the restricted case then
        // shows that a disabled button sends nothing.
        clic(fenetre().boutonTalents->elementHTML);
        clic(fenetre().boutonInventaire->elementHTML);
        EXPECT_EQ(envois(), c.clics);
    }
}

TEST_F(InterfaceJoueurQORTest, MakeUpBoxShowsTheRecordAndSendsTheNewState) {
    // The second round ticks a box that the first filled as unticked. That change comes from the
    // record, not from a click, so it must send nothing.
    for (const bool maquillage : {false, true}) {
        SCOPED_TRACE(maquillage);
        auto p = profil();
        p.maquillage = maquillage;
        InterfaceJoueurQOR::afficher(p);
        EXPECT_EQ(fenetre().boutonMaquillage->estCoche, maquillage);
        EXPECT_TRUE(envois().empty()) << "filling sends nothing";
        clic(fenetre().boutonMaquillage->elementHTML);
        // The message carries the state after the click: a box filled with false sends true.
        EXPECT_EQ(envois(), Octets{octets(ProtoQOR::majMaquillage(!maquillage))});
    }
}

TEST_F(InterfaceJoueurQORTest, TitleSelectorForTheOwnProfileTitleTextOtherwise) {
    InterfaceJoueurQOR::afficher(profil());
    ASSERT_TRUE(fiche().selecteurVisible());
    EXPECT_FALSE(fiche().texteTitre->estDansPage());
    EXPECT_EQ(options(), (std::vector<std::string>{"No title", "Baker", "Hero"}));
    // "No title" takes index 0, so the record's titles {3, 5} land on 1 and 2, and the current
    // title 5 is option 2.
    EXPECT_EQ(fiche().selecteurTitre->optionSelectionnee(), fiche().selecteurTitre->options[2]);

    // A change coming from the server moves the selection silently; sending it back would only
    // repeat what the server already knows. The selectionner(0, true) call below must send, as a
    // player's own choice does.
    InterfaceJoueurQOR::changementTitre(3);
    EXPECT_EQ(fiche().selecteurTitre->optionSelectionnee(), fiche().selecteurTitre->options[1]);
    EXPECT_TRUE(envois().empty()) << "the server's change is not sent back";
    fiche().selecteurTitre->selectionner(0, true);
    EXPECT_EQ(envois(), Octets{octets(ProtoQOR::changerTitre(0))});

    // Refilled: the options are the new record's only.
    auto p = profil();
    p.titres = {5};
    InterfaceJoueurQOR::afficher(p);
    EXPECT_EQ(options(), (std::vector<std::string>{"No title", "Hero"}));

    // localPlayer stays true here, so it is modificationPossible alone that turns the selector
    // into plain text.
    p.modificationPossible = false;
    InterfaceJoueurQOR::afficher(p);
    EXPECT_FALSE(fiche().selecteurVisible());
    EXPECT_EQ(texte(fiche().texteTitre), "Hero");
    // With the text shown instead of the selector, a title change must leave the record's own
    // title in place.
    InterfaceJoueurQOR::changementTitre(0);
    EXPECT_EQ(texte(fiche().texteTitre), "Hero") << "another's title is not the own one";

    InterfaceJoueurQOR::fermer();
    EXPECT_FALSE(InterfaceJoueurQOR::estAffiche());
    // A title may still arrive once the window is closed; it must neither reopen a dialogue with
    // the server nor need a visible window.
    InterfaceJoueurQOR::changementTitre(3);
    EXPECT_TRUE(envois().empty());
}

TEST_F(InterfaceJoueurQORTest, CharacterViewIsRebuiltWithItsPetAndPictures) {
    auto p = profil();
    InterfaceJoueurQOR::afficher(p);
    auto& scene = *fenetre().vuePersonnage->scene;
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children()[0], fenetre().clipPersonnage);
    EXPECT_EQ(fenetre().clipPersonnage->nomAnimEnCours, "statique");
    // Without a pet the character stands in the middle of the 337 px view, at 168.5. With one it
    // moves right to 2.75 fifths, about 185.4, and the pet takes 1.75 fifths, about 118.
    EXPECT_FLOAT_EQ(fenetre().clipPersonnage->position().x, 337 / 2.f);
    EXPECT_FLOAT_EQ(fenetre().clipPersonnage->position().y, 260);
    EXPECT_NE(styleDe(*fenetre().vuePersonnage->elementHTML, "background-image").find("interface/profil/f2.png"),
              std::string::npos);
    EXPECT_TRUE(fenetre().iconeMetierPrincipal->estDansPage());
    EXPECT_NE(fenetre().iconeMetierPrincipal->adresse().find("icone-metier-3.png"), std::string::npos);
    EXPECT_FALSE(fenetre().iconeMetierSecondaire->estDansPage()) << "code 0: no icon";

    p.familier = essai::creature("familier.png");
    p.metierPrincipal = 0;
    p.metierSecondaire = 4;
    InterfaceJoueurQOR::afficher(p);
    // The scene is fetched again because the second afficher() rebuilds the view; the earlier
    // reference belongs to the former one.
    auto& nouvelle = *fenetre().vuePersonnage->scene;
    ASSERT_EQ(nouvelle.children().size(), 2u) << "only this record's clips";
    EXPECT_EQ(nouvelle.children()[0], fenetre().clipPersonnage);
    // The pet is the second child and so is drawn over the character; at y 270 it also stands 10
    // px lower.
    EXPECT_EQ(nouvelle.children()[1], fenetre().clipFamilier);
    EXPECT_EQ(fenetre().clipFamilier->nomAnimEnCours, "statique");
    EXPECT_FLOAT_EQ(fenetre().clipFamilier->position().x, 1.75f * 337 / 5);
    EXPECT_FLOAT_EQ(fenetre().clipFamilier->position().y, 270);
    EXPECT_FLOAT_EQ(fenetre().clipPersonnage->position().x, 2.75f * 337 / 5);
    // The trades were swapped round between the two records, so one icon must leave the page and
    // the other enter it.
    EXPECT_FALSE(fenetre().iconeMetierPrincipal->estDansPage());
    EXPECT_TRUE(fenetre().iconeMetierSecondaire->estDansPage());
}

// The server sends the character and the pet as references to clips of the
// cache: their records hold only a code, the animations come from the cache.
TEST_F(InterfaceJoueurQORTest, CachedCharacterAndPetPlayTheirStillAnimation) {
    ClipAnim::ajouterCache("souris-essai", std::make_shared<ClipAnim>(essai::creature("souris.png")));
    DonneeClipAnim reference;
    reference.typeClipCode = DonneeClipAnim::REFERENCE;
    reference.codeCache = "souris-essai";
    auto p = profil();
    p.clip = reference;
    // Character and pet refer to the same cache entry, and both must still get their own running
    // clip from it.
    p.familier = reference;
    InterfaceJoueurQOR::afficher(p);
    EXPECT_EQ(fenetre().clipPersonnage->nomAnimEnCours, "statique");
    EXPECT_EQ(fenetre().clipFamilier->nomAnimEnCours, "statique");
    EXPECT_TRUE(fenetre().clipPersonnage->animEnCours);
    // The cache is static, so the entry is removed by hand. The checks above are EXPECTs, which
    // let the test run on to this line even when they fail.
    ClipAnim::indexCacheClipAnim.erase("souris-essai");
}

TEST_F(InterfaceJoueurQORTest, EquipmentSlotsAskForTheChoiceOnlyWhenItMayChange) {
    auto p = profil();
    DonneeEquipement chapeau;
    chapeau.code = 310;
    // Slot 99 matches no button; its hat must be ignored, and the expected list below has 310 on
    // slot 1 alone.
    p.equipements = {{BoutonSlotEquipementQOR::TETE, chapeau}, {99, chapeau}};
    // Walks left column, right column and hands in that order and skips children that are not slot
    // buttons, so the result checks both the order of the slots and their contents.
    const auto slots = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : {fenetre().colonneEquipementGauche, fenetre().colonneEquipementDroite, fenetre().ligneMains})
            for (const auto& n : c->elementHTML->children()) {
                auto* b = dynamic_cast<BoutonSlotEquipementQOR*>(I_Element::depuis(*n));
                if (b) out.emplace_back(b->slot, b->codeEquipement);
            }
        return out;
    };
    for (const bool peutChanger : {false, true}) {
        SCOPED_TRACE(peutChanger);
        p.peutChangerEquipements = peutChanger;
        InterfaceJoueurQOR::afficher(p);
        EXPECT_EQ(slots(), (std::vector<std::pair<int, int>>{{1, 310}, {2, 0}, {3, 0}, {9, 0}, {7, 0}, {10, 0}, {4, 0},
                                                             {5, 0}, {6, 0}, {8, 0}, {21, 0}, {22, 0}}));
        // The first child on the left is slot 1 and the second in the hands row is slot 22, which
        // gives the two expected requests.
        clic(fenetre().colonneEquipementGauche->elementHTML->children()[0]);
        clic(fenetre().ligneMains->elementHTML->children()[1]);
        const Octets attendus = peutChanger ? Octets{octets(ProtoQOR::demandeAffichageEquipements(1)),
                                                     octets(ProtoQOR::demandeAffichageEquipements(22))}
                                            : Octets{};
        EXPECT_EQ(envois(), attendus);
    }
    // peutChangerEquipements is still true from the last round, so this shows that
    // modificationPossible = false overrides it.
    p.modificationPossible = false;
    InterfaceJoueurQOR::afficher(p);
    clic(fenetre().colonneEquipementGauche->elementHTML->children()[0]);
    EXPECT_TRUE(envois().empty()) << "another's equipment is only shown";
}

TEST_F(InterfaceJoueurQORTest, ProfileMessagesThroughTheDispatcher) {
    // The body is written by the record's own ecrire(), so this test checks that writing and
    // reading agree with each other, not the exact bytes.
    const auto corps = [](const DonneeProfilJoueur& p) {
        return essai::message(ProtoProfilQOR::C_INTERFACE_JOUEUR, [&](MsgNyx& m) { p.ecrire(m); });
    };
    recevoir(corps(profil()));
    ASSERT_TRUE(InterfaceJoueurQOR::estAffiche());
    EXPECT_EQ(texte(fiche().nom), "Ana");

    // A record cut short is lost alone: the window keeps the last good one.
    auto autre = profil();
    autre.nom = "Bo";
    auto coupe = corps(autre);
    // Dropping the last 3 bytes makes the record end before its final fields. The name "Bo" lies
    // in the part that is kept, so finding "Ana" afterwards means that nothing of a broken record
    // was applied.
    coupe.resize(coupe.size() - 3);
    recevoir(coupe);
    recevoir({0x80, 0x35});
    EXPECT_EQ(texte(fiche().nom), "Ana");
    // The same record sent whole must get through, which shows that the bad messages did not stop
    // the dispatcher.
    recevoir(corps(autre));
    EXPECT_EQ(texte(fiche().nom), "Bo");

    // Another mobile's title is its name plate's business.
    recevoir(essai::message(ProtoProfilQOR::C_CHANGEMENT_TITRE, [](MsgNyx& m) { m.e32(123456).e16(3); }));
    // Option 2 is title 5, still selected although the message for mobile 123456 carried title 3.
    EXPECT_EQ(fiche().selecteurTitre->optionSelectionnee(), fiche().selecteurTitre->options[2]);
    recevoir({0x80, 0x6B, 0, 0});
    EXPECT_TRUE(envois().empty());
}

}  // namespace
