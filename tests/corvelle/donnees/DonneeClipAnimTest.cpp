/*
 * Checks the binary form of clip records: images, references, timelines and creatures. Records are
 * built by hand from hex and text, decoded, inspected field by field and often encoded again to
 * compare bytes. Other tests build tracks and sequences directly to check frame lookup and the
 * writing of near-default values. The rest feed in truncated, cyclic, deeply nested or rapidly
 * multiplying records, which must throw ErreurNyx.
 */
#include <gtest/gtest.h>

#include "OctetsTest.h"
#include "corvelle/donnees/DonneeClipAnim.h"

using namespace octets;

namespace {

// The byte after ffff selects the kind: 49 is 'I', 23 is '#', 41 is 'A' and 43 is 'C'. An image
// anchor is two signed 32-bit thousandths, so 000030d4 = 12500 gives 12.5 and fffff448 = -3000
// gives -3.
const Octets IMAGE = hex("ffff 49") + texte("@perso/oeil.png") + hex("01 000030d4 fffff448");
const Octets REFERENCE = hex("ffff 23") + texte("fx12");
// Two definitions: "corps" (30 frames, labels, an image track with an
// interpolated Bezier sequence giving every property, then a plain one; a slot
// track) and "oeil".
const Octets TIMELINE =
    hex("ffff 41 01") + texte("anim/souris/") + hex("00 0002") +
    hex("01") + texte("corps") + hex("001e 01 02 0005") + texte("pas") + hex("0014") + texte("pas") + hex("0002") +
    texte("@tete.png") + hex("01 0005 fff6 0002") +
    hex("01 01 01a4 0000 0244 03e8 0000 000a 0b"
        "01 000005dc fffff830  0a 000003e8  0b fffff63c  14 000061a8  15 00001388  16 ffffec78"
        "17 01  1e 000007d0  1f 000001f4  28 01f4  29 00ff8800") +
    hex("00 00 000a 0014 01 0a 00001388") +
    texte("#arme1") + hex("00 0001 00 00 0000 001e 00") +
    hex("00") + texte("oeil") + hex("0001 01 00 0000");
// Clips nested in a creature start directly at their kind byte, without the leading ffff.
const Octets CREATURE = hex("ffff 43 00 02") + texte("statique") + hex("49") + texte("@a.png") + hex("00") +
                        texte("marche") + hex("23") + texte("m");

// Decodes one whole record and also fails the calling test if bytes are left over, so it does not
// suit records that are meant to stop early.
DonneeClipAnim lire(const Octets& o) {
    auto f = flux(o);
    auto clip = DonneeClipAnim::lire(f);
    EXPECT_FALSE(f.contenuRestant()) << "every byte read";
    return clip;
}


}  // namespace

TEST(DonneeClipAnim, GoldenRecordsDecodeAndEncodeByteForByte) {
    // Byte equality holds only for records already in the form the writer produces; one that
    // spells out a default value would come back shorter.
    for (const auto* vecteur : {&IMAGE, &REFERENCE, &TIMELINE, &CREATURE}) EXPECT_EQ(reecrit(lire(*vecteur)), *vecteur);
}

TEST(DonneeClipAnim, ImageAndReferenceFields) {
    const auto image = lire(IMAGE);
    EXPECT_EQ(image.typeClip(), "I");
    EXPECT_EQ(image.codeAffichage, "@perso/oeil.png");
    EXPECT_DOUBLE_EQ(image.ancrageX, 12.5);
    EXPECT_DOUBLE_EQ(image.ancrageY, -3);
    EXPECT_EQ(lire(REFERENCE).codeCache, "fx12");
    // No anchor is written when both parts are zero.
    EXPECT_EQ(reecrit(lire(hex("ffff 49") + texte("@+f.png") + hex("01 00000000 00000000"))),
              hex("ffff 49") + texte("@+f.png") + hex("00"));
}

