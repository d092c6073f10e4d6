// The world's records and the mobiles': golden byte vectors both ways, the
// kind's fields, truncations, non-finite floats and counts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "OctetsTest.h"
#include "corvelle/donnees/DonneeAplat.h"
#include "corvelle/donnees/DonneeAplatMobile.h"
#include "corvelle/donnees/DonneeCaracteristiqueMobile.h"
#include "corvelle/donnees/DonneeCreationMobile.h"
#include "corvelle/donnees/DonneeEffetSpecial.h"
#include "corvelle/donnees/DonneeMobile.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeOptionMonde.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "corvelle/donnees/InfoCommuneElement.h"

using namespace octets;

namespace {


// Reads the whole vector, and writes it back to the same bytes.
template <class T>
T allerRetour(const Octets& o) {
    // The writer is compared with hand-spelled bytes, not with the reader, so a mistake made the
    // same way in both still shows. The leftover check catches a reader that stops early. As these
    // are EXPECTs, the value still reaches the caller's field checks after a mismatch.
    auto f = flux(o);
    T valeur = T::lire(f);
    EXPECT_FALSE(f.contenuRestant()) << f.restant() << " bytes left";
    EXPECT_EQ(reecrit(valeur), o);
    return valeur;
}

// Every strict prefix of a record is refused.
template <class T>
void refuseTronque(const Octets& o) {
    // Runs from the empty stream to one byte short of the record, with a fresh stream each time.
    // The full length is left out because it must read without error, which allerRetour covers. A
    // reader that fills in defaults when the data ends fails here.
    for (std::size_t n = 0; n < o.size(); ++n) {
        auto f = flux(Octets(o.begin(), o.begin() + static_cast<long>(n)));
        EXPECT_THROW(T::lire(f), ErreurNyx) << n << " of " << o.size() << " bytes";
    }
}

// Spelled out: lumiere, typeVent, symetrie, rotation, tint?, sound?.
const Octets INFO_SIMPLE = hex("00 01 00 3c 00 00");
// The tint flag 01 brings a 32-bit colour and an alpha in 255ths (80 is 128); the sound flag 01
// brings a text and a volume in hundredths (32 is 50, so 0.5). Behind a 00 flag these values are
// absent, as in INFO_SIMPLE.
const Octets INFO_COMPLETE = hex("02 02 01 b4 01 00ff8000 80 01") + texte("ambiance/riviere") + hex("32");
// 23 bytes in all: 3 in front, 2 of text length, 17 of text and 1 behind. 0x49 is the ASCII letter
// I, which also opens an image's text form.
const Octets CLIP = hex("ffff 49") + texte("@decor/pierre.png") + hex("00");
// The identifier takes 4 bytes and the sort index 2, so x (c3160000, or -150) lies at byte 6 plus
// the clip's size and y four bytes later. The non-finite test overwrites the floats at those
// offsets, so a field added in front of them moves both.
const Octets APLAT = hex("00000201 0003") + CLIP + hex("c3160000 43160000") + INFO_COMPLETE + hex("01");
// Anchors and scales travel in hundredths (0032 is 50, so 0.5; 0096 is 150, so 1.5) and the
// rotation in signed thousandths (fc18 is -1000, so -1.0).
const Octets APLAT_MOBILE = texte("fx/anneau.png") + hex("0007 fff6 0014 01 00 0032 0032 0064 0096 fc18");
const Octets LOOK = hex("01") + texte("tete") + hex("01 0007 0003 fffe");
// The first byte is the weapon's kind and 0102 its identifier. A kind of 0 has nothing behind it.
const Octets ARME = hex("05 0102 03 02 01 01 000005dc 0004 00 00 00");

// Kind, identifier, static, collisions, fade in, fade out, facing right.
Octets mobileMinimal(const char* type) {
    // The kind is a parameter so that a test can change it and keep the rest. With an empty name x
    // lies at byte 19: 10 bytes up to the facing flag, 2 of text length, 6 for three 16-bit fields
    // and 1 for the layer. After the common info come 19 zero bytes, and tests count back from the
    // end to reach a flag there.
    return hex(type) + hex("00000102 01 00 00 00 01") + texte("") + hex("0000 0000 0000 00 43160000 c3160000 00") +
           INFO_SIMPLE +
           hex("00 00 00 00 00 00 00"     // light, creature, look, postures, left, right, internal clips
               "00 00 00 0000 00 0000 00 00"  // sides, combat, radius, reach, sound bank, editor, see-through
               "00 00");                      // ground quads, interactions
}

// Same field order as mobileMinimal, with the optional parts present except the right weapon, so
// the two weapon flags must be read separately. The 8-character name moves x from byte 19 to byte
// 27. The light has its own units: alpha in hundredths (32 gives 0.5) and ratio in tenths (0f
// gives 1.5).
const Octets MOBILE_COMPLET =
    hex("01 fffffff6 00 01 01 01 00") + texte("Pip#ab12") + hex("0007 0096 0028 02 42c90000 40200000 01") +
    INFO_COMPLETE + hex("01 00ffaa00 00c8 32 01 02 0f") + hex("01") + CLIP + hex("01") + LOOK + hex("02") +
    texte("gele") + texte("etourdi") + hex("01") + ARME + hex("00") + hex("01") + CLIP + hex("fffb 000c 3c") +
    hex("01 00 01 0019 1e 0003 00 01") + hex("01") + APLAT_MOBILE + hex("02 04 09");

}  // namespace

