// A clip written back: the record it came from, byte for byte, and a copy of
// a creature writes every animation of its source, played or not.
#include <gtest/gtest.h>

#include "ClipsTest.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

// The bytes are copied into a vector because the buffer c ends with this function.
std::vector<std::uint8_t> octets(const DonneeClipAnim& d) {
    ChaineOctet c;
    d.ecrire(c);
    return {c.octets().begin(), c.octets().end()};
}

std::vector<std::uint8_t> octets(const ClipAnim& clip) {
    ChaineOctet c;
    clip.serialisation(c);
    return {c.octets().begin(), c.octets().end()};
}

}  // namespace

TEST(SerialisationClip, ClipsWriteTheRecordsTheyCameFrom) {
    clips::SourceTest source;
    ClipAnim image(DonneeClipAnim::lireTexte("I#perso/oeil.png,12,30"));
    EXPECT_EQ(image.serialisationChaine(), "I#perso/oeil.png,12,30");

    // The two ranges are spelled differently, 0>10 and 10,20, and both must come back as they were
    // written.
    const std::string timeline =
        R"(A#{"source":"anim/","boucle":1,"clip":[{"nom":"corps","nbImg":30,"boucle":1,"enfants":[)"
        R"({"nom":"@tete.png","seq":[{"plage":"0>10","px":1},{"plage":"10,20","px":5}]}]}]})";
    const auto donnee = DonneeClipAnim::lireTexte(timeline);
    ClipAnim clip(donnee);
    // Binary and text output are checked separately, since each has its own call.
    EXPECT_EQ(octets(clip), octets(donnee));
    EXPECT_EQ(clip.serialisationChaine(), timeline);

    const std::string creature = "C#source=anim/souris/&&@statique=I#a.png&&@marche=I#b.png";
    auto modele = std::make_shared<ClipAnim>(DonneeClipAnim::lireTexte(creature));
    EXPECT_EQ(modele->serialisationChaine(), creature);
    auto copie = modele->cloner();
    // Playing only the second animation would expose a copy that writes just what it has played,
    // or writes it first.
    copie->jouerAnimation("marche");
    EXPECT_EQ(copie->serialisationChaine(), creature) << "a copy writes its source's animations, in their order";

    ClipAnim vide;
    // A type code that serialisation() does not accept must raise ErreurNyx.
    vide.typeClipCode = 99;
    ChaineOctet sortie;
    EXPECT_THROW(vide.serialisation(sortie), ErreurNyx);
}
