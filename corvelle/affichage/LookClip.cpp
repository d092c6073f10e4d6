/*
 * Fills a clip's slots with the pictures of a look and of extra elements. Slots are indexed by
 * name on their main clip, while the extra elements are recorded on the root clip. A slot that
 * registers late picks up what is already recorded, and a later change walks the index to reach
 * the slots that exist, so either order of events dresses them. For a creature, changes are
 * repeated on each of its animations, which have slot indexes of their own.
 */
#include "corvelle/affichage/LookClip.h"

#include <algorithm>
#include <string>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/donnees/Look.h"

namespace {

// The name is the display code without its first character. The code must not be empty, as substr
// would throw, and the view lasts only as long as that string is unchanged.
std::string_view nomEmplacement(const ClipAnim& emplacement) {
    return std::string_view(emplacement.codeAffichage).substr(1);
}

// The slots of that name in a clip's main clip; null when it has none.
const std::vector<ClipAnim*>* emplacements(ClipAnim& clip, std::string_view nom) {
    // The result points into the live index, so no slot may register under this name while a
    // caller walks the list.
    const auto& index = clip.clipPrincipal->indexEmplacement;
    const auto p = index.find(nom);
    return p == index.end() ? nullptr : &p->second;
}

// The clip itself and, for a creature, each of its animations.
template <class F>
void pourChaqueCorps(ClipAnim& clip, F&& f) {
    f(clip);
    for (const auto& anim : clip.listeAnim) f(*anim);
}

}  // namespace

std::string LookClip::urlMorceau(const MorceauLook& m) {
    return ClipAnim::BIBLIOTHEQUE_MORCEAUX + std::to_string(m.code) + "/" + m.nom + ".png";
}

void LookClip::enregistrerEmplacement(ClipAnim& emplacement) {
    ClipAnim& principal = *emplacement.clipPrincipal;
    const std::string nom(nomEmplacement(emplacement));
    principal.listeEmplacement.push_back(&emplacement);
    principal.indexEmplacement[nom].push_back(&emplacement);
    // The look goes first and the extras after it, so an extra piece replaces the texture of the
    // look's first piece. Among several extras for one slot, the last added wins.
    if (principal.look)
        if (const auto* morceaux = principal.look->morceaux(nom)) affichageListeMorceauDansEmplacement(emplacement, *morceaux);
    const auto& extras = emplacement.clipRacine->indexEquipementParEmplacement;
    if (const auto p = extras.find(nom); p != extras.end())
        for (const auto& morceau : p->second) afficherMorceau(emplacement, morceau);
}

void LookClip::affichageListeMorceauDansEmplacement(ClipAnim& emplacement, const std::vector<MorceauLook>& morceaux) {
    // Returning before the flag is set leaves a slot without pieces out of the next look change.
    if (morceaux.empty()) return;
    auto& source = SourceTexturesClip::source();
    const MorceauLook& premier = morceaux.front();
    emplacement.emplacementLookEnCours = true;
    emplacement.setTexture(source.charger(urlMorceau(premier)));
    emplacement.setPivot(float(premier.x), float(premier.y));
    for (std::size_t i = 1; i < morceaux.size(); ++i) {
        auto sprite = platform::gfx::Sprite::create(source.charger(urlMorceau(morceaux[i])));
        // Children inherit the slot's pivot, so only the difference is set: with a first piece at
        // (10, 20) and another at (14, 25), the child gets (4, 5) and ends up offset by (14, 25)
        // in all.
        sprite->setPivot(float(morceaux[i].x - premier.x), float(morceaux[i].y - premier.y));
        emplacement.addChild(std::move(sprite));
    }
}

// Leaves emplacementLookEnCours as it is, so appliquerLook does not empty a slot that only an
// extra piece fills.
void LookClip::afficherMorceau(ClipAnim& emplacement, const MorceauLook& morceau) {
    emplacement.setTexture(SourceTexturesClip::source().charger(urlMorceau(morceau)));
    emplacement.setPivot(float(morceau.x), float(morceau.y));
}

void LookClip::vider(ClipAnim& emplacement) {
    emplacement.setTexture({});
    emplacement.removeChildren();
}

void LookClip::defLook(ClipAnim& clip, std::shared_ptr<const Look> look) {
    pourChaqueCorps(clip, [&](ClipAnim& corps) {
        corps.look = look;
        appliquerLook(corps);
    });
}

void LookClip::appliquerLook(ClipAnim& clip) {
    // Slots filled by the former look are emptied first, otherwise its child sprites would pile up
    // under the new ones. With a null look the work ends there, which undresses the clip.
    for (ClipAnim* emplacement : clip.clipPrincipal->listeEmplacement) {
        if (!emplacement->emplacementLookEnCours) continue;
        vider(*emplacement);
        emplacement->emplacementLookEnCours = false;
    }
    if (!clip.look) return;
    for (const auto& [nom, morceaux] : clip.look->emplacements)
        if (const auto* liste = emplacements(clip, nom))
            for (ClipAnim* emplacement : *liste) affichageListeMorceauDansEmplacement(*emplacement, morceaux);
}

void LookClip::ajouterElement(ClipAnim& clip, const ElementLook& element) {
    ClipAnim& racine = *clip.clipRacine;
    racine.listeElementLookEnPlus.push_back(element);
    // Recorded by slot name on the root, where enregistrerEmplacement finds the pieces for slots
    // created later.
    for (const auto& morceau : element.listeMorceaux) racine.indexEquipementParEmplacement[morceau.nom].push_back(morceau);
    pourChaqueCorps(clip, [&](ClipAnim& corps) { afficherEquipement(corps, element); });
}

void LookClip::afficherEquipement(ClipAnim& clip, const ElementLook& element) {
    for (const auto& morceau : element.listeMorceaux)
        if (const auto* liste = emplacements(clip, morceau.nom))
            for (ClipAnim* emplacement : *liste) afficherMorceau(*emplacement, morceau);
}

void LookClip::retirerElement(ClipAnim& clip, const ElementLook& element) {
    ClipAnim& racine = *clip.clipRacine;
    auto& liste = racine.listeElementLookEnPlus;
    const auto p = std::find_if(liste.rbegin(), liste.rend(),
                                [&](const ElementLook& e) { return e.identifiant == element.identifiant; });
    // The search runs backwards, so the latest element with this identifier goes. A reverse
    // iterator's base is one place further on: for the last of 3 elements, base() is index 3 and
    // next(p).base() is index 2, the one to erase.
    if (p != liste.rend()) liste.erase(std::next(p).base());
    for (const auto& morceau : element.listeMorceaux) racine.indexEquipementParEmplacement.erase(morceau.nom);
    pourChaqueCorps(clip, [&](ClipAnim& corps) { desafficherEquipement(corps, element); });
}

void LookClip::desafficherEquipement(ClipAnim& clip, const ElementLook& element) {
    for (const auto& morceau : element.listeMorceaux)
        if (const auto* liste = emplacements(clip, morceau.nom))
            for (ClipAnim* emplacement : *liste) vider(*emplacement);
}

// Same order as for a new slot: the look, then the extras over it. The extras are only displayed
// here, since the creature already holds their record.
void LookClip::habillerAnimation(ClipAnim& creature, ClipAnim& anim) {
    if (creature.look) defLook(anim, creature.look);
    for (const auto& element : creature.listeElementLookEnPlus) afficherEquipement(anim, element);
}