// The two vectors take both sides of the tint and sound flags. The complete one is the one
// truncated, since it has the bytes of both optional parts to cut through.
TEST(DonneesMonde, CommonInfoWithAndWithoutItsOptionalParts) {
    const auto simple = allerRetour<InfoCommuneElement>(INFO_SIMPLE);
    EXPECT_EQ(simple.typeVent, InfoCommuneElement::BUISSON);
    EXPECT_EQ(simple.rotation, 60);
    EXPECT_FALSE(simple.teinture);
    EXPECT_FALSE(simple.sonBoucle);

    const auto complete = allerRetour<InfoCommuneElement>(INFO_COMPLETE);
    EXPECT_EQ(complete.lumiere, InfoCommuneElement::LUMIERE_GLOBALE);
    EXPECT_TRUE(complete.symetrie);
    EXPECT_EQ(complete.teinture, 0xff8000);
    EXPECT_DOUBLE_EQ(complete.alpha, 128 / 255.0);
    EXPECT_EQ(complete.sonBoucle, "ambiance/riviere");
    EXPECT_DOUBLE_EQ(complete.volumeSon, 0.5);
    refuseTronque<InfoCommuneElement>(INFO_COMPLETE);
}

TEST(DonneesMonde, FlatsGroundQuadsAndSpecialEffects) {
    const auto aplat = allerRetour<DonneeAplat>(APLAT);
    EXPECT_EQ(aplat.identifiantMobile, 0x201);
    EXPECT_EQ(aplat.indexTriage, 3);
    EXPECT_EQ(aplat.clip.codeAffichage, "@decor/pierre.png");
    EXPECT_EQ(aplat.x, -150.0f);
    EXPECT_EQ(aplat.y, 150.0f);
    EXPECT_EQ(aplat.infoCommune.sonBoucle, "ambiance/riviere");
    EXPECT_EQ(aplat.couche, DonneeAplat::COUCHE_EAU);
    refuseTronque<DonneeAplat>(APLAT);

    const auto quad = allerRetour<DonneeAplatMobile>(APLAT_MOBILE);
    EXPECT_EQ(quad.image, "fx/anneau.png");
    EXPECT_EQ(quad.identifiant, 7);
    EXPECT_EQ(quad.decalageX, -10);
    EXPECT_TRUE(quad.apparitionAlpha);
    EXPECT_FALSE(quad.disparitionAlpha);
    EXPECT_DOUBLE_EQ(quad.ancrageX, 0.5);
    EXPECT_DOUBLE_EQ(quad.echelleY, 1.5);
    EXPECT_DOUBLE_EQ(quad.rotation, -1.0);
    refuseTronque<DonneeAplatMobile>(APLAT_MOBILE);
    // A pivot in pixels comes back to the same hundredths.
    const auto pivot = allerRetour<DonneeAplatMobile>(texte("") + hex("0000 0000 0000 00 00 1900 05dc 0001 ffff 0001"));
    // 1900 is 6400 hundredths, so 64. One field carries both fractions such as 0.5 and pixel
    // pivots, and the division by 100 must survive the way back without losing a unit.
    EXPECT_DOUBLE_EQ(pivot.ancrageX, 64);
    EXPECT_DOUBLE_EQ(pivot.ancrageY, 15);
    EXPECT_DOUBLE_EQ(pivot.echelleY, 655.35) << "scales are unsigned";

    // The coordinates are signed 16-bit values: ff9c is -100, where an unsigned read would give
    // 65436.
    const auto effet = allerRetour<DonneeEffetSpecial>(hex("0001 ff9c 00c8 0000"));
    EXPECT_EQ(effet.code, DonneeEffetSpecial::RAFALE);
    EXPECT_EQ(effet.x, -100);
    EXPECT_EQ(effet.y, 200);
    EXPECT_EQ(effet.rayon, 0);
    refuseTronque<DonneeEffetSpecial>(hex("0001 ff9c 00c8 0000"));
}

