/*
 * Plays a scripted Scenario through the ModuleNyx callbacks, so that a session can be followed as
 * lines of text. The overrides stand for the stages of the connection, and the private methods for
 * the work between them. The outcome is left in two flags, which the owner reads through termine()
 * and reussi().
 */
#pragma once
#include <functional>
#include <string>

#include "corvelle/reseau/ModuleNyx.h"

namespace platform {
class HttpClient;
}

// The connection sequence without a window: handshake, welcome, language,
// translation file, start data, login, one chat line, then leave. Each step is
// reported through ecrire as it happens.
class SessionConsoleQOR : public ModuleNyx {
public:
    struct Scenario {
        std::string nom;
        std::string motDePasse;  // empty: guest login
        std::string ligneChat;
    };

    SessionConsoleQOR(Services services, platform::HttpClient& http, Scenario scenario,
                      std::function<void(const std::string&)> ecrire);

    // Both flags start false, so a false reussi() tells nothing until termine() is true: the
    // session may still be under way.
    bool termine() const { return termine_; }
    bool reussi() const { return reussi_; }

    std::string fichierTraduction() const override { return "brlqor"; }
    void connexionSocket() override;
    void selectionLangue(const std::string& langue, const std::string& drapeau, std::function<void()> suite) override;
    void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string& pays,
                          std::int32_t nombreJoueurs) override;
    void authentification(const ConnexionReussie& connexion) override;
    void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) override;
    void messageChat(const std::string& message, const std::string& auteur, const Communaute* communaute,
                     int canal) override;
    void presence(const PresenceNyx& presence) override;
    void deconnexionSocket(bool sansConnexion, int code, const std::string& raison) override;

private:
    void chargerDonnees();
    void seConnecter();

    // Held by reference, so the client must outlive the session; the scenario and the ecrire
    // callback are members of its own.
    platform::HttpClient& http_;
    Scenario scenario_;
    std::function<void(const std::string&)> ecrire_;
    std::string nomJoueur_;
    bool termine_ = false;
    bool reussi_ = false;
};
