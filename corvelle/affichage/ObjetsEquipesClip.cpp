/*
 * Keeps equipped objects parented to the slot of their name in the animation being shown.
 * Equipping adds an entry to the clip's list and places the list at once; each step runs the
 * objects that are clips, then places again because the frame may have changed. Placement searches
 * the main clip's slot index and stores the answer, found or not, in the entry.
 */
#include "corvelle/affichage/ObjetsEquipesClip.h"

#include <algorithm>

#include "corvelle/affichage/ClipAnim.h"

namespace {

// The walk starts at the parent, so a node is not under itself, and a detached slot fails the
// test.
bool sousRacine(const platform::gfx::Container& noeud, const ClipAnim& racine) {
    for (const auto* n = noeud.parent(); n; n = n->parent())
        if (n == &racine) return true;
    return false;
}

}  // namespace

void ObjetsEquipesClip::equiper(ClipAnim& clip, const std::string& emplacement,
                                std::shared_ptr<platform::gfx::Container> objet) {
    // The other methods dereference each entry's object without a check, so a null must not get
    // into the list.
    if (!objet) return;
    clip.listeObjetEquipe.push_back({emplacement, std::move(objet), {}});
    placerObjets(clip);
}

void ObjetsEquipesClip::supprimer(ClipAnim& clip, const platform::gfx::Container& objet) {
    std::erase_if(clip.listeObjetEquipe, [&](const ClipAnim::ObjetEquipe& o) {
        if (o.objet.get() != &objet) return false;
        o.objet->removeFromParent();
        return true;
    });
}

void ObjetsEquipesClip::vider(ClipAnim& clip, std::string_view emplacement) {
    std::erase_if(clip.listeObjetEquipe, [&](const ClipAnim::ObjetEquipe& o) {
        if (o.emplacement != emplacement) return false;
        o.objet->removeFromParent();
        return true;
    });
}

void ObjetsEquipesClip::majObjets(ClipAnim& clip, std::int64_t temps) {
    if (clip.listeObjetEquipe.empty()) return;
    // By index, each object held while it steps: its triggers may detach objects.
    for (std::size_t i = 0; i < clip.listeObjetEquipe.size(); ++i) {
        const auto objet = clip.listeObjetEquipe[i].objet;
        if (auto* objetClip = dynamic_cast<ClipAnim*>(objet.get())) objetClip->boucle(temps);
    }
    placerObjets(clip);
}

void ObjetsEquipesClip::placerObjets(ClipAnim& clip) {
    // A creature's slots belong to its current animation, so that one supplies both the cache key
    // and the index to search.
    ClipAnim& base = clip.modeCreature && clip.animEnCours ? *clip.animEnCours : clip;
    // The animation and its frame, apart: frames run up to 65535.
    const std::int64_t cle = std::int64_t(base.codeHierarchique) << 32 | std::uint32_t(base.imageEnCours);
    for (auto& o : clip.listeObjetEquipe) {
        // A null result is cached too: for that animation and frame the object then stays where it
        // was.
        auto [p, nouveau] = o.cacheParent.try_emplace(cle, nullptr);
        if (nouveau) p->second = chercherEmplacement(clip, base, o.emplacement);
        ClipAnim* emplacement = p->second;
        if (emplacement && o.objet->parent() != emplacement) emplacement->addChild(o.objet);
    }
}

// The first slot of that name the base shows under this root right now.
ClipAnim* ObjetsEquipesClip::chercherEmplacement(ClipAnim& racine, ClipAnim& base, std::string_view nom) {
    const auto& index = base.clipPrincipal->indexEmplacement;
    const auto p = index.find(nom);
    if (p == index.end()) return nullptr;
    const auto trouve = std::find_if(p->second.begin(), p->second.end(),
                                     [&](const ClipAnim* e) { return sousRacine(*e, racine); });
    return trouve == p->second.end() ? nullptr : *trouve;
}
