#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Element.h"

// A flexible box (row or column) that gives the children it adds a margin,
// can scroll and keep its scroll offset across a refill, and can take the
// framed window look.
class I_Conteneur : public I_Element {
public:
    using Remplir = std::function<void(I_Conteneur&)>;
    using Fermer = std::function<void(I_Conteneur&)>;

    // "ligne": row direction; anything else ("colonne"): column direction.
    explicit I_Conteneur(const std::string& mode = "colonne");

    bool estEnModeLigne = false;
    bool estMultiligne = false;
    bool modeEtirementContenu = false;
    bool modeAscenseurActif = false;
    // Margin given to each added child that has none; empty: none.
    std::string espacementElement;
    double dernierePositionAscenseur = 0;
    bool calageAscenseurEnCours = false;
    std::shared_ptr<I_Element> titre;
    std::shared_ptr<I_Element> cadre;
    std::shared_ptr<I_Element> boutonFermer;

    I_Conteneur& modeLigne(bool oui = true, bool centrerVertical = false);
    I_Conteneur& multiligne(bool oui = true);
    I_Conteneur& espacement(Longueur e);
    I_Conteneur& etirerContenu(bool oui = true);
    // A child container appended as is (no spacing, grow or shrink applied).
    std::shared_ptr<I_Conteneur> nouvelleLigne(const Remplir& remplir = {});
    std::shared_ptr<I_Conteneur> nouvelleColonne(const Remplir& remplir = {});
    I_Conteneur& ajouterElement(std::initializer_list<std::shared_ptr<I_Element>> elements);
    template <typename... E>
    I_Conteneur& ajouterElement(const std::shared_ptr<E>&... elements) {
        return ajouterElement({std::shared_ptr<I_Element>(elements)...});
    }
    // Remembers the scroll offset so that a refill restores it.
    I_Conteneur& vider() override;
    // x, y: fractions of the parent (a string is used as written); tx, ty:
    // fractions of the own size to shift by.
    I_Conteneur& centrerAuto(Longueur x = 0.5, Longueur y = 0.5, double tx = -0.5, double ty = -0.5);
    I_Conteneur& activerAscenseur(bool oui = true);
    I_Conteneur& defilementBas();
    I_Conteneur& defilementHaut();
    I_Conteneur& afficherFondCadre();
    // fermer is called with this window when its close button is clicked.
    I_Conteneur& modeFenetre(const std::string& titreFenetre, Fermer fermer = {});
    std::shared_ptr<I_Element> recupTitre() const { return titre; }
    I_Conteneur& defTitreFenetre(const std::string& texte);
    const std::string& texteTitre() const;

private:
    std::shared_ptr<I_Conteneur> nouvelEnfant(const char* mode, const Remplir& remplir);
    void ajouterUn(const std::shared_ptr<I_Element>& e);
    void programmerCalageAscenseur();
    void creerTitre();

    std::shared_ptr<I_Element> texteTitre_;
};