TEST(DonneeClipAnim, TimelineDefinitionsTracksAndSequences) {
    const auto clip = lire(TIMELINE);
    ASSERT_EQ(clip.typeClip(), "A");
    EXPECT_EQ(clip.sourceLocale, "anim/souris/");
    EXPECT_FALSE(clip.jouerEnBoucle);
    const auto& b = *clip.bibliotheque;
    ASSERT_EQ(b.listeInfoClip.size(), 2u);
    const auto* corps = b.trouver("corps");
    ASSERT_NE(corps, nullptr);
    EXPECT_EQ(corps->nbImage, 30);
    EXPECT_EQ(corps->indexEtiquette.at(20), "pas");
    // Labels are keyed by frame, so the two named "pas", at frames 5 and 20, both count.
    EXPECT_EQ(corps->nbEqtiquette(), 2);

    const auto& tete = corps->listeEnfant[0];
    // Track anchors are whole 16-bit numbers, unlike image anchors: fff6 is -10.
    EXPECT_EQ(tete.ancrageY, -10);
    EXPECT_EQ(tete.imageDepart, 0);
    const auto& a = tete.listeSequence[0];
    EXPECT_TRUE(a.interpolationComplexe) << "rotation, skews and scales after a transformation point";
    EXPECT_DOUBLE_EQ(a.bezierX1, 0.42);
    // Angles are stored in 1/50000 units: 25000 gives 0.5 and -5000 gives -0.1. Scales and alpha
    // use thousandths.
    EXPECT_DOUBLE_EQ(a.rotation, 0.5);
    EXPECT_DOUBLE_EQ(a.skewY, -0.1);
    EXPECT_DOUBLE_EQ(a.echelleY, 0.5);
    EXPECT_DOUBLE_EQ(a.alpha, 0.5);
    EXPECT_EQ(a.teinte, 0xff8800u);
    EXPECT_EQ(a.typeRotationAuto, 1);
    // Deltas towards the next sequence: plain differences, shortest turns plus
    // the auto-rotation's full turn, tint per channel.
    EXPECT_DOUBLE_EQ(a.delta.posX, 4);
    EXPECT_DOUBLE_EQ(a.delta.posY, 2.5);
    EXPECT_NEAR(a.delta.rotation, -0.5 + 2 * 3.14159265358979, 1e-12);
    EXPECT_TRUE(a.delta.teinte);
    EXPECT_EQ(a.delta.rouge, 0);
    // The next sequence has no tint and counts as white: from ff8800, red moves by 0, green by
    // 0x77 and blue by 0xff.
    EXPECT_EQ(a.delta.vert, 0xff - 0x88);
    EXPECT_EQ(a.delta.bleu, 0xff);

    // A sequence holds its start frame but not its end: frame 9 is in [0, 10), frame 10 in [10,
    // 20), and frame 20 in neither.
    EXPECT_EQ(tete.sequenceA(9), &tete.listeSequence[0]);
    EXPECT_EQ(tete.sequenceA(10), &tete.listeSequence[1]);
    EXPECT_EQ(tete.sequenceA(20), nullptr);
    EXPECT_EQ(corps->listeEnfant[1].nom, "#arme1");
    EXPECT_EQ(corps->listeEnfant[1].index, 1);
}

TEST(DonneeClipAnim, CreatureAnimationsAndUnknownKinds) {
    const auto creature = lire(CREATURE);
    ASSERT_EQ(creature.animations.size(), 2u);
    EXPECT_EQ(creature.animations[0].nom, "statique");
    EXPECT_EQ(creature.animations[1].clip.typeClipCode, DonneeClipAnim::REFERENCE);

    // Another kind reads nothing more and has no record form.
    auto f = flux(hex("ffff 63 ab"));
    const auto inconnu = DonneeClipAnim::lire(f);
    EXPECT_EQ(f.restant(), 1u);
    EXPECT_EQ(inconnu.typeClip(), "");
    ChaineOctet sortie;
    try {
        inconnu.ecrire(sortie);
        ADD_FAILURE() << "written";
    } catch (const ErreurNyx& e) {
        EXPECT_STREQ(e.what(), "Type clip inconnu : 99");
    }
}

TEST(DonneeClipAnim, DefaultsAreLeftOutOnWriting) {
    // Scale 1, alpha 1 and position 0 given explicitly; a transformation point
    // at the origin with nothing after it.
    const auto entree = hex("ffff 41 00 01 0001 01") + texte("d") + hex("0001 01 00 0001") + texte("@i.png") +
                        hex("00 0001 00 00 0000 0001 04 1e 000003e8 28 03e8 0a 00000000 01 00000000 00000000");
    // All four explicit properties equal their defaults, so the property count drops from 04 to 00
    // and nothing follows it.
    const auto attendu = hex("ffff 41 00 01 0001 01") + texte("d") + hex("0001 01 00 0001") + texte("@i.png") +
                         hex("00 0001 00 00 0000 0001 00");
    EXPECT_EQ(reecrit(lire(entree)), attendu);
}

