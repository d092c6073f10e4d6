#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/interface/brindle/I_Conteneur.h"

class ClipAnim;
class FicheJoueurQOR;
class I_Bouton;
class I_BoutonEtat;
class I_Image;
class I_ImagePixi;
class MsgNyx;
struct DonneeProfilJoueur;

// A player's profile: the character drawn live over its background with its
// pet, professions and worn equipment, the information column, and the
// buttons of the own profile (talents, inventory) or of another's (trade).
// One instance, created on first display and refilled by each profile.
// Loop thread only.
class InterfaceJoueurQOR : public I_Conteneur {
public:
    static constexpr int LARGEUR_VUE = 337, HAUTEUR_VUE = 310;
    static constexpr const char* TITRE = "$texte.profil";

    static inline std::shared_ptr<InterfaceJoueurQOR> instance;

    // Reads the whole profile record first: a record that does not read
    // throws ErreurNyx and leaves the window as it was.
    static void afficher(MsgNyx& msg);
    static void afficher(const DonneeProfilJoueur& profil);
    // The own title changed: selected in the selector, without a request.
    static void changementTitre(int code);
    static bool estAffiche();
    static void fermer();

    InterfaceJoueurQOR();

    // The profile shown.
    bool localPlayer = false, modificationPossible = false, peutChangerEquipements = false;
    std::int32_t playerId = 0;
    std::map<int, DonneeEquipement> equipements;  // by slot code

    std::shared_ptr<I_ImagePixi> vuePersonnage;
    std::shared_ptr<ClipAnim> clipPersonnage, clipFamilier;
    std::shared_ptr<I_BoutonEtat> boutonMaquillage;
    std::shared_ptr<I_Image> iconeMetierPrincipal, iconeMetierSecondaire;
    std::shared_ptr<I_Conteneur> colonneEquipementGauche, colonneEquipementDroite, ligneMains;
    std::shared_ptr<I_Bouton> boutonTalents, boutonInventaire;
    std::shared_ptr<FicheJoueurQOR> fiche;

private:
    void creerVue(I_Conteneur& ligne);
    void creerBoutons(I_Conteneur& colonne);
    void remplir(const DonneeProfilJoueur& profil);
    void remplirBoutons();
    void remplirPersonnage(const DonneeProfilJoueur& profil);
    void remplirEquipements();
    void remplirDecor(const DonneeProfilJoueur& profil);
    void cliqueBouton(bool talents) const;
};