TEST(DonneesMonde, WorldRecordAndItsSegments) {
    // A colour and a 16-bit count, then 12 bytes per segment: a 32-bit identifier and four signed
    // 16-bit coordinates. The second segment holds -1 and both ends of the 16-bit range, 8000 and
    // 7fff, so a wrong width or a lost sign changes an expected value.
    const Octets monde = hex("00336699 0002 00000005 0000 0000 0064 ffce ffffffff 8000 7fff 0001 0002");
    const auto m = allerRetour<DonneeMonde>(monde);
    EXPECT_EQ(m.couleurFond, 0x336699);
    ASSERT_EQ(m.segments.size(), 2u);
    EXPECT_EQ(m.segments[0].identifiant, 5);
    EXPECT_EQ(m.segments[0].x2, 100);
    EXPECT_EQ(m.segments[0].y2, -50);
    EXPECT_EQ(m.segments[1].identifiant, -1);
    EXPECT_EQ(m.segments[1].x1, -32768);
    EXPECT_EQ(m.segments[1].y1, 32767);
    refuseTronque<DonneeMonde>(monde);
    // A count of zero is valid, and the record ends right after it.
    EXPECT_TRUE(allerRetour<DonneeMonde>(hex("00000000 0000")).segments.empty());
}

TEST(DonneesMonde, WorldOptionsWithLightRectanglesAndMusic) {
    // The first line ends with a 32-bit rectangle count. A rectangle takes 22 bytes, five 32-bit
    // values and a 16-bit margin. Two more colours, four signed 16-bit speeds and a one-byte count
    // of music texts follow.
    const Octets options = hex("42c90000 c3160000 00112233 007f7f7f 00000001") +
                           hex("00000010 fffffff0 00000100 00000080 00ffcc00 0020") +
                           hex("004b3d0a 000a1e3c 0001 fffe 0000 7fff 02") + texte("musique/bal") +
                           texte("musique/nuit#0.3");
    const auto o = allerRetour<DonneeOptionMonde>(options);
    EXPECT_EQ(o.apparitionX, 100.5f);
    EXPECT_EQ(o.apparitionY, -150.0f);
    EXPECT_EQ(o.couleurFond, 0x112233);
    EXPECT_EQ(o.lumiereMonde, 0x7f7f7f);
    ASSERT_EQ(o.rectanglesLumiereMonde.size(), 1u);
    const auto& r = o.rectanglesLumiereMonde[0];
    EXPECT_EQ(r.y, -16);
    EXPECT_EQ(r.largeur, 256);
    EXPECT_EQ(r.couleur, 0xffcc00);
    EXPECT_EQ(r.marge, 32);
    EXPECT_EQ(o.couleurCanopee, 0x4b3d0a);
    EXPECT_EQ(o.couleurEau, 0x0a1e3c);
    EXPECT_EQ(o.vitessesEau, (std::array<int, 4>{1, -2, 0, 32767})) << "kept as sent, not negated";
    // The list keeps each entry whole, mark and volume included, so it can be written back
    // unchanged. Splitting is left to DonneeOptionMonde::musique.
    EXPECT_EQ(o.listeMusique, (std::vector<std::string>{"musique/bal", "musique/nuit#0.3"}));
    refuseTronque<DonneeOptionMonde>(options);

    const auto vide = allerRetour<DonneeOptionMonde>(hex("00000000 00000000 00000000 00000000 00000000") +
                                                     hex("00000000 00000000 0000 0000 0000 0000 00"));
    EXPECT_TRUE(vide.rectanglesLumiereMonde.empty());
    EXPECT_TRUE(vide.listeMusique.empty());
}

