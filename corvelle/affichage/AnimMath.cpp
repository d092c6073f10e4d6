/*
 * Runs tweens from creation to removal. creer fills one in, boucleAuto takes its first step and,
 * if it is not finished, puts it in the list of running tweens, and etapeImage then steps that
 * list on each frame. A tween ends through terminer, supprimer or the death of its target; all
 * three set estTerminee_, and the next end of frame sweeps it out. A second table notes which
 * tween holds a target's unique slot.
 */
#include "AnimMath.h"

#include <algorithm>
#include <map>

#include "platform/app/Clock.h"

namespace {

std::int64_t maintenant() { return AnimMath::horloge ? AnimMath::horloge() : platform::monotonicMs(); }

// The unique tween of each target, by target identity.
std::map<const void*, std::weak_ptr<AnimMath>>& emplacements() {
    // Weak on purpose of lifetime: a slot does not keep its tween alive, and etapeImage removes
    // the expired ones.
    static std::map<const void*, std::weak_ptr<AnimMath>> e;
    return e;
}

}  // namespace

std::vector<std::shared_ptr<AnimMath>>& AnimMath::actives() {
    // Strong references: a running tween lives on here even when the caller drops the pointer it
    // was given.
    static std::vector<std::shared_ptr<AnimMath>> a;
    return a;
}

std::shared_ptr<AnimMath> AnimMath::creer(Ecriture ecrire, double depart, double fin, double duree,
                                          double decalageDepart) {
    std::shared_ptr<AnimMath> a(new AnimMath());
    a->ecrire_ = std::move(ecrire);
    a->valeurDepart_ = depart;
    a->valeurFinale_ = fin;
    a->valeurDistance_ = fin - depart;
    a->duree_ = duree;
    a->decalage_ = decalageDepart;
    // Time counts from creation, not from boucleAuto: a tween started 100 ms after it was made is
    // already 100 ms in.
    a->tempsDepart_ = maintenant() + static_cast<std::int64_t>(decalageDepart);
    return a;
}

std::shared_ptr<AnimMath> AnimMath::animObjet(const std::shared_ptr<void>& objet, Ecriture propriete, double depart,
                                              double fin, double duree, double decalageDepart) {
    auto a = creer(std::move(propriete), depart, fin, duree, decalageDepart);
    a->objet_ = objet;
    a->aObjet_ = true;
    return a;
}

std::shared_ptr<AnimMath> AnimMath::animBoucle(double duree, Ecriture fonction, double depart, double fin,
                                               double decalageDepart) {
    auto a = creer(std::move(fonction), depart, fin, duree, decalageDepart);
    a->speciale_ = true;
    return a;
}

std::shared_ptr<AnimMath> AnimMath::defMouvement(Mouvement::Fonction fonction) {
    fonctionMouvement_ = fonction;
    return shared_from_this();
}

std::shared_ptr<AnimMath> AnimMath::defFonctionFin(std::function<void()> fonction) {
    fonctionFin_ = std::move(fonction);
    return shared_from_this();
}

std::shared_ptr<AnimMath> AnimMath::boucleAuto(bool unique) {
    if (unique && aObjet_) {
        if (auto cible = objet_.lock()) {
            const auto it = emplacements().find(cible.get());
            if (it != emplacements().end())
                if (auto ancienne = it->second.lock(); ancienne && ancienne.get() != this) ancienne->supprimer();
            emplacements()[cible.get()] = shared_from_this();  // looked up again: supprimer erased it
        }
    }
    // The first step is taken at once, so a tween with no delay and a duration of 0 ends here and
    // never enters the list.
    if (etape(maintenant())) actives().push_back(shared_from_this());
    return shared_from_this();
}

bool AnimMath::cibleVivante() const { return !aObjet_ || !objet_.expired(); }

bool AnimMath::etape(std::int64_t t) {
    if (estTerminee_) return false;
    // A target found dead ends the tween without a last write and without the end callback.
    if (!cibleVivante()) {
        estTerminee_ = true;
        return false;
    }
    // Still in its delay: nothing is written, but the tween stays in the list.
    if (t < tempsDepart_) return true;
    // With a duration of 200, 50 ms after the start p is 0.25, and a linear tween from 10 to 30
    // writes 15.
    const double p = duree_ > 0 ? static_cast<double>(t - tempsDepart_) / duree_ : 1;
    if (p >= 1) {
        terminer();
        return false;
    }
    if (speciale_) {
        // The curve gets a duration of 1, so p serves as its time. Without a curve the function
        // receives p itself, whatever the start and end values.
        ecrire_(fonctionMouvement_ ? fonctionMouvement_(p, valeurDepart_, valeurDistance_, 1) : p);
    } else {
        ecrire_(fonctionMouvement_ ? fonctionMouvement_(p, valeurDepart_, valeurDistance_, 1)
                                   : valeurDepart_ + valeurDistance_ * p);
    }
    return true;
}

void AnimMath::terminer() {
    if (estTerminee_) return;
    // Set before the callbacks, so that one calling terminer again returns at once.
    estTerminee_ = true;
    if (cibleVivante()) ecrire_(speciale_ ? 1.0 : valeurFinale_);
    if (fonctionFin_) fonctionFin_();
}

void AnimMath::supprimer() {
    estTerminee_ = true;
    if (!aObjet_) return;
    if (auto cible = objet_.lock()) {
        auto it = emplacements().find(cible.get());
        // The slot may already belong to a newer tween, which must keep it.
        if (it != emplacements().end() && it->second.lock().get() == this) emplacements().erase(it);
    }
}

void AnimMath::etapeImage() {
    auto& liste = actives();
    if (liste.empty()) return;
    const std::int64_t t = maintenant();
    // Tweens started or ended by a callback during this frame are handled safely:
    // the pass works on the tweens present when it began.
    const std::size_t n = liste.size();
    for (std::size_t i = 0; i < n && i < liste.size(); ++i) {
        // A copy, not a reference: a callback may start a tween, and the list may then move its
        // elements.
        const auto a = liste[i];
        a->etape(t);
    }
    std::erase_if(liste, [](const std::shared_ptr<AnimMath>& a) { return a->estTerminee_; });
    std::erase_if(emplacements(), [](const auto& e) { return e.second.expired(); });
}
