/*
 * Checks the text form of animation clips, in which a letter before the # mark chooses an image
 * (I), a creature (C) or a JSON timeline (A). Texts are parsed, some of their fields are examined,
 * and the clip is written out again and compared with its source. The timeline also passes through
 * the binary form, which rounds angles, to show that the two forms then agree. Malformed texts
 * must raise ErreurNyx.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "OctetsTest.h"
#include "corvelle/donnees/DonneeClipAnim.h"

using namespace octets;

namespace {

DonneeClipAnim depuisTexte(const std::string& t) { return DonneeClipAnim::lireTexte(t); }

Octets binaire(const DonneeClipAnim& c) {
    ChaineOctet s;
    c.ecrire(s);
    return ecrit(s);
}

}  // namespace

TEST(TexteClipAnim, ImagesAndCreatures) {
    const auto image = depuisTexte("I#perso/oeil.png,12.5,-3");
    EXPECT_EQ(image.codeAffichage, "@perso/oeil.png");
    EXPECT_DOUBLE_EQ(image.ancrageX, 12.5);
    EXPECT_EQ(image.texte(), "I#perso/oeil.png,12.5,-3");
    EXPECT_EQ(depuisTexte("I#+fleche.png").texte(), "I#+fleche.png");

    // && separates the parts; source stands without the @ that marks an animation's name. Each
    // animation's value is itself a clip in text form, so ",0.5,1" is the anchor of the image in
    // marche.
    const std::string creature = "C#source=anim/souris/&&@statique=I#a.png&&@marche=I#b.png,0.5,1";
    const auto c = depuisTexte(creature);
    ASSERT_EQ(c.animations.size(), 2u);
    EXPECT_EQ(c.sourceLocale, "anim/souris/");
    EXPECT_EQ(c.animations[1].nom, "marche");
    EXPECT_DOUBLE_EQ(c.animations[1].clip.ancrageX, 0.5);
    EXPECT_EQ(c.texte(), creature);
}

TEST(TexteClipAnim, TimelineKeysDegreesAndTheRoundTripThroughBinary) {
    const std::string timeline =
        R"(A#{"source":"anim/","boucle":1,"clip":[{"nom":"corps","nbImg":30,"evt":{"5":"pas"},"enfants":[)"
        R"({"nom":"@tete.png","acc":[5,-10],"seq":[{"plage":"0>10","bezier":[0.42,0,0.58,1],"t":[1.5,-2],)"
        R"("px":1,"py":-2.5,"r":90,"ra":1,"sx":10,"ex":2,"a":0.5,"c":"ff8800"},{"plage":"10,20","px":5}]}]}]})";
    const auto clip = depuisTexte(timeline);
    EXPECT_EQ(clip.texte(), timeline) << "keys in the form's order, defaults left out";
    const auto& s = clip.bibliotheque->listeInfoClip[0].listeEnfant[0].listeSequence[0];
    // The divisor must be this rounded constant. An exact quarter turn, pi/2, is about 6e-7 away
    // from 90 / 57.2958, far outside the 1e-12 allowed.
    EXPECT_NEAR(s.rotation, 90 / 57.2958, 1e-12);
    EXPECT_TRUE(s.interpolationComplexe);
    EXPECT_TRUE(s.interpolationActive);
    EXPECT_FALSE(clip.bibliotheque->listeInfoClip[0].listeEnfant[0].listeSequence[1].interpolationActive);
    EXPECT_EQ(s.teinte, 0xff8800u);
    // Angles travel in 1/50000 of a radian: through the binary form 90 degrees
    // comes back within that step, and from then on text and binary agree exactly.
    const auto octets = binaire(clip);
    auto f = flux(octets);
    const auto relu = DonneeClipAnim::lire(f);
    EXPECT_NEAR(relu.bibliotheque->listeInfoClip[0].listeEnfant[0].listeSequence[0].rotation, s.rotation, 1.0 / 50000);
    EXPECT_EQ(binaire(depuisTexte(relu.texte())), octets);
}

TEST(TexteClipAnim, QuotesBackslashesAndControlsStayValidJson) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::TIMELINE;
    auto b = std::make_shared<BibliothequeClip>();
    InfoClipAnim d;
    d.nom = R"(le "grand" \ saut)" "\n";
    b->ajouter(d);
    c.bibliotheque = b;
    const auto texte = c.texte();
    EXPECT_NE(texte.find(R"("le \"grand\" \\ saut\u000a")"), std::string::npos) << texte;
    EXPECT_EQ(depuisTexte(texte).bibliotheque->listeInfoClip[0].nom, d.nom);
}

TEST(TexteClipAnim, BadTextsAreRefusedWithTheirReason) {
    const struct {
        const char* texte;
        const char* message;  // empty: any refusal
    } cas[] = {
        {"X#rien", "Type anim inconnu : X"},
        {"", "Type anim inconnu : ?"},
        {"A#{pas du json", ""},
        {R"(A#{"clip":[{"nom":"a","nbImg":1e999}]})", ""},
        {R"(A#{"clip":[{"nom":"a","nbImg":70000}]})", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"a"}]}]})", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"@i","seq":[{"plage":"3-4"}]}]}]})", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"@i","seq":[{"plage":"0,1","c":"zz"}]}]}]})", ""},
        {"I#a.png,1,nan", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"@i","acc":[-1.1e128,0]}]}]})", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"@i","acc":[40000,0]}]}]})", ""},
        {R"(A#{"clip":[{"nom":"a","enfants":[{"nom":"@i","seq":[{"plage":"0>1","bezier":[0,1e300,1,1]}]}]}]})", ""},
        {"C#@sans-egal", ""},
    };
    // Each timeline case breaks one thing: 1e999 overflows a double, a clip is its own child, the
    // range "3-4" uses neither > nor a comma, "zz" is not a hexadecimal colour. An exception of
    // another type is not caught here and fails the test.
    for (const auto& c : cas) {
        try {
            depuisTexte(c.texte);
            ADD_FAILURE() << "accepted: " << c.texte;
        } catch (const ErreurNyx& e) {
            if (*c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}
