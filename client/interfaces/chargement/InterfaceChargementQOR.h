#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "client/interfaces/chargement/ModuleChargementQOR.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "platform/app/FrameTicker.h"

class I_Image;
class I_Texte;

// The loading screen: covers the window above everything on the page body
// while its queue of steps runs, then closes by itself (when both automatic
// switches are on) or on a click or key once finChargement armed it, with a
// short fade. One instance, created on first use and kept for the program's
// life; it can be shown any number of times. Time is AnimMath's clock; its
// frame step runs on the ticker given to defTicker. Loop thread only.
class InterfaceChargementQOR : public I_Conteneur {
public:
    static constexpr int COUCHE = 100;
    static constexpr const char* PREFIXE_TEXTE = "⚙️ ";
    static constexpr const char* TEXTE_CLIC = "Click to continue";
    static constexpr double ALPHA_DETACHE = 0.01;

    static inline std::shared_ptr<InterfaceChargementQOR> instance;

    // The frame ticker the screen steps on, given before or after it is shown.
    // Give null (or another) before the ticker dies: the screen then lets go of it.
    static void defTicker(platform::FrameTicker* ticker);
    // Set by the world while it exists: its black cover on at full opacity
    // (fondu false, when the screen shows) or fading away (true, when it closes).
    static inline std::function<void(bool fondu)> afficherTransitionMonde;

    static void afficher();
    static void ajouterModule(std::shared_ptr<ModuleChargementQOR> module);
    // The first queued step of kind T (the running one included), or null.
    template <class T>
    static std::shared_ptr<T> recupModule();
    static bool estAffiche();
    static void fermer();
    static void defTexte(const std::string& texte);
    static void defTexteSecondaire(const std::string& texte);
    // With a function: a press on the screen or a key anywhere closes it once
    // the queue is empty, and fin runs as it starts closing. Without: fermer().
    static void finChargement(std::function<void()> fin);
    static void defPeutFinirAuto(bool oui);

    InterfaceChargementQOR();
    ~InterfaceChargementQOR() override;

    // A second switch for the automatic close, held by the launcher.
    bool peutFinirAuto = true;

    bool finAuto() const { return finAuto_; }
    bool fermetureEnCours() const { return fermetureEnCours_; }
    double alphaFermeture() const { return alphaFermeture_; }
    const std::deque<std::shared_ptr<ModuleChargementQOR>>& listeModule() const { return listeModule_; }
    const std::shared_ptr<ModuleChargementQOR>& moduleEnCours() const { return moduleEnCours_; }
    const std::shared_ptr<I_Texte>& texte() const { return texte_; }
    const std::shared_ptr<I_Texte>& texteSecondaire() const { return texteSecondaire_; }
    const std::shared_ptr<I_Image>& logo() const { return logo_; }

private:
    static InterfaceChargementQOR& recupInstance();
    std::shared_ptr<I_Element> ligneVerte() const;
    void initialiser();
    void viderTextes();
    void demarrerBoucle();
    void arreterBoucle();
    void image();
    void boucle();
    void etapeModules(std::int64_t temps);
    void lancerModuleSuivant();
    void commencerFermeture();
    void clic();
    void armerClic();
    void desarmerClic();

    std::deque<std::shared_ptr<ModuleChargementQOR>> listeModule_;
    std::shared_ptr<ModuleChargementQOR> moduleEnCours_;
    bool finAuto_ = false;
    bool fermetureEnCours_ = false;
    double alphaFermeture_ = 1;
    std::int64_t derniereBoucle_ = 0;
    std::function<void()> fonctionFin_;
    std::shared_ptr<I_Texte> texte_, texteSecondaire_;
    std::shared_ptr<I_Image> logo_;
    platform::FrameTicker* ticker_ = nullptr;  // the one the running loop is on
    platform::FrameCallbackId ecouteur_ = 0;
    platform::ui::ListenerId appui_ = 0, toucher_ = 0, touche_ = 0;
};

template <class T>
std::shared_ptr<T> InterfaceChargementQOR::recupModule() {
    if (!instance) return nullptr;
    for (const auto& module : instance->listeModule_)
        if (auto m = std::dynamic_pointer_cast<T>(module)) return m;
    return nullptr;
}