TEST(DonneesMonde, RectangleCountsBeyondTheMessageAreRefused) {
    // Negative, one more than the bytes hold, and the largest: refused before
    // the list is sized.
    const Octets debut = hex("00000000 00000000 00000000 00000000");
    const Octets fin = hex("00000000 00000000 0000 0000 0000 0000 00");
    // Behind the count lie 39 bytes, 22 for one rectangle and 17 for the closing fields. Two
    // rectangles need 44, so 2 is the smallest count that cannot fit. As signed 32-bit values the
    // others are -1 and 2147483647, and neither may be used to size a list.
    for (const char* compte : {"ffffffff", "00000002", "7fffffff"}) {
        auto f = flux(debut + hex(compte) + hex("00000010 fffffff0 00000100 00000080 00ffcc00 0020") + fin);
        EXPECT_THROW(DonneeOptionMonde::lire(f), ErreurNyx) << compte;
    }
}

TEST(DonneesMonde, MusicEntriesSplitOnTheirMark) {
    const struct {
        const char* entree;
        const char* lien;
        double volume;
    } cas[] = {
        {"musique/bal", "musique/bal", 1},       {"musique/nuit#0.3", "musique/nuit", 0.3},
        {"musique/nuit#", "musique/nuit", 1},    {"musique/nuit#fort", "musique/nuit", 1},
        {"musique/nuit#nan", "musique/nuit", 1}, {"musique/nuit#0.5#2", "musique/nuit", 0.5},
        {"#0.25", "", 0.25},
    };
    // The link ends at the first mark and the volume is read behind it; a second mark and what
    // follows change neither. An absent, unreadable or nan volume becomes 1, so no NaN reaches the
    // caller from these entries. A leading mark gives an empty link, not an error.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entree);
        const auto m = DonneeOptionMonde::musique(c.entree);
        EXPECT_EQ(m.lien, c.lien);
        EXPECT_DOUBLE_EQ(m.volume, c.volume);
    }
}

