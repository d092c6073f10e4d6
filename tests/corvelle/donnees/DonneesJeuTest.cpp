// Looks, weapons, equipment, the start data and the clip cache block.
#include <gtest/gtest.h>

#include "OctetsTest.h"
#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/donnees/Look.h"

using namespace octets;

namespace {


// Two slots: "tete" with two pieces, each a 16-bit code, x and y, and "main" with none. In the
// first piece fffe is y = -2.
const Octets LOOK = hex("02") + texte("tete") + hex("02 0007 0003 fffe 0008 0000 0001") + texte("main") + hex("00");
// Identifier 0x104, order ff read as -1, then two pieces, each with a name, x, y and its own order
// byte. The pieces carry no identifier in the bytes.
const Octets ELEMENT = hex("0104 ff 02") + texte("arme1") + hex("0002 fffd 01") + texte("arme2") + hex("0000 0000 00");
// The weapon ends with a count of two attack animations, 7 and 8, then a presence byte and the
// embedded look element.
const Octets ARME = hex("05 0102 03 02 01 01 000005dc 0004 01") + texte("arc") + hex("02 07 08 01") + ELEMENT;

}  // namespace

TEST(DonneesJeu, LooksAndLookElements) {
    auto f = flux(LOOK);
    const auto look = Look::lire(f);
    ASSERT_EQ(look.emplacements.size(), 2u);
    const auto* tete = look.morceaux("tete");
    ASSERT_NE(tete, nullptr);
    ASSERT_EQ(tete->size(), 2u);
    EXPECT_EQ((*tete)[1].nom, "tete") << "every piece takes its slot's name";
    EXPECT_EQ((*tete)[0].y, -2);
    // A slot that exists without pieces gives an empty list, while an unknown slot gives a null
    // pointer, so callers have to tell the two apart.
    EXPECT_TRUE(look.morceaux("main")->empty());
    EXPECT_EQ(look.morceaux("queue"), nullptr);
    EXPECT_EQ(reecrit(look), LOOK);

    auto g = flux(ELEMENT);
    const auto e = ElementLook::lire(g);
    EXPECT_EQ(e.identifiant, 0x104);
    EXPECT_EQ(e.ordre, -1);
    EXPECT_EQ(e.listeMorceaux[0].code, 0x104) << "pieces take the element's identifier";
    EXPECT_EQ(e.listeMorceaux[0].ordre, 1);
    EXPECT_EQ(reecrit(e), ELEMENT);
}

TEST(DonneesJeu, WeaponRecords) {
    auto f = flux(ARME);
    const auto arme = DonneeArme::lire(f);
    ASSERT_TRUE(arme);
    EXPECT_FALSE(f.contenuRestant());
    EXPECT_EQ(arme->type, 5);
    EXPECT_EQ(arme->identifiant, 0x102);
    // 0x5dc is 1500, kept as a whole number and not scaled down as clip coordinates are.
    EXPECT_EQ(arme->tempsIncantation, 1500);
    EXPECT_EQ(arme->posture, "arc");
    EXPECT_EQ(arme->listeAnimAttaque, (std::vector<int>{7, 8}));
    ASSERT_TRUE(arme->apparence);
    EXPECT_EQ(reecrit(*arme), ARME);

    auto vide = flux(hex("00 ff"));
    // A weapon of kind 0 decodes to an empty result instead of an error; the ff after it stays in
    // the stream for whatever is read next.
    EXPECT_FALSE(DonneeArme::lire(vide));
    EXPECT_EQ(vide.restant(), 1u) << "kind 0 is the whole record";
}

