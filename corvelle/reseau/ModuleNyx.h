#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MsgNyx.h"
#include "ProtoMNyx.h"
#include "TypesBaseNyx.h"
#include "corvelle/auth/AutorisationJoueurNyx.h"
#include "platform/app/EventLoop.h"

namespace platform {
class WebSocketClient;
class KeyValueStore;
}  // namespace platform
struct Communaute;

// The one connection to the game server: chooses address and port, frames what it
// sends and numbers it, reassembles what it receives and dispatches each complete
// message at once, sends the keep-alive, and turns connection events into callbacks
// that the game overrides. Everything runs on the loop's thread.
class ModuleNyx {
public:
    struct Services {
        platform::EventLoop& boucle;
        platform::KeyValueStore* stockage = nullptr;  // for the chosen "locale"; may be absent
        std::string userAgent = "BurrowlarkOdyssey";
        std::string langueSysteme = {};               // preferred language, e.g. "fr-FR"; empty when unknown
        std::int64_t delaiMessagePartielMs = 60000;   // an incomplete message older than this breaks the stream
    };

    static inline ModuleNyx* instance = nullptr;
    static constexpr std::int64_t INTERVALLE_REVEIL_MS = 15000;
    static constexpr int PORT_CHANGEMENT_SERVEUR = 4001;

    ModuleNyx(Services services, std::string nomJeu, std::string version, std::string adresseServeur, int portDefaut);
    virtual ~ModuleNyx();
    ModuleNyx(const ModuleNyx&) = delete;
    ModuleNyx& operator=(const ModuleNyx&) = delete;

    void defPorts(std::vector<int> ports);
    void connexion();
    // Throws ErreurNyx when the socket is not open.
    void envoyer(const MsgNyx& msg);
    void changementServeur(const std::string& adresse);
    // Closes the connection as the player leaving: deconnexionSocket follows.
    void deconnexion(int code = 1000, const std::string& raison = "");
    bool estConnecte() const;
    std::uint8_t recupCodeUniteReseau();
    // Dispatches bytes (two code bytes, then the body) as if the server had sent
    // them, as the start data file is; a failing handler loses only this message.
    void receptionDonnees(std::vector<std::uint8_t> octets);

    static std::string nomSansTag(std::string_view nom);
    static std::string nomUniquementTag(std::string_view nom);

    ProtoMNyx& proto() { return proto_; }
    platform::EventLoop& boucle() { return services_.boucle; }
    const std::string& nomJeu() const { return nomJeu_; }
    const std::string& version() const { return version_; }
    const std::string& adresseServeur() const { return adresseServeur_; }
    bool connexionReussit() const { return connexionReussit_; }
    bool connecteAuServeur() const { return connecteAuServeur_; }
    std::int32_t nombreJoueurs() const { return nombreJoueurs_; }
    const AutorisationJoueurNyx& autorisationJoueur() const { return autorisationJoueur_; }

    // Connection callbacks, empty here; the game overrides those it needs.
    virtual void connexionSocket();  // sends the handshake
    virtual void deconnexionSocket(bool sansConnexion, int code, const std::string& raison) {}
    virtual void selectionLangue(const std::string& langue, const std::string& drapeau, std::function<void()> suite);
    virtual void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string& pays,
                                  std::int32_t nombreJoueurs) {}
    virtual void afficherInterfaceCreationCompte(const ImageCaptcha& captcha) {}
    virtual void afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste,
                                                  const std::string& langueActive, const std::string& paysActif) {}
    virtual void actualiserDrapeauSelectionLangue(const std::string& drapeau) {}
    virtual void authentification(const ConnexionReussie& connexion) {}
    virtual void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) {}
    // communaute is null for lines that have none (server notices, staff lines).
    virtual void messageChat(const std::string& message, const std::string& auteur, const Communaute* communaute,
                             int canal) {}
    virtual void changementSalon(const std::string& nom, bool officiel) {}
    virtual void afficherLogs(const std::string& texte, int type, const std::string& tag) {}
    virtual void afficherGestionCompte(int code, const std::string& mail) {}
    virtual void affichageInterfaceConnexion(const std::string& option) {}
    virtual void presence(const PresenceNyx& presence) {}
    virtual void resultatPromoCode(const std::vector<RecompensePromo>& recompenses) {}
    virtual void ouvrirOutilAdmin(const std::string& outil, MsgNyx& msg) {}
    virtual void statistiqueServeur(const StatistiqueServeur& statistique) {}
    virtual void pointCourbeStatistique(const std::string& nom, std::int32_t valeur1, std::int32_t valeur2) {}
    virtual void afficherInventaire(MsgNyx& msg) {}
    virtual void messageCompteMeridian(std::uint16_t code, MsgNyx& msg) {}
    // Mutes every sound; called before the connection-lost callback.
    virtual void couperSon() {}
    // Plays a short effect by name; the base connection has no sound.
    virtual void jouerEffet(const std::string& nom, double volume) {}
    // The game's translation file, loaded when the player picks a language.
    virtual std::string fichierTraduction() const { return "commun"; }

protected:
    platform::KeyValueStore* stockage() const { return services_.stockage; }
    // Expires with the module: callbacks that may come later hold it.
    std::weak_ptr<bool> vivant() const { return vivantModule_; }

private:
    friend class ReceptionBaseNyx;

    struct Socket;
    void surOuverture();
    void surFermeture(int code, const std::string& raison);
    void surDonnees(std::vector<std::uint8_t> octets);
    void extraireMessages();
    void surveillerMessagePartiel(bool unMessageComplet);
    void arreterDelaiMessagePartiel();
    void rompreFlux();
    void dispatcher(MsgNyx& msg);
    void terminer(bool sansConnexion, int code, const std::string& raison);
    void arreterReveil();
    std::string urlConnexion(int port) const;

    Services services_;
    ProtoMNyx proto_;
    std::string nomJeu_;
    std::string version_;
    std::string adresseServeur_;
    std::vector<int> listePortBase_;
    std::vector<int> listePortAEssayer_;
    std::unique_ptr<Socket> socket_;
    bool connexionReussit_ = false;
    bool connecteAuServeur_ = false;
    bool termine_ = false;
    std::optional<platform::TimerId> idIntervalReveil_;
    std::int32_t nombreJoueurs_ = 0;
    AutorisationJoueurNyx autorisationJoueur_;
    std::uint16_t dernierCode_ = 0;
    std::shared_ptr<bool> vivantModule_ = std::make_shared<bool>(true);
};
