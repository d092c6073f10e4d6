#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvelle/interface/brindle/Brindle.h"
#include "platform/ui/Event.h"
#include "platform/ui/Node.h"

// The base of every toolkit element: wraps one overlay node, whose owner()
// points back here (not owned). Toolkit objects are held by shared_ptr; a
// parent element keeps the toolkit children it was given alive, and a
// detached element can be attached again. Operations that change the element
// return it so calls chain. Listeners it installs are removed when it dies,
// so a node that outlives its element never calls into freed memory.
class I_Element {
public:
    using Evenement = platform::ui::Event;
    using FonctionEvenement = std::function<void(Evenement&)>;
    using RetourDeplacement = std::function<void(double x, double y)>;

    explicit I_Element(std::string tag = "div");
    virtual ~I_Element();
    I_Element(const I_Element&) = delete;
    I_Element& operator=(const I_Element&) = delete;

    // The toolkit element wrapping a node, if any.
    static I_Element* depuis(const platform::ui::Node& noeud);

    std::shared_ptr<platform::ui::Node> elementHTML;
    I_Style& styleNyx;
    double decalageDeplacementX = 0, decalageDeplacementY = 0;
    RetourDeplacement retourBoucleDeplacement;

    platform::ui::Node& style() { return *elementHTML; }
    bool estDansPage() const { return elementHTML->document() != nullptr; }

    I_Element& activerSouris(bool oui = true);
    I_Element& afficherFondUni(std::optional<CouleurCSS> couleur = std::nullopt, Longueur bordure = "0.2em",
                               std::optional<double> arrondi = std::nullopt);
    I_Element& nePasEcraser();
    // Rendered border-box size in pixels (brings layout up to date first).
    double recupLargeurTotale() const;
    double recupHauteurTotale() const;
    I_Element& defPosition(Longueur x, Longueur y);
    I_Element& etirerDansParent(std::optional<Longueur> gauche, std::optional<Longueur> droite = std::nullopt,
                                std::optional<Longueur> haut = std::nullopt, std::optional<Longueur> bas = std::nullopt);
    // A number above 1 is pixels; any other non-zero number n is n % of the own size.
    I_Element& translation(Longueur x = 0, Longueur y = 0);
    I_Element& defLargeur(Longueur l);
    I_Element& defLargeurMin(Longueur l);
    I_Element& defLargeurMax(Longueur l);
    I_Element& defHauteur(Longueur h);
    I_Element& defHauteurMin(Longueur h);
    I_Element& defHauteurMax(Longueur h);
    virtual I_Element& vider();
    I_Element& margeAuto();
    I_Element& ajouterCSS(std::string_view classe);
    I_Element& supprimerCSS(std::string_view classe);
    I_Element& defCSS(std::string_view nom, std::string_view valeur);
    I_Element& defCSS(const std::vector<std::pair<std::string, std::string>>& table);
    I_Element& flexAlignement(std::string_view a);
    I_Element& justifierEnfants(std::string_view j);
    I_Element& alignementEnfants(std::string_view a);
    I_Element& espacementEnfants(std::string_view e);
    virtual I_Element& etirer(double ratio = 1);
    I_Element& ordre(int n);
    I_Element& retirer();
    // Hover lights the element (quick mode: white text); a click plays
    // "bouton1" then calls fonction. A later call replaces the handlers.
    I_Element& rendreCliquable(FonctionEvenement fonction, bool rapide = false);
    I_Element& ajouterElementCentre(const std::shared_ptr<I_Element>& element, bool adapter = false);
    // derriere: inserted first, so drawn beneath its siblings.
    I_Element& appendChild(const std::shared_ptr<I_Element>& element, bool derriere = false);
    I_Element& appendChild(const std::shared_ptr<platform::ui::Node>& element, bool derriere = false);
    // Dragging by the handle (the element itself when none); unbounded.
    I_Element& rendreDeplacable(RetourDeplacement retour = {});
    I_Element& rendreDeplacable(const I_Element& poignee, RetourDeplacement retour = {});
    I_Element& rendreDeplacable(const std::shared_ptr<platform::ui::Node>& poignee, RetourDeplacement retour = {});

    bool enDeplacement() const { return deplacement_ != 0; }

protected:
    // Adds a listener that is removed when this element dies.
    platform::ui::ListenerId ecouter(const std::shared_ptr<platform::ui::Node>& noeud, platform::ui::EventType type,
                                     platform::ui::EventListener fn);
    platform::ui::ListenerId ecouter(platform::ui::EventType type, platform::ui::EventListener fn) {
        return ecouter(elementHTML, type, std::move(fn));
    }
    void nePlusEcouter(platform::ui::ListenerId& id);
    // Keeps a toolkit child alive while its node is under ours.
    void garder(const std::shared_ptr<I_Element>& enfant);

private:
    struct Ecoute {
        std::weak_ptr<platform::ui::Node> noeud;
        platform::ui::ListenerId id;
    };
    void commencerDeplacement(const Evenement& e);
    void deplacer(const Evenement& e);
    void finirDeplacement();
    void placerEnAbsolu();
    void oublierEnfantsPartis();

    std::vector<Ecoute> ecoutes_;
    std::vector<std::shared_ptr<I_Element>> enfants_;
    platform::ui::ListenerId survolEntree_ = 0, survolSortie_ = 0, clic_ = 0;
    platform::ui::ListenerId appui_ = 0, deplacement_ = 0, relache_ = 0;
    float dernierX_ = 0, dernierY_ = 0;
};
