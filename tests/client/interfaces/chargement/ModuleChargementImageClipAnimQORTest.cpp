/*
 * Checks the loading step that pre-loads animation clips one after another and shows the name of
 * the picture just received. The fake clip keeps the callback it is given, so a test decides when
 * its pictures have arrived, and counts how often it was asked. Frames drive the step: it takes
 * the next clip from its list once the current one has reported, and ends when the last has.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EcranChargementFixture.h"
#include "client/interfaces/chargement/ChargeurRessources.h"
#include "client/interfaces/chargement/ModuleChargementImageClipAnimQOR.h"

namespace {

// A clip whose pre-load the test finishes by hand; with nothing to load it
// finishes inside the call and returns no loader, as a real clip does.
class ClipTest : public ClipPrechargeable {
public:
    explicit ClipTest(std::string nom, bool rienACharger = false) : nom_(std::move(nom)), rien_(rienACharger) {}

    const std::string& nom() const override { return nom_; }
    std::vector<std::shared_ptr<ClipPrechargeable>> sousClips() const override { return sousClips_; }
    std::shared_ptr<ChargeurRessources> prechargement(std::function<void()> fin) override {
        ++demandes;
        if (rien_) {
            // The callback runs before the caller has received any return value, so the step has
            // to cope with a clip that is done before its loader is known.
            fin();
            return nullptr;
        }
        fin_ = std::move(fin);
        chargeur = std::make_shared<ChargeurRessources>();
        return chargeur;
    }
    // Empties fin_ before calling it, so a pre-load is reported once. It needs a pre-load still
    // pending: calling an empty std::function throws.
    void terminer() { std::exchange(fin_, nullptr)(); }

    std::vector<std::shared_ptr<ClipPrechargeable>> sousClips_;
    std::shared_ptr<ChargeurRessources> chargeur;
    int demandes = 0;

private:
    std::string nom_;
    bool rien_;
    std::function<void()> fin_;
};

class ImageClipAnimTest : public EcranChargementFixture {
protected:
    std::shared_ptr<ModuleChargementImageClipAnimQOR> etape = std::make_shared<ModuleChargementImageClipAnimQOR>();
};

TEST_F(ImageClipAnimTest, ClipsLoadOneAtATimeAndTheStepWaitsForTheLast) {
    auto perso = std::make_shared<ClipTest>("perso");
    auto tete = std::make_shared<ClipTest>("tete", true), corps = std::make_shared<ClipTest>("corps");
    perso->sousClips_ = {tete, corps};
    etape->ajouterAnim(perso);
    // Adding perso also queued its two sub-clips, hence three entries.
    ASSERT_EQ(etape->listeAnim().size(), 3u);
    EXPECT_EQ(etape->listeAnim()[1], tete) << "the sub-clips follow their clip";

    InterfaceChargementQOR::ajouterModule(etape);
    EXPECT_EQ(texte(), "⚙️ Getting images...");
    images(3);
    EXPECT_EQ(perso->demandes, 1);
    EXPECT_EQ(tete->demandes, 0) << "the next clip waits for the first one's pictures";

    perso->chargeur->ressourceChargee("http://127.0.0.1:8080/content/clips/perso/bras.png?v=1.2.1");
    EXPECT_EQ(texteSecondaire(), "bras.png");
    perso->terminer();
    image();
    EXPECT_EQ(tete->demandes, 1);
    image();  // tete had nothing to load: it was done at once
    EXPECT_EQ(corps->demandes, 1);
    // The list holds only clips not yet started. It is empty while corps is still loading, so an
    // empty list alone must not end the step.
    EXPECT_TRUE(etape->listeAnim().empty());
    images(10);
    EXPECT_FALSE(etape->estTermine) << "corps's pictures are still on their way";
    EXPECT_TRUE(InterfaceChargementQOR::estAffiche());

    corps->terminer();
    images(2);
    EXPECT_TRUE(etape->estTermine);
    EXPECT_TRUE(ecran().listeModule().empty());
}

TEST_F(ImageClipAnimTest, EmptyStepFinishesAtItsFirstFrame) {
    InterfaceChargementQOR::ajouterModule(etape);
    image();
    EXPECT_TRUE(etape->estTermine);
}

TEST_F(ImageClipAnimTest, LateReportsAfterTheStepIsGoneAreIgnored) {
    auto clip = std::make_shared<ClipTest>("tardif");
    etape->ajouterAnim(clip);
    InterfaceChargementQOR::ajouterModule(etape);
    image();
    InterfaceChargementQOR::instance.reset();
    // The clip still holds the step's callback and the loader. The step can expire here only if
    // neither of them owns it.
    const std::weak_ptr<ModuleChargementImageClipAnimQOR> parti = etape;
    etape.reset();
    EXPECT_TRUE(parti.expired()) << "nothing kept the step alive for the late reports";
    clip->chargeur->ressourceChargee("clips/tardif.png");
    clip->terminer();
    EXPECT_EQ(InterfaceChargementQOR::instance, nullptr) << "a late report brought the screen back";
    EXPECT_FALSE(InterfaceChargementQOR::estAffiche());
}

TEST(NomAfficheImageClip, FileNameOfAResourceName) {
    struct Cas {
        const char* nom;
        const char* affiche;
    };
    // With a slash, the name is what follows the last one, cut at the question mark:
    // "bras.png?v=1.2.1" gives "bras.png". Without a slash the text comes back whole, query
    // included, and a trailing slash gives an empty name.
    for (const Cas& c : {Cas{"http://127.0.0.1:8080/content/clips/perso/bras.png?v=1.2.1", "bras.png"},
                         Cas{"clips/dossier/jambe.png", "jambe.png"},
                         Cas{"seul.png?v=3", "seul.png?v=3"},
                         Cas{"seul.png", "seul.png"},
                         Cas{"dossier/", ""},
                         Cas{"", ""}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ModuleChargementImageClipAnimQOR::nomAffiche(c.nom), c.affiche);
    }
}

}  // namespace
