#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "corvelle/interface/brindle/I_Element.h"
#include "platform/ui/controls/ControlServices.h"

namespace platform::ui {
class ColorPicker;
class EventDispatcher;
class TextInput;
}  // namespace platform::ui

// A one-line text field, optionally with a prefix icon or label and a colour
// swatch that opens a colour picker.
class I_ChampTexte : public I_Element {
public:
    using FonctionTexte = std::function<void(const std::string& texte)>;
    using FonctionFocus = std::function<void()>;

    // The colour picker pop-up tied to a swatch. defCouleur returns false for
    // a value it does not take.
    class SelecteurCouleur {
    public:
        virtual ~SelecteurCouleur() = default;
        virtual bool defCouleur(const std::string& couleur) = 0;
    };
    // The overlay's own picker pop-up, used when no other maker is set.
    class SelecteurPlateforme : public SelecteurCouleur {
    public:
        SelecteurPlateforme(const std::shared_ptr<platform::ui::Node>& pastille, bool alpha, const std::string& position,
                            FonctionTexte confirmer);
        ~SelecteurPlateforme() override;
        bool defCouleur(const std::string& couleur) override;
        platform::ui::ColorPicker& picker() { return *picker_; }

    private:
        std::unique_ptr<platform::ui::ColorPicker> picker_;
    };
    // Makes a picker opening beside the swatch on the side `position`, with an
    // alpha slider or not; confirmer receives the chosen colour as hexadecimal.
    using FabriqueSelecteur = std::function<std::unique_ptr<SelecteurCouleur>(
        const std::shared_ptr<platform::ui::Node>& pastille, bool alpha, const std::string& position,
        FonctionTexte confirmer)>;

    // Set by the host: the controls' services, the page's focus and the picker.
    static inline platform::ui::ControlServices servicesControles;
    static inline platform::ui::EventDispatcher* evenements = nullptr;
    static inline FabriqueSelecteur fabriqueSelecteur;
    // Gives or takes the keyboard focus through the page (directly without one).
    static void donnerFocus(platform::ui::Node& noeud);
    static void retirerFocus(platform::ui::Node& noeud);

    explicit I_ChampTexte(std::optional<std::string> aide = std::nullopt, int taille = 2, bool fond = true);
    ~I_ChampTexte() override;

    std::shared_ptr<platform::ui::Node> champ;  // the input
    bool modeMotDePasse = false;
    FonctionTexte fonctionEntree, fonctionModification;
    FonctionFocus fonctionFocus, fonctionBlur;
    std::shared_ptr<platform::ui::Node> btnCouleur;
    std::unique_ptr<SelecteurCouleur> selecteurCouleur;
    bool selecteurAlphaActif = false;

    I_ChampTexte& defMaxCaractere(int max);
    I_ChampTexte& defDirection(std::string_view direction);
    // The colour followed by the hexadecimal of floor(alpha x 255).
    I_ChampTexte& afficherFond(std::optional<CouleurCSS> couleur = std::nullopt, double alpha = 1);
    I_ChampTexte& supprimerFond();
    I_ChampTexte& defTexteAide(const std::string& texte);
    std::string recupTexte() const;
    I_ChampTexte& desactiver(bool oui = true);
    // With a colour picker the text is made "#" and six digits; declencher
    // runs the change handling as if the player had typed.
    I_ChampTexte& defTexte(std::optional<std::string> texte, bool declencher = false);
    I_ChampTexte& focus();
    // An element before the input, or a text label (spaces kept).
    I_ChampTexte& ajouterIcone(const std::variant<std::string, std::shared_ptr<platform::ui::Node>, std::shared_ptr<I_Element>>& icone);
    I_ChampTexte& defCouleur(CouleurCSS couleur);
    I_ChampTexte& defModeMotDePasse();
    // Enter calls fonction (text) and drops the focus; with perteFocusAussi
    // every focus loss calls it too, so Enter makes two calls.
    I_ChampTexte& defActionEntree(FonctionTexte fonction, bool perteFocusAussi = false);
    I_ChampTexte& defChangement(FonctionTexte fonction);
    I_ChampTexte& defFocus(FonctionFocus fonction);
    I_ChampTexte& defBlur(FonctionFocus fonction);
    I_ChampTexte& activerSelecteurCouleur(bool oui = true, bool alpha = false, const std::string& position = "left");

    platform::ui::TextInput& saisie() { return *saisie_; }

    // "#" and the text without its leading "#", left-padded with "0" to six digits.
    static std::string normaliserCouleur(const std::string& texte);
    // A confirmed colour: upper case, cut to "#RRGGBB" without alpha.
    static std::string couleurConfirmee(std::string couleur, bool alpha);

private:
    void modification();
    void inserer(const std::shared_ptr<platform::ui::Node>& noeud);

    std::unique_ptr<platform::ui::TextInput> saisie_;
    platform::ui::ListenerId entree_ = 0, perteEntree_ = 0;
};
