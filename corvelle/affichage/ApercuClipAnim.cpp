/*
 * Makes a preview element from a clip: a plain picture for an image clip, otherwise a view that
 * owns and steps its own copy, so the original's playback is not used.
 */
#include "corvelle/affichage/ApercuClipAnim.h"

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"

namespace {

std::shared_ptr<I_Element> image(const ClipAnim& clip) {
    std::string url = clip.urlImage(clip.codeAffichage);
    // urlImage ends with the version suffix, so cutting that length leaves the bare address.
    url.resize(url.size() - ClipAnim::VERSION_IMAGE.size());
    auto element = std::make_shared<I_Image>(url);
    element->defCSS("max-width", "100%").defCSS("max-height", "100%");
    return element;
}

void centrer(ClipAnim& copie, int largeur, int hauteur) {
    const auto bornes = copie.getLocalBounds();
    // With a view 100 wide and bounds starting at x = -20 and 60 wide, the middle of the bounds is
    // 10, so the copy goes to x = 40.
    copie.setPosition(largeur / 2.f - (bornes.x + bornes.width / 2), hauteur / 2.f - (bornes.y + bornes.height / 2));
}

}  // namespace

std::shared_ptr<I_Element> ApercuClipAnim::recupElementInterface(ClipAnim& clip, int largeur, int hauteur) {
    if (clip.typeClip == "I") return image(clip);
    auto vue = std::make_shared<I_ImagePixi>(largeur, hauteur);
    auto copie = clip.cloner();
    if (copie->modeCreature) {
        const ClipAnim& source = copie->recupSourceClonage();
        if (!source.listeAnim.empty())
            for (const auto& [nom, anim] : source.indexAnim)
                if (anim == source.listeAnim.front()) copie->jouerAnimation(nom);
    }
    centrer(*copie, largeur, hauteur);
    vue->scene->addChild(copie);
    // The captured pointer does not own the copy; the scene it was just added to does.
    vue->ajouterBoucle([c = copie.get()](const platform::FrameTicker&) { c->boucle(ClipAnim::maintenant()); });
    return vue;
}
