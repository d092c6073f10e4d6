/*
 * Fills a new record from a clip, with the fields its kind needs. Creature mode is tested before
 * the type code and overrides it; each animation then goes through versDonnee in turn, so records
 * nest.
 */
#include "corvelle/affichage/SerialisationClip.h"

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/reseau/ErreurNyx.h"

namespace {

void source(const ClipAnim& clip, DonneeClipAnim& d) {
    d.aSource = !clip.sourceLocale.empty();
    d.sourceLocale = clip.sourceLocale;
}

}  // namespace

DonneeClipAnim SerialisationClip::versDonnee(const ClipAnim& clip) {
    DonneeClipAnim d;
    d.typeClipCode = clip.typeClipCode;
    if (clip.modeCreature) {
        d.typeClipCode = DonneeClipAnim::CREATURE;
        const ClipAnim& origine = const_cast<ClipAnim&>(clip).recupSourceClonage();
        source(clip, d);
        // The list gives the order and the index gives the names. An animation indexed under two
        // names is written twice, and one without a name is left out.
        for (const auto& anim : origine.listeAnim)
            for (const auto& [nom, a] : origine.indexAnim)
                if (a == anim) d.animations.push_back({nom, versDonnee(*anim)});
        return d;
    }
    switch (clip.typeClipCode) {
        case DonneeClipAnim::IMAGE:
            d.codeAffichage = clip.codeAffichage;
            d.aAncrage = clip.aAncrage;
            d.ancrageX = clip.ancrageX;
            d.ancrageY = clip.ancrageY;
            return d;
        case DonneeClipAnim::TIMELINE:
            source(clip, d);
            d.jouerEnBoucle = clip.jouerEnBoucle;
            d.bibliotheque = clip.bibliotheque;
            return d;
        default: throw ErreurNyx("Type clip inconnu : " + std::to_string(clip.typeClipCode));
    }
}
