// What a trigger may do to the clip that calls it: drop it, stop it, empty
// its slots; and slots forgotten when their clips go.
#include <gtest/gtest.h>

#include "ClipsTest.h"
#include "corvelle/donnees/Look.h"

using namespace clips;

TEST(ClipAnimTriggers, AnEndTriggerMayDropTheLastOwnerOfItsClip) {
    SourceTest source;
    Horloge horloge;
    // Its own allocation, so that the memory goes with the clip.
    std::shared_ptr<ClipAnim> clip(new ClipAnim(timeline({definition("d", 2, {piste("@a.png", {sequence(0, 2)})}, false)}, false)));
    clip->declencheurFinAnim([&] { clip.reset(); });
    ClipAnim* brut = clip.get();
    brut->boucle(Horloge::maintenant + 1000);  // the sanitizer build catches a use after free here
    EXPECT_FALSE(clip);
}

TEST(ClipAnimTriggers, ALabelTriggerMayRestartOrDropTheClipWhileItsChildrenStep) {
    SourceTest source;
    Horloge horloge;
    // The child's definition carries a label on its frame 3; the root stops itself there.
    auto enfant = definition("enfant", 10, {piste("@a.png", {sequence(0, 10)})});
    enfant.ajouterEtiquette(3, "coup");
    auto racine = definition("racine", 10, {piste("enfant", {sequence(0, 10)}), piste("@b.png", {sequence(0, 5)}),
                                            piste("@c.png", {sequence(5, 10)})});
    const auto donnee = timeline({racine, enfant});
    auto clip = std::make_shared<ClipAnim>(donnee);
    int signales = 0;
    clip->declencheurEtiquette = [&](const std::string& e) {
        ++signales;
        if (e == "coup") clip->stop(7);
    };
    clip->boucle(Horloge::maintenant + 5 * 1000 / 60 + 1);
    EXPECT_GE(signales, 1);
    EXPECT_FALSE(clip->lectureEnCours);

    std::shared_ptr<ClipAnim> jete(new ClipAnim(donnee));
    jete->declencheurEtiquette = [&](const std::string&) { jete.reset(); };
    ClipAnim* brut = jete.get();
    brut->boucle(Horloge::maintenant + 5 * 1000 / 60 + 1);  // the walk over its children goes on safely
    EXPECT_FALSE(jete);
}

TEST(ClipAnimTriggers, SlotsOfDroppedChildrenAreForgotten) {
    SourceTest source;
    Horloge horloge;
    auto modele = std::make_shared<ClipAnim>(avecEmplacements(4, {"main"}));
    auto copie = modele->cloner();
    auto objet = platform::gfx::Container::create();
    copie->equiperObjet("main", objet);
    copie->boucle(Horloge::maintenant + 20);
    ASSERT_NE(objet->parent(), nullptr) << "attached to the slot";
    // Copying again into the same clip drops its children and their slots.
    modele->cloner(*copie);
    EXPECT_EQ(copie->clipPrincipal->indexEmplacement["main"].size(), 1u) << "only the new slot";
    copie->boucle(Horloge::maintenant + 40);  // no stale slot may receive the object
    copie->defLook(std::make_shared<Look>());
}
