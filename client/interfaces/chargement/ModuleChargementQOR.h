#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class InterfaceChargementQOR;

// One step of the loading screen's queue. The screen gives it itself and its
// two text setters when the step is queued, starts it (depart) when it reaches
// the head, steps it once a frame (boucle) until estTermine, then calls fin()
// and drops it. Held by shared_ptr: the queue owns it while it waits or runs.
// Loop thread only.
class ModuleChargementQOR : public std::enable_shared_from_this<ModuleChargementQOR> {
public:
    using FonctionTexte = std::function<void(const std::string&)>;

    virtual ~ModuleChargementQOR() = default;

    virtual void depart() {}
    virtual void boucle(std::int64_t temps) {}
    virtual void fin() {}

    bool estTermine = false;
    // Off: once the queue empties behind this step, the screen waits for a click.
    bool finAuto = true;
    InterfaceChargementQOR* interface = nullptr;  // not owned; the screen outlives its steps
    FonctionTexte texte, texteSecondaire;

protected:
    // Safe whether or not the step has been queued yet.
    void ecrireTexte(const std::string& t) const {
        if (texte) texte(t);
    }
    void ecrireTexteSecondaire(const std::string& t) const {
        if (texteSecondaire) texteSecondaire(t);
    }
};
