/*
 * Adds launcher presence updates to the scripted console session. The constructor reports the
 * login screen, authentification the loading screen with the player's name, and presence passes on
 * the server's own fields; both overrides also run the base class's handling.
 */
#include "host/HostSession.h"

#include "client/_brlOdyssey/PontHoteQOR.h"

namespace host {

HostSession::HostSession(Services services, platform::HttpClient& http, Scenario scenario,
                         std::function<void(const std::string&)> say)
    : SessionConsoleQOR(std::move(services), http, std::move(scenario), std::move(say)) {
    PontHoteQOR::setRPC("In Login Screen", "Version: " + version(), "Burrowlark Odyssey", "");
}

void HostSession::authentification(const ConnexionReussie& connexion) {
    // Sent before the base handles the login, so an update that handling causes would come after
    // this one.
    PontHoteQOR::setRPC("In Loading Screen", "Version: " + version(), "Burrowlark Odyssey", connexion.nomJoueur);
    SessionConsoleQOR::authentification(connexion);
}

void HostSession::presence(const PresenceNyx& p) {
    SessionConsoleQOR::presence(p);
    PontHoteQOR::setRPC(p.details, p.etat, p.grandTexte, p.petitTexte, p.idGroupe, p.tailleGroupe, p.maxGroupe,
                        p.secretRejoindre);
}

}  // namespace host