TEST(DonneeMobile, EveryFieldOfAFullRecord) {
    const auto m = allerRetour<DonneeMobile>(MOBILE_COMPLET);
    EXPECT_EQ(m.typeMobile, DonneeMobile::JOUEUR);
    EXPECT_EQ(m.identifiantMobile, -10);
    EXPECT_FALSE(m.estStatique);
    EXPECT_TRUE(m.peutSubirCollisions);
    EXPECT_TRUE(m.disparitionAlpha);
    EXPECT_FALSE(m.estVersLaDroite);
    EXPECT_EQ(m.nom, "Pip#ab12");
    EXPECT_EQ(m.codeTitre, 7);
    EXPECT_EQ(m.hauteurClipNom, 150);
    EXPECT_EQ(m.largeurOmbre, 40);
    EXPECT_EQ(m.coucheMonde, 2);
    EXPECT_EQ(m.x, 100.5f);
    EXPECT_EQ(m.y, 2.5f);
    EXPECT_TRUE(m.masque);
    EXPECT_EQ(m.infoCommune.teinture, 0xff8000);
    // ASSERT rather than EXPECT for the optional parts and list sizes: the lines below reach into
    // them, and going on with an empty one would be undefined behaviour.
    ASSERT_TRUE(m.lumiere);
    EXPECT_EQ(m.lumiere->couleur, 0xffaa00);
    EXPECT_EQ(m.lumiere->rayon, 200);
    EXPECT_DOUBLE_EQ(m.lumiere->alpha, 0.5);
    EXPECT_EQ(m.lumiere->effet, 1);
    EXPECT_EQ(m.lumiere->forme, 2);
    EXPECT_DOUBLE_EQ(m.lumiere->ratio, 1.5);
    ASSERT_TRUE(m.clip);
    EXPECT_EQ(m.clip->codeAffichage, "@decor/pierre.png");
    ASSERT_TRUE(m.look);
    EXPECT_EQ(m.look->morceaux("tete")->at(0).code, 7);
    EXPECT_EQ(m.listePosture, (std::vector<std::string>{"gele", "etourdi"}));
    ASSERT_TRUE(m.armeGauche);
    EXPECT_EQ(m.armeGauche->identifiant, 0x102);
    EXPECT_FALSE(m.armeDroite);
    ASSERT_EQ(m.listeMobileInterne.size(), 1u);
    EXPECT_EQ(m.listeMobileInterne[0].decalageX, -5);
    EXPECT_EQ(m.listeMobileInterne[0].decalageY, 12);
    EXPECT_EQ(m.listeMobileInterne[0].rotation, 60);
    // Ally, enemy and combat travel as 1, 0, 1, so swapping enemy with either neighbour changes an
    // expected value.
    EXPECT_TRUE(m.estUnAllie);
    EXPECT_FALSE(m.estUnEnnemi);
    EXPECT_TRUE(m.estEnCombat);
    EXPECT_EQ(m.rayonInterne, 25);
    EXPECT_EQ(m.porteeAttaque, 30);
    EXPECT_EQ(m.codeBibliothequeSon, 3);
    EXPECT_FALSE(m.visibleUniquementEditeur);
    EXPECT_TRUE(m.joueurVisibleDerriere);
    ASSERT_EQ(m.listeAplatMobile.size(), 1u);
    EXPECT_EQ(m.listeAplatMobile[0].image, "fx/anneau.png");
    EXPECT_EQ(m.listeInteraction, (std::vector<int>{4, 9}));
    refuseTronque<DonneeMobile>(MOBILE_COMPLET);
}

TEST(DonneeMobile, MinimalRecordAndWeaponsOfKindZero) {
    const auto m = allerRetour<DonneeMobile>(mobileMinimal("05"));
    EXPECT_TRUE(m.estStatique);
    EXPECT_TRUE(m.estVersLaDroite);
    EXPECT_FALSE(m.lumiere || m.clip || m.look || m.armeGauche || m.armeDroite);
    EXPECT_TRUE(m.listeMobileInterne.empty() && m.listeAplatMobile.empty() && m.listeInteraction.empty());

    // "Has a weapon" followed by kind 0 is no weapon, and is written as none.
    Octets avecArmeVide = mobileMinimal("05");
    // The left weapon's flag is the fifth of the 19 closing bytes, so 4 stand before it and it
    // lies 15 from the end. The index must be taken before the insertion below lengthens the
    // record.
    const std::size_t gauche = avecArmeVide.size() - 15;  // the left weapon's flag
    ASSERT_EQ(avecArmeVide[gauche], 0);
    avecArmeVide[gauche] = 1;
    avecArmeVide.insert(avecArmeVide.begin() + static_cast<long>(gauche) + 1, 0);
    // allerRetour cannot serve here, because the bytes written back differ from those read: the
    // flag returns to 00 and the kind byte disappears. The exhausted stream shows that the reader
    // took just the kind and stayed in step for the fields behind it.
    auto f = flux(avecArmeVide);
    const auto relu = DonneeMobile::lire(f);
    EXPECT_FALSE(f.contenuRestant());
    EXPECT_FALSE(relu.armeGauche);
    EXPECT_EQ(reecrit(relu), mobileMinimal("05"));
}