TEST(DonneeClipAnim, OverlappingSequencesLetTheLaterOneHoldItsFrames) {
    InfoEnfantClipAnim piste;
    const auto sequence = [](int debut, int fin) {
        InfoSequence s;
        s.imageDepart = debut, s.imageFin = fin;
        return s;
    };
    piste.ajouterSequence(sequence(0, 65535));  // one 8-byte sequence for every frame: no per-frame memory
    piste.ajouterSequence(sequence(100, 200));
    piste.ajouterSequence(sequence(150, 160));
    piste.ajouterSequence(sequence(50, 120));
    piste.ajouterSequence(sequence(300, 300));  // empty
    const struct {
        // The latest added sequence containing the frame wins, whatever its start. Frame 119 lies
        // in both [100, 200) and [50, 120) and goes to index 3; at 120 that one ends and index 1
        // shows again.
        int image, sequence;
    } cas[] = {{0, 0}, {49, 0}, {50, 3}, {119, 3}, {120, 1}, {149, 1}, {150, 2}, {159, 2}, {160, 1}, {199, 1},
               {200, 0}, {300, 0}, {65534, 0}, {65535, -1}, {-1, -1}};
    for (const auto& c : cas) {
        const auto* s = piste.sequenceA(c.image);
        // Pointer subtraction recovers the insertion index. It is done after the last addition,
        // since growing the list could move its elements.
        EXPECT_EQ(s ? static_cast<int>(s - piste.listeSequence.data()) : -1, c.sequence) << "frame " << c.image;
    }
}

TEST(DonneeClipAnim, RefusesTruncatedCyclicAndTooDeepRecords) {
    const auto refuse = [](const Octets& o, const char* pourquoi) {
        auto f = flux(o);
        EXPECT_THROW(DonneeClipAnim::lire(f), ErreurNyx) << pourquoi;
    };
    refuse(hex("ffff 49") + texte("@a.png") + hex("01 0000"), "anchor cut short");
    refuse(Octets(TIMELINE.begin(), TIMELINE.end() - 3), "timeline cut short");

    // Builds a one-frame definition with a single track and no sequences. A track name without '@'
    // that matches a definition refers to it, and this link alone is enough to form a cycle.
    const auto definition = [](const std::string& nom, const std::string& piste) {
        return hex("00") + texte(nom) + hex("0001 01 00 0001") + texte(piste) + hex("00 0000");
    };
    refuse(hex("ffff 41 00 01 0001") + definition("a", "a"), "a definition showing itself");
    refuse(hex("ffff 41 00 01 0003") + definition("a", "b") + definition("b", "c") + definition("c", "a"),
           "a cycle through three definitions");
    auto chaine = [&](int n) {
        // The definition count is 16 bits, high byte first.
        Octets o = hex("ffff 41 00 01") + Octets{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
        for (int i = 0; i < n; ++i) o = o + definition("d" + std::to_string(i), "d" + std::to_string(i + 1));
        return o;
    };
    // The chain runs from d0 to d31. The last track names d32, which is not defined, and that
    // alone does not cause a refusal.
    auto f = flux(chaine(32));
    EXPECT_NO_THROW(DonneeClipAnim::lire(f)) << "32 definitions deep";
    refuse(chaine(33), "33 definitions deep");

    Octets imbrique = hex("49") + texte("@a.png") + hex("00");
    for (int i = 0; i < 10; ++i) imbrique = hex("43 00 01") + texte("x") + imbrique;
    refuse(hex("ffff") + imbrique, "creatures nested ten deep");
}

TEST(DonneeClipAnim, ValuesOffTheGridWriteWhatTheyReadBackAs) {
    // 1e-9 is written as 0: no property; a hair under 1 as 1000 thousandths: the
    // default. Both would read back as defaults, and so must write as them.
    InfoSequence s;
    s.imageFin = 1;
    s.posX = 1e-9;
    s.echelleX = 1 - 1e-12;
    s.alpha = 1 + 1e-12;
    // In 1/50000 units this is 0.005, which rounds to 0, so rotation is dropped as well.
    s.rotation = 1e-7;
    ChaineOctet sortie;
    s.ecrire(sortie);
    // What remains is two zero flags, start 0, end 1 and a property count of zero.
    EXPECT_EQ(ecrit(sortie), hex("00 00 0000 0001 00"));
}

TEST(DonneeClipAnim, ALibraryThatWouldUnfoldIntoTooManyClipsIsRefused) {
    // Each definition shows the next one twice: 2^k clips once shown whole,
    // from a few hundred bytes.
    const auto bibliotheque = [](int n) {
        Octets o = hex("ffff 41 00 01") + Octets{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
        for (int i = 0; i < n; ++i) {
            const std::string suivante = "d" + std::to_string(i + 1);
            o = o + hex("00") + texte("d" + std::to_string(i)) + hex("0001 01 00 0002") + texte(suivante) +
                hex("00 0000") + texte(suivante) + hex("00 0000");
        }
        return o;
    };
    // Level k is shown 2^k times, so 12 levels add up to 2^12 - 1 = 4095.
    auto petite = flux(bibliotheque(12));
    EXPECT_NO_THROW(DonneeClipAnim::lire(petite)) << "4,095 clips";
    // Twenty levels stay under the 32-deep limit, so it is the total of 2^20 - 1 clips that gets
    // this refused, not the depth.
    auto grande = flux(bibliotheque(20));
    EXPECT_THROW(DonneeClipAnim::lire(grande), ErreurNyx) << "a million clips";
}
