/*
 * Keeps a creature's named animations and shows one of them at a time. A request passes the
 * priority test, is turned into a posture variant, and is then looked up, with a copy cloning the
 * animation from its source on first use. The chosen clip replaces the previous one as the
 * creature's child. numeroAnimation identifies each play, which lets a queued follow-up tell
 * whether its animation is still the current one.
 */
#include "corvelle/affichage/CreatureClip.h"

#include <spdlog/spdlog.h>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/LookClip.h"
#include "corvelle/affichage/ObjetsEquipesClip.h"

void CreatureClip::ajouterAnimation(ClipAnim& creature, const std::string& nom, std::shared_ptr<ClipAnim> anim) {
    creature.modeCreature = creature.peutBoucler = true;
    if (creature.typeClip.empty()) creature.typeClip = "C";
    creature.typeClipCode = DonneeClipAnim::CREATURE;
    ClipAnim& a = *anim;
    a.clipParent = &creature;
    a.clipRacine = &creature;
    a.sourceRacine = creature.sourceLocale.empty() ? creature.sourceRacine : creature.sourceLocale;
    a.codeHierarchique = ++creature.generateurCodeHierarchique;
    const auto ancienne = creature.indexAnim.find(nom);
    // A name added twice replaces its clip, so the old one must leave listeAnim too or look
    // changes would still visit it.
    if (ancienne != creature.indexAnim.end()) std::erase(creature.listeAnim, ancienne->second);
    creature.indexAnim[nom] = anim;
    creature.listeAnim.push_back(anim);
    // Looks and tint set on the creature before this animation existed are handed to it here.
    LookClip::habillerAnimation(creature, a);
    if (creature.teinteGlobale) a.teinter(*creature.teinteGlobale);
}

std::string CreatureClip::nomAvecPosture(ClipAnim& creature, std::string_view nom) {
    // The variants are sought in the source because a copy may not have cloned them yet.
    const ClipAnim& source = creature.recupSourceClonage();
    for (const auto& posture : creature.listePosture) {
        std::string variante = std::string(nom) + ":" + posture;
        if (source.indexAnim.contains(variante)) return variante;
    }
    return std::string(nom);
}

// The creature's own animation, or a clone of its source's made now.
std::shared_ptr<ClipAnim> CreatureClip::trouver(ClipAnim& creature, const std::string& nom) {
    if (const auto p = creature.indexAnim.find(nom); p != creature.indexAnim.end()) return p->second;
    ClipAnim& source = creature.recupSourceClonage();
    if (!creature.estUnClone || &source == &creature) return nullptr;
    const auto p = source.indexAnim.find(nom);
    if (p == source.indexAnim.end()) return nullptr;
    auto copie = p->second->cloner();
    // Registering the clone makes the next request find it in indexAnim, and gives it the copy's
    // own look and tint.
    creature.ajouterAnimation(nom, copie);
    return copie;
}

ClipAnim& CreatureClip::jouerAnimation(ClipAnim& creature, std::string_view nom, int priorite, bool forcer, int debut,
                                       int fin) {
    if (!creature.modeCreature) return creature;
    // An equal priority replaces the current animation and a lower one is refused: against 2, a
    // request at 1 is ignored and one at 2 plays. The name compared is the one requested, without
    // its posture suffix.
    if (!forcer && (nom == creature.nomAnimEnCours || priorite < creature.codePriorite)) return creature;
    const std::string nomJoue = nomAvecPosture(creature, nom);
    auto anim = trouver(creature, nomJoue);
    // Nothing has been changed yet, so the current animation goes on playing.
    if (!anim) {
        spdlog::warn("[clip] Animation introuvable : {}", nom);
        return creature;
    }
    creature.nomAnimEnCours = std::string(nom);
    creature.nomAnimPostureEnCours = nomJoue;
    creature.codePriorite = priorite;
    creature.numeroAnimation = (creature.numeroAnimation + 1) % 0xFFFFFF;
    montrer(creature, std::move(anim), debut, fin);
    return creature;
}

void CreatureClip::montrer(ClipAnim& creature, std::shared_ptr<ClipAnim> anim, int debut, int fin) {
    if (creature.animEnCours) creature.animEnCours->removeFromParent();
    creature.animEnCours = anim;
    creature.addChild(anim);
    anim->lecture(debut, fin);
    // Runs last, once animEnCours is the new animation.
    ObjetsEquipesClip::placerObjets(creature);
}

void CreatureClip::animationSuivante(ClipAnim& creature, const std::string& nom, int priorite, int debut, int fin) {
    if (!creature.animEnCours) return;
    const int numero = creature.numeroAnimation;
    // The creature owns the animation that holds this trigger, so a shared pointer here would keep
    // both alive forever.
    std::weak_ptr<platform::gfx::Container> faible = creature.weak_from_this();
    creature.animEnCours->declencheurFinAnim([faible, numero, nom, priorite, debut, fin] {
        auto c = std::static_pointer_cast<ClipAnim>(faible.lock());
        // Any later play changes the number and makes this trigger do nothing. The play is forced
        // because the finished animation's priority is still in place and could refuse it.
        if (c && c->numeroAnimation == numero) c->jouerAnimation(nom, priorite, true, debut, fin);
    });
}

void CreatureClip::appliquerChangementPosture(ClipAnim& creature) {
    if (!creature.modeCreature || creature.listePosture.empty() || !creature.animEnCours) return;
    // Restarts only when the posture changes the variant to play. It must be forced, as the
    // requested name is the same, and the name is copied because jouerAnimation overwrites
    // nomAnimEnCours.
    if (nomAvecPosture(creature, creature.nomAnimEnCours) != creature.nomAnimPostureEnCours)
        creature.jouerAnimation(std::string(creature.nomAnimEnCours), creature.codePriorite, true);
}
