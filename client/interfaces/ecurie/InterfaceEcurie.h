#pragma once
#include <map>
#include <memory>
#include <string>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/interface/brindle/I_Conteneur.h"

class I_Bouton;
class I_ChampTexte;
class MsgNyx;
class TuileFamilier;
struct DonneeEcurie;

// The stable: the player's pets as tiles, the selected one large with its
// name, which the player may change, and the button that calls it out or
// sends it back. The server opens it and keeps it up to date; the list and
// the pet that is out stay until the next list. One instance, created on
// first showing. Loop thread only.
class InterfaceEcurie : public I_Conteneur {
public:
    static constexpr int AUCUN = -1;
    static constexpr int TAILLE_APERCU = 200;

    struct Familier {
        int id = 0;  // position in the server's list
        int codeMonstre = 0;
        std::string nom;
        DonneeClipAnim clip;
        std::shared_ptr<TuileFamilier> tuile;
    };

    static inline std::shared_ptr<InterfaceEcurie> instance;

    // Reads the whole stable record first: one that does not read throws
    // ErreurNyx and changes nothing.
    static void afficher(MsgNyx& msg);
    static void afficher(const DonneeEcurie& ecurie);
    // Both do nothing before the first showing; an identifier outside the list
    // renames nothing, and as the pet that is out means none.
    static void changerNom(int identifiant, const std::string& nom);
    static void changerFamilierEnCours(int identifiant);
    static bool estAffiche();
    static void fermer();

    InterfaceEcurie();

    std::map<int, Familier> listeFamiliers;
    int idFamilierSelectionne = AUCUN, idFamilierEnCours = AUCUN;

    std::shared_ptr<I_Conteneur> conteneurClip, ligneNom, champDescription, conteneurListeFamiliers;
    std::shared_ptr<I_ChampTexte> champNom;
    std::shared_ptr<I_Bouton> boutonValidationNom, boutonAppel;

    void selectionner(int identifiant);
    void validerNom();
    void appel();

private:
    void creerColonneGauche(I_Conteneur& ligne);
    void creerColonneDroite(I_Conteneur& ligne);
    void remplir(const DonneeEcurie& ecurie);
    void reinitialiserSelection();
    void majBoutonAppel();
    void nom(int identifiant, const std::string& nom);
    void familierEnCours(int identifiant);
    bool selectionEstSortie() const;
};