TEST(DonneesJeu, EquipmentAppearancesAndStatistics) {
    // Each record is an identifier, a main appearance, a secondary one and a weapon flag. An
    // appearance code of 0000 means absent and has no piece count after it; any other code is
    // followed by one. The weapon type byte exists only when the flag is 01.
    const struct {
        Octets octets;
        bool apparence, secondaire, arme;
        std::size_t morceaux;
    } cas[] = {
        {hex("0010 0000 0000 00"), false, false, false, 0},  // no appearance: no piece count
        {hex("0010 0003 00 0000 01 04"), true, false, true, 0},  // present with no piece; weapon type 4
        {hex("0010 0003 01") + texte("epee") + hex("0012 0004 fff0 0005 00 00"), true, true, false, 1},
    };
    for (const auto& c : cas) {
        auto f = flux(c.octets);
        const auto e = DonneeEquipement::lire(f);
        // A piece count read where none was written would shift every later field, which shows up
        // here as leftover bytes or as an exception while reading.
        EXPECT_FALSE(f.contenuRestant());
        EXPECT_EQ(e.apparence.has_value(), c.apparence);
        EXPECT_EQ(e.apparenceSecondaire.has_value(), c.secondaire);
        EXPECT_EQ(e.estUneArme, c.arme);
        if (e.apparence) {
            EXPECT_EQ(e.apparence->morceaux.size(), c.morceaux);
        }
        EXPECT_EQ(reecrit(e), c.octets);
    }
    // Two entries: key 1 with two signed 32-bit values, 10 and -2, and key 9 with a count of zero.
    // The empty entry must still appear in the map, as at() throws on a missing key.
    auto s = flux(hex("02 0001 02 0000000a fffffffe 0009 00"));
    const auto stats = DonneeEquipement::lireStats(s);
    EXPECT_EQ(stats.at(1), (std::vector<std::int32_t>{10, -2}));
    EXPECT_TRUE(stats.at(9).empty());
}

TEST(DonneesJeu, StartDataKeepsTheSoundIndexAfterClips) {
    DonneesInitialisation d;
    d.indexAnimation = {{1, "statique"}, {2, "marche"}};
    DonneeClipAnim image;
    image.codeAffichage = "@fx/etincelle.png";
    d.effets.push_back({.identifiant = 9, .codeCache = "fx9", .clip = image, .orientable = true, .etirable = true,
                        .decalageEtirement = -4, .largeurEtirement = 120});
    // An empty cache code must survive the round trip here, unlike in the clip cache block, where
    // such an entry is dropped. The stretch fields are left at their defaults.
    d.effets.push_back({.identifiant = 12, .codeCache = "", .clip = image});
    d.monstres.push_back({.identifiant = 3, .codeCache = "limace", .clip = image});
    d.indexSon = {{1, "bouton1"}, {7, "swoosh"}};
    auto element = flux(ELEMENT);
    // 260 is 0x104, the identifier inside ELEMENT, so the key and the element agree.
    d.vetements.emplace_back(260, ElementLook::lire(element));

    ChaineOctet message;
    d.ecrire(message);
    // Writing leaves the position at the end; it has to go back to the start before the same
    // message can be read.
    message.resetPosition();
    const auto relu = DonneesInitialisation::lire(message);
    EXPECT_EQ(relu.indexAnimation, d.indexAnimation);
    ASSERT_EQ(relu.effets.size(), 2u);
    EXPECT_EQ(relu.effets[0].largeurEtirement, 120);
    EXPECT_EQ(relu.effets[0].decalageEtirement, -4);
    EXPECT_EQ(relu.effets[1].codeCache, "");
    EXPECT_EQ(relu.monstres.at(0).codeCache, "limace");
    // The sound index sits behind the variable-length clips, so it only matches if each clip was
    // read to its exact end.
    EXPECT_EQ(relu.indexSon, d.indexSon);
    ASSERT_EQ(relu.vetements.size(), 1u);
    EXPECT_EQ(relu.vetements[0].second.listeMorceaux.size(), 2u);

    // The same bytes cut anywhere inside the stream are refused whole.
    ChaineOctet bloc;
    d.ecrireBloc(bloc);
    const auto tout = ecrit(bloc);
    // Tries lengths 0, 7, 14 and so on, all strictly shorter than the block, so each one, the
    // empty prefix included, has to throw.
    for (std::size_t n = 0; n < tout.size(); n += 7) {
        auto f = flux(Octets(tout.begin(), tout.begin() + static_cast<long>(n)));
        EXPECT_THROW(DonneesInitialisation::lireBloc(f), ErreurNyx) << n << " bytes";
    }
}

