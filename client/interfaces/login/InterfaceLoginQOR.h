#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/interfaces/login/TypeAffichage.h"

class BoutonSonQOR;
class FenetreChoixPseudoQOR;
class FenetreErreurQOR;
class PanneauMagasinQOR;
class FenetreCreationCompteQOR;
class FenetreLanguesQOR;
class FenetreLoginQOR;
class I_Bouton;
class I_ChampTexte;
class I_Conteneur;
class I_Image;
class TexteSplashQOR;
struct ImageCaptcha;
struct LangueProposee;
namespace platform {
class KeyValueStore;
class SecretStore;
}  // namespace platform

// The full-screen page before the game: log in, create an account, pick the
// language, switch the sound. Requests go out through AccesJeuQOR::envoyer;
// the launcher hands the server's answers to the statics below. One instance,
// made on first use; loop thread only.
class InterfaceLoginQOR {
public:
    static inline std::shared_ptr<InterfaceLoginQOR> instance;
    // What a desktop store tells of the player. This client has no store
    // bridge: pontMagasin stays empty, the page opens on the name-and-password
    // window and no store request is made.
    struct IdentiteMagasin {
        std::string identite, ticket;
    };
    static inline std::function<std::optional<IdentiteMagasin>()> pontMagasin;
    static constexpr double DUREE_APPARITION_MS = 1500;

    // Where the last login is remembered (null: nothing is); not owned.
    static void defStockage(platform::KeyValueStore* stockage, platform::SecretStore* secrets);
    // true: shows the login panel, fading in; false: empties every field and
    // takes the page away, and the instance goes on the next loop turn.
    static void afficher(bool oui = true);
    // Lets the instance go at once. Its text fields hold on to the toolkit
    // page's services: call it before the page goes while the login is shown.
    static void liberer();
    static bool estAffiche();
    static void majNbJoueur(int n);
    static void afficherConteneurCreationCompte(const ImageCaptcha& captcha);
    static void afficherConteneurSelectionLangue(const std::vector<LangueProposee>& liste,
                                                 const std::string& langueActive, const std::string& paysActif);
    // The cookie is received and not used.
    static void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie);
    // Called on login success, before the page closes.
    static void enregistrerLoginUtilise();
    static void majDrapeauSelectionLangue(const std::string& pays);

    InterfaceLoginQOR();
    ~InterfaceLoginQOR();
    InterfaceLoginQOR(const InterfaceLoginQOR&) = delete;
    InterfaceLoginQOR& operator=(const InterfaceLoginQOR&) = delete;

    TypeAffichage affichageEnCours = TypeAffichage::LOGIN;
    bool mettreFocusSurChampsTexte = true;
    std::shared_ptr<I_Conteneur> page;
    std::shared_ptr<I_Image> logo;
    std::unique_ptr<TexteSplashQOR> splash;
    std::unique_ptr<FenetreLoginQOR> login;
    std::unique_ptr<FenetreCreationCompteQOR> creation;
    std::unique_ptr<FenetreLanguesQOR> langues;
    std::unique_ptr<PanneauMagasinQOR> magasin;
    // Store login errors: made anew for each one, kept until the next.
    std::unique_ptr<FenetreErreurQOR> fenetreErreur;
    std::unique_ptr<BoutonSonQOR> son;
    // The name choice after a store login without an account; kept until the next one.
    std::unique_ptr<FenetreChoixPseudoQOR> choixPseudo;
    std::vector<std::shared_ptr<I_ChampTexte>> listeChampsTexte;
    std::vector<std::shared_ptr<I_Bouton>> listeBoutons;

    void changerAffichage(TypeAffichage type);
    // Off: the page turns grey and no field or button takes input.
    void activationInterface(bool oui);
    bool estActive() const { return active_; }
    void validationLogin();
    void connexionMagasin();

private:
    static InterfaceLoginQOR& recupInstance();
    void construirePage();
    void construireFenetres();
    void montrer();
    void cacher();
    void remplirLoginMemorise();
    void placerFocus();
    void creerCompte(const std::string& nom, const std::string& motDePasse, const std::string& mail);
    void choisirLangue(const std::string& langue);
    void echec(std::uint8_t code, const std::string& suggestion);
    void demanderPseudoMagasin(const std::string& suggestion);

    bool active_ = true;
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
};
