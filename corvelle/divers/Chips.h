#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "corvelle/interface/brindle/I_Element.h"
#include "corvelle/reseau/TypesBaseNyx.h"

class I_ImagePixi;
namespace platform::gfx {
class Graphics;
class Text;
}  // namespace platform::gfx

// The debug statistics panel: frame rate, frame durations, the server's timing
// bars and its curves, drawn live into a LARGEUR x HAUTEUR view above the page.
// One instance, created on first display and kept; loop thread only. Its clock
// is the display frames' time: it counts frames only while it is in the page.
class Chips : public I_Element {
public:
    static constexpr int LARGEUR = 100, HAUTEUR = 400;
    static constexpr std::size_t NB_VALEURS_SERVEUR = 25, NB_VALEURS_COURBE = 100;
    static constexpr std::uint32_t COULEUR_IPS = 0x4AFFB6, COULEUR_IPS_BASSE = 0xFF9C34, COULEUR_IPS_CRITIQUE = 0xFF3C3C;
    static constexpr float ALPHA_BARRE = 0xBB / 255.f;

    // The last N values, oldest first, in fixed storage so pushing never allocates.
    template <class T, std::size_t N>
    class Serie {
    public:
        // The slot of the newest value, to overwrite in place; the oldest is dropped when full.
        T& pousser() {
            if (taille_ < N) return valeurs_[(debut_ + taille_++) % N];
            T& slot = valeurs_[debut_];
            debut_ = (debut_ + 1) % N;
            return slot;
        }
        void pousser(const T& v) { pousser() = v; }
        const T& operator[](std::size_t i) const { return valeurs_[(debut_ + i) % N]; }
        std::size_t size() const { return taille_; }

    private:
        std::array<T, N> valeurs_{};
        std::size_t debut_ = 0, taille_ = 0;
    };

    struct ValeurServeur {
        std::string nom, emplacement;
        std::uint32_t couleur = 0;  // 0xRRGGBB
        double valeur = 0;          // ms
    };
    struct Courbe {
        std::uint32_t couleur = 0;
        Serie<float, NB_VALEURS_COURBE> valeurs;
    };

    static inline std::shared_ptr<Chips> instance;
    static inline bool estAffiche = false;

    // Shows or hides the panel; with serveur and an open connection, also
    // subscribes to or unsubscribes from the server's statistics.
    static void afficher(bool oui = true, bool serveur = true);
    // A server timing: a bar of duree ms; over 100 ms it is also logged.
    static void valeurServeur(const std::string& nom, const std::string& emplacement, std::uint32_t couleur,
                              std::int32_t duree, std::int32_t dureeEmplacement);
    // The same from the server's message: colour, duration, then the label's duration.
    static void valeurServeur(const StatistiqueServeur& statistique);
    // A point of a named curve, created in its colour on first use.
    static void valeurCourbe(const std::string& nom, std::uint32_t couleur, std::int32_t valeur);
    // The colour the frame rate is written and drawn in.
    static std::uint32_t couleurIPS(int ips);

    Chips();
    ~Chips() override;

    int nombreImage = 0;
    int ipsEnCours = 60;
    std::int64_t prochaineSeconde = 0, derniereBoucle = 0, derniereValeurServeur = 0;
    Serie<float, NB_VALEURS_COURBE> listeValeurIPS;
    Serie<ValeurServeur, NB_VALEURS_SERVEUR> listeValeurServeur;
    std::map<std::string, Courbe, std::less<>> indexCourbe;
    std::shared_ptr<I_ImagePixi> vue;

private:
    void brancherVue();
    void boucle(std::int64_t temps);
    void nouvelleSeconde(std::int64_t temps);
    void dessiner();
    void dessinerCourbe(const Serie<float, NB_VALEURS_COURBE>& valeurs, std::uint32_t couleur);

    std::shared_ptr<platform::gfx::Graphics> graphique_;
    std::shared_ptr<platform::gfx::Text> texteIPS_;
    // Set on display: the next frame restarts the clock instead of measuring the gap.
    bool reprise_ = true;
    bool modifie_ = true;
};