TEST(DonneesJeu, CacheBlockLosesOnlyItsBadEntries) {
    DonneeClipAnim image;
    image.codeAffichage = "@picto/etoile.png";
    ChaineOctet message;
    CachePicto::ecrire(message, {{"etoile", image}, {"", image}});
    message.resetPosition();
    auto cache = CachePicto::lire(message);
    ASSERT_EQ(cache.entrees.size(), 1u) << "an empty code is skipped";
    EXPECT_EQ(cache.entrees[0].clip->codeAffichage, "@picto/etoile.png");

    // A truncated record inside its own length: that entry alone is refused.
    ChaineOctet bloc;
    const auto bon = hex("ffff 49") + texte("@a.png") + hex("00");
    // The 01 announces an anchor of eight bytes, but only one follows before the record's stated
    // length runs out.
    const auto mauvais = hex("ffff 49") + texte("@b.png") + hex("01 00");
    // Each entry is a name, a 32-bit length and that many record bytes. The length is what lets
    // the reader find "bon" even though decoding "mauvais" fails partway.
    bloc.e16(2).eChaine("mauvais").e32(mauvais.size()).eOctets(mauvais).eChaine("bon").e32(bon.size()).eOctets(bon);
    ChaineOctet brut;
    // The block is compressed only after it is complete, since the reader expects one compressed
    // array around all the entries.
    brut.eTableauOctetsCompresse(bloc.octets());
    brut.resetPosition();
    cache = CachePicto::lire(brut);
    ASSERT_EQ(cache.entrees.size(), 2u);
    // A failed entry keeps its place in the list with a null clip and an error text, so users of
    // the list must check the clip before following it.
    EXPECT_FALSE(cache.entrees[0].clip);
    EXPECT_FALSE(cache.entrees[0].erreur.empty());
    EXPECT_EQ(cache.entrees[1].clip->codeAffichage, "@a.png");
}

TEST(DonneesJeu, ProfileAndStableRecords) {
    DonneeProfilJoueur p;
    p.localPlayer = p.modificationPossible = true;
    p.nom = "Ana#1234";
    p.playerId = 42;
    p.clip.typeClipCode = DonneeClipAnim::REFERENCE;
    p.clip.codeCache = "souris";
    auto g = flux(LOOK);
    p.look = Look::lire(g);
    auto a = flux(ARME);
    p.armeGauche = DonneeArme::lire(a);
    auto e = flux(hex("0010 0003 00 0000 01 04"));
    // The key 22 is stored beside the equipment and is separate from the record's own identifier,
    // 0x10.
    p.equipements.emplace_back(22, DonneeEquipement::lire(e));
    p.familier = p.clip;
    p.fond = 3, p.metierPrincipal = 2, p.dateInscription = 1700000000, p.genre = 1, p.tribu = "Les Taupes";
    p.niveau = 12, p.nombreFamiliers = 1, p.titreEnCours = 5, p.titres = {1, 5};
    const auto octets = reecrit(p);
    auto f = flux(octets);
    const auto relu = DonneeProfilJoueur::lire(f);
    EXPECT_FALSE(f.contenuRestant());
    // Encoding the reread profile again compares everything that is written, so fields without an
    // assertion of their own are covered too.
    EXPECT_EQ(reecrit(relu), octets);
    // The right weapon was never set, so its absence has to be recorded for the left one not to be
    // taken for it.
    EXPECT_FALSE(relu.armeDroite);
    EXPECT_EQ(relu.armeGauche->posture, "arc");
    EXPECT_EQ(relu.titres, p.titres);

    // Two pets, the second out; a count beyond the message is refused before anything is sized.
    const auto ecurie = hex("00000002 07") + texte("Pip") + hex("ffff 23") + texte("a") + hex("08") + texte("Zou") +
                        hex("ffff 23") + texte("b") + hex("0001");
    auto s = flux(ecurie);
    const auto stable = DonneeEcurie::lire(s);
    ASSERT_EQ(stable.familiers.size(), 2u);
    EXPECT_EQ(stable.familiers[1].nom, "Zou");
    EXPECT_EQ(stable.familiers[1].clip.codeCache, "b");
    EXPECT_EQ(stable.familierEnCours, 1);
    EXPECT_EQ(reecrit(stable), ecurie);
    auto trop = flux(hex("7fffffff 00"));
    EXPECT_THROW(DonneeEcurie::lire(trop), ErreurNyx);
    // The count of 4 is modest in itself, so a fixed ceiling would let it through; it must be
    // weighed against the bytes left, here five per pet.
    auto plusQueLesOctets = flux(hex("00000004") + Octets(20, 0));  // 4 pets cannot fit in 20 bytes
    EXPECT_THROW(DonneeEcurie::lire(plusQueLesOctets), ErreurNyx);
}
