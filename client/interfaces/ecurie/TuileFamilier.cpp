/*
 * Draws one pet as a square clickable tile: a preview of its clip on a plain background, with a
 * highlight that surligner turns on or off and a click handed to the given function.
 */
#include "client/interfaces/ecurie/TuileFamilier.h"

#include "client/interfaces/ApercuClipQOR.h"
#include "corvelle/affichage/ApercuClipAnim.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"

TuileFamilier::TuileFamilier(const DonneeClipAnim& clip, std::function<void()> clique) : I_Conteneur("colonne") {
    afficherFondUni("#00000050");
    defLargeur(TAILLE).defHauteur(TAILLE).nePasEcraser();
    defCSS({{"box-sizing", "border-box"}, {"justify-content", "center"}, {"align-items", "center"}});
    surligner(false);
    appendChild(ApercuClipAnim::recupElementInterface(*ApercuClipQOR::creerClip(clip), TAILLE_APERCU, TAILLE_APERCU));
    rendreCliquable([f = std::move(clique)](Evenement&) { f(); });
}

// Border and padding add up to 4px in both states, so the picture does not move when the highlight
// changes.
void TuileFamilier::surligner(bool oui) {
    if (oui)
        defCSS({{"border", "4px solid #ffd74f"}, {"box-shadow", "0 0 30px #ffd74f"}, {"padding", "0"}});
    else
        defCSS({{"border", "none"}, {"box-shadow", "none"}, {"padding", "4px"}});
}
