#pragma once
#include "client/_brlOdyssey/SessionConsoleQOR.h"

namespace host {

// The scripted session run in the window until the game screens arrive, with the
// launcher's presence updates: the login screen at start, the loading screen at
// login, and whatever the server's presence message carries.
class HostSession final : public SessionConsoleQOR {
public:
    HostSession(Services services, platform::HttpClient& http, Scenario scenario,
                std::function<void(const std::string&)> say);

    void authentification(const ConnexionReussie& connexion) override;
    void presence(const PresenceNyx& presence) override;
};

}  // namespace host
