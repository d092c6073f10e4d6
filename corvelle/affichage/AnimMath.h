#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Mouvement.h"

// A time-based tween: drives one numeric property from a start to an end value, or
// calls a function with the progress. Paced by display frames (etapeImage, called
// once per displayed frame on the loop thread), measured on the clock, so it lasts
// its duration whatever the frame rate. A tween holds its target weakly: when the
// target dies, the tween ends without writing again.
class AnimMath : public std::enable_shared_from_this<AnimMath> {
public:
    using Ecriture = std::function<void(double)>;

    // objet identifies the target (for its unique-tween slot and its lifetime);
    // propriete writes the value.
    static std::shared_ptr<AnimMath> animObjet(const std::shared_ptr<void>& objet, Ecriture propriete, double depart,
                                               double fin, double duree, double decalageDepart = 0);
    static std::shared_ptr<AnimMath> animBoucle(double duree, Ecriture fonction, double depart = 0, double fin = 1,
                                                double decalageDepart = 0);

    std::shared_ptr<AnimMath> defMouvement(Mouvement::Fonction fonction);
    std::shared_ptr<AnimMath> defFonctionFin(std::function<void()> fonction);
    // Starts: with unique, a unique tween running on the same target is cancelled.
    std::shared_ptr<AnimMath> boucleAuto(bool unique = false);
    void supprimer();
    void terminer();
    bool estTerminee() const { return estTerminee_; }

    // One display frame for every running tween.
    static void etapeImage();
    // The clock in milliseconds; the monotonic clock unless replaced.
    static inline std::function<std::int64_t()> horloge;

private:
    AnimMath() = default;
    static std::shared_ptr<AnimMath> creer(Ecriture ecrire, double depart, double fin, double duree,
                                           double decalageDepart);
    bool etape(std::int64_t maintenant);  // false once finished
    bool cibleVivante() const;

    std::weak_ptr<void> objet_;
    bool aObjet_ = false;
    Ecriture ecrire_;
    double valeurDepart_ = 0, valeurFinale_ = 0, valeurDistance_ = 0;
    double duree_ = 0, decalage_ = 0;
    std::int64_t tempsDepart_ = 0;
    bool speciale_ = false;  // a callback tween
    Mouvement::Fonction fonctionMouvement_ = nullptr;
    std::function<void()> fonctionFin_;
    bool estTerminee_ = false;

    static std::vector<std::shared_ptr<AnimMath>>& actives();
};