TEST(DonneeMobile, CreationBodiesCarryTheKindsFieldsThenTheSpeed) {
    // Kind 0a adds a code byte and two signed 32-bit delays, 9 bytes in all; kind 0c adds a code
    // byte and a 16-bit radius. Both codes land in codeTemoignage, and fields a kind does not
    // carry stay 0.
    const struct {
        const char* type;
        Octets supplement;
        int code;
        std::int32_t clignotement, rapide;
        int rayonInterview;
    } cas[] = {
        {"0a", hex("03 000003e8 fffffc18"), 3, 1000, -1000, 0},  // testimony
        {"0b", {}, 0, 0, 0, 0},                                  // cooking pot: nothing
        {"0c", hex("04 0096"), 4, 0, 0, 150},                     // interview
        {"01", {}, 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // The speed comes last, as 16 bits, so an extra part read with the wrong length shifts it:
        // the 200 is lost or bytes are left over.
        const Octets corps = mobileMinimal(c.type) + c.supplement + hex("00c8");
        const auto creation = allerRetour<DonneeCreationMobile>(corps);
        EXPECT_EQ(creation.caracteristique.vitesseDeplacement, 200);
        EXPECT_EQ(creation.mobile.supplement.codeTemoignage, c.code);
        EXPECT_EQ(creation.mobile.supplement.delaiClignotement, c.clignotement);
        EXPECT_EQ(creation.mobile.supplement.delaiClignotementRapide, c.rapide);
        EXPECT_EQ(creation.mobile.supplement.rayonInterview, c.rayonInterview);
        refuseTronque<DonneeCreationMobile>(corps);
    }
    // The speed is unsigned: ffff is 65535, not -1.
    EXPECT_EQ(allerRetour<DonneeCaracteristiqueMobile>(hex("ffff")).vitesseDeplacement, 65535);
}

TEST(DonneesMonde, SectorDataCarriesMobilesWithoutTheirKindsFieldsOrSpeed) {
    // A testimony marker in a sector is followed at once by the next mobile.
    const Octets secteur = hex("0002") + APLAT + APLAT + hex("0002") + mobileMinimal("0a") + MOBILE_COMPLET;
    // Taking the 9 extra bytes of a testimony here would swallow the start of MOBILE_COMPLET. The
    // second mobile's name, checked below, shows that the reader stayed aligned.
    const auto s = allerRetour<DonneeSecteur>(secteur);
    ASSERT_EQ(s.aplats.size(), 2u);
    ASSERT_EQ(s.mobiles.size(), 2u);
    EXPECT_EQ(s.mobiles[0].typeMobile, DonneeMobile::TEMOIGNAGE);
    EXPECT_EQ(s.mobiles[1].nom, "Pip#ab12");
    refuseTronque<DonneeSecteur>(secteur);
    EXPECT_TRUE(allerRetour<DonneeSecteur>(hex("0000 0000")).mobiles.empty());
}

TEST(DonneesMonde, NonFiniteFloatsAreRefusedNamingRecordAndField) {
    // Single-precision patterns with all exponent bits set: a quiet NaN, both infinities, and a
    // NaN with its sign and all mantissa bits set. Two NaNs are used because NaN is a range of
    // patterns, not one value.
    const std::uint32_t nonFinis[] = {0x7fc00000, 0x7f800000, 0xff800000, 0xffffffff};
    const struct {
        Octets octets;
        // Byte offset of the float in the record. The sector case has 23 because two 16-bit counts
        // precede the mobile, whose x is at 19.
        std::size_t position;
        std::function<void(ChaineOctet&)> lire;
        // Must appear in the error's message. It names the record that owns the field, so the
        // sector and creation cases also expect mobile.x.
        const char* champ;
    } cas[] = {
        {APLAT, 6 + CLIP.size(), [](ChaineOctet& f) { DonneeAplat::lire(f); }, "aplat.x"},
        {APLAT, 10 + CLIP.size(), [](ChaineOctet& f) { DonneeAplat::lire(f); }, "aplat.y"},
        {MOBILE_COMPLET, 27, [](ChaineOctet& f) { DonneeMobile::lire(f); }, "mobile.x"},
        {MOBILE_COMPLET, 31, [](ChaineOctet& f) { DonneeMobile::lire(f); }, "mobile.y"},
        {hex("0000 0001") + mobileMinimal("01"), 23, [](ChaineOctet& f) { DonneeSecteur::lire(f); }, "mobile.x"},
        {mobileMinimal("0a") + hex("03 000003e8 000007d0 00c8"), 19, [](ChaineOctet& f) { DonneeCreationMobile::lire(f); }, "mobile.x"},
        {hex("00000000 00000000 00000000 00000000 00000000 00000000 00000000 0000 0000 0000 0000 00"), 4,
         [](ChaineOctet& f) { DonneeOptionMonde::lire(f); }, "apparitionY"},
    };
    for (const auto& c : cas) {
        for (const auto bits : nonFinis) {
            SCOPED_TRACE(std::string(c.champ) + " " + std::to_string(bits));
            Octets o = c.octets;
            // Writes the pattern most significant byte first, the order of the vectors: 7f800000
            // becomes 7f 80 00 00. A position past the record makes at() throw instead of writing
            // outside it.
            for (int i = 0; i < 4; ++i) o.at(c.position + i) = static_cast<std::uint8_t>(bits >> (24 - 8 * i));
            auto f = flux(o);
            // Caught by hand because EXPECT_THROW alone would not let the message be examined.
            try {
                c.lire(f);
                ADD_FAILURE() << "read";
            } catch (const ErreurNyx& e) {
                EXPECT_NE(std::string(e.what()).find(c.champ), std::string::npos) << e.what();
            }
        }
    }
}

TEST(DonneesMonde, WritersRefuseNonFiniteFloatsAndCountsTheirFieldsCannotHold) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // A default mobile can be written, as the 255-entry case below shows, so the refusal here
    // comes from y alone.
    DonneeMobile mobile;
    mobile.y = -inf;
    EXPECT_THROW(reecrit(mobile), ErreurNyx);
    DonneeAplat aplat;
    aplat.x = nan;
    EXPECT_THROW(reecrit(aplat), ErreurNyx);
    DonneeOptionMonde options;
    options.apparitionX = inf;
    EXPECT_THROW(reecrit(options), ErreurNyx);

    DonneeMobile interactions;
    // The count has one byte. 256 would wrap to 0 and leave its entries to be taken for something
    // else; 255, reached by the pop_back below, is the largest that fits.
    interactions.listeInteraction.assign(256, 1);
    EXPECT_THROW(reecrit(interactions), ErreurNyx);
    interactions.listeInteraction.pop_back();
    EXPECT_NO_THROW(reecrit(interactions));
    DonneeOptionMonde musiques;
    musiques.listeMusique.assign(256, "m");
    EXPECT_THROW(reecrit(musiques), ErreurNyx);
    DonneeMonde monde;
    // One more than a 16-bit count can hold, so it would be written as 0.
    monde.segments.resize(65536);
    EXPECT_THROW(reecrit(monde), ErreurNyx);
}
