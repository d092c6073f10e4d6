/*
 * Plays a scripted session against the game server and reports each step as a line of text.
 * Control runs from the handshake to the language choice, the translation file, the start data,
 * the login and one chat line. The session counts as successful when that line comes back, and
 * then disconnects. A refused login also disconnects, without success.
 */
#include "SessionConsoleQOR.h"

#include "ConfigQOR.h"
#include "corvelle/auth/InfoJoueurPrincipal.h"
#include "corvelle/auth/OutilsAuthentification.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/net/HttpClient.h"

SessionConsoleQOR::SessionConsoleQOR(Services services, platform::HttpClient& http, Scenario scenario,
                                     std::function<void(const std::string&)> ecrire)
    : ModuleNyx(std::move(services), "brl-odyssey", ConfigQOR::VERSION, ConfigQOR::SERVEUR_JEU, ConfigQOR::PORT_JEU),
      http_(http),
      scenario_(std::move(scenario)),
      ecrire_(std::move(ecrire)) {}

void SessionConsoleQOR::connexionSocket() {
    ModuleNyx::connexionSocket();
    ecrire_("handshake sent (28, 1): client language " + InfoJoueurPrincipal::langueClient + ", version " + version());
}

void SessionConsoleQOR::selectionLangue(const std::string& langue, const std::string& drapeau,
                                        std::function<void()> suite) {
    ecrire_("welcome (26, 3): " + std::to_string(nombreJoueurs()) + " players online, default language " +
            InfoJoueurPrincipal::langueDefaut + "; language sent (0xB001)");
    ecrire_("language fixed by the server (0xB005): " + langue + ", flag " + drapeau);
    // The rest waits for the translation file. suite runs before the start data is requested, and
    // the login follows that request, so the order is suite, data, login. langue is captured by
    // copy because the reference may not last until the callback.
    TradNyx::chargerFichierLangue(langue, fichierTraduction(), [this, langue, suite = std::move(suite)] {
        ecrire_("translation file \"" + fichierTraduction() + "\" (" + langue + ") loaded");
        suite();
        chargerDonnees();
    });
}

void SessionConsoleQOR::connexionServeur(const std::string& langue, const std::string& drapeau,
                                         const std::string& pays, std::int32_t nombreJoueurs) {
    ecrire_("connected: language " + TradNyx::recupLangueEnCours() + ", country " + pays + ", " +
            std::to_string(nombreJoueurs) + " players online");
}

void SessionConsoleQOR::chargerDonnees() {
    http_.get(ConfigQOR::RESSOURCE + "data.bin?v" + ConfigQOR::VERSION, [this](platform::HttpResponse reponse) {
        if (reponse.ok()) {
            // The size is reported before the body is moved away on the next line.
            ecrire_("start data loaded: " + std::to_string(reponse.body.size()) + " bytes dispatched");
            receptionDonnees(std::move(reponse.body));
        } else {
            ecrire_("start data unavailable: " + (reponse.error.empty() ? "HTTP " + std::to_string(reponse.status)
                                                                         : reponse.error));
        }
        // Reached on success and on failure alike: missing start data is reported but does not
        // stop the login.
        seConnecter();
    });
}

void SessionConsoleQOR::seConnecter() {
    // The connection may have dropped while the data was loading; then no login is sent.
    if (!estConnecte()) return;
    envoyer(ProtoMNyx::connexionJoueur(scenario_.nom, scenario_.motDePasse));
    ecrire_("login sent (26, 8) as " + scenario_.nom + (scenario_.motDePasse.empty() ? " (guest)" : ""));
}

void SessionConsoleQOR::authentification(const ConnexionReussie& c) {
    // Kept from the server's answer, not from the scenario, so that messageChat compares authors
    // with the name actually granted.
    nomJoueur_ = c.nomJoueur;
    std::string droits;
    for (auto d : c.droits.listeDroits) {
        // Puts the comma before each item but the first: rights 3 and 5 give "3,5", and an empty
        // list leaves the text empty, which drops the rights part of the line below.
        if (!droits.empty()) droits += ',';
        droits += std::to_string(d);
    }
    ecrire_("logged in (26, 2) as " + c.nomJoueur + ", id " + std::to_string(c.idJoueur) +
            (c.invite ? ", guest" : "") + (droits.empty() ? "" : ", rights " + droits));
    envoyer(ProtoMNyx::messageChat(scenario_.ligneChat));
    ecrire_("chat sent (6, 6): " + scenario_.ligneChat);
}

void SessionConsoleQOR::echecAuthentification(std::uint8_t code, const std::string&, const std::string&) {
    ecrire_("login refused (26, 12), code " + std::to_string(code) + ": " +
            OutilsAuthentification::convertirErreurEnMessage(code));
    deconnexion();
}

void SessionConsoleQOR::messageChat(const std::string& message, const std::string& auteur, const Communaute*,
                                    int canal) {
    ecrire_("chat [" + std::to_string(canal) + "] " + auteur + ": " + message);
    // Channel, author and text must all match, so another player's identical line or a changed
    // echo does not end the session.
    if (canal == 0 && auteur == nomJoueur_ && message == scenario_.ligneChat) {
        // Set before disconnecting, so the result is already in place when deconnexionSocket marks
        // the session finished.
        reussi_ = true;
        ecrire_("own chat line came back; leaving");
        deconnexion();
    }
}

void SessionConsoleQOR::presence(const PresenceNyx& p) {
    ecrire_("presence (66, 99): " + p.details + " / " + p.etat);
}

void SessionConsoleQOR::deconnexionSocket(bool sansConnexion, int code, const std::string& raison) {
    // The code and reason are shown only if a connection had existed; code 1000 without a reason
    // gives "disconnected (1000)".
    ecrire_(sansConnexion ? std::string("no connection could be made to the game server")
                          : "disconnected (" + std::to_string(code) + (raison.empty() ? "" : ", " + raison) + ")");
    // Set for every ending, good or bad; reussi_ alone tells whether the chat line came back.
    termine_ = true;
}
