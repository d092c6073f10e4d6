#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ChatNyx;
class ModuleNyx;
struct Communaute;
struct ConnexionReussie;

// The in-game chat as the game sets it up at login: its size, the server's
// message limit, names that open a profile, the game's commands and the
// channels' colours. Static; loop thread only.
class ChatJeuQOR {
public:
    // The last position the server gave the local player, for the "p" command.
    using Position = std::function<std::pair<double, double>()>;

    static std::shared_ptr<ChatNyx> creer(ModuleNyx& module, const ConnexionReussie& connexion,
                                          const Communaute& communaute, Position position);
    // The chat colour of a channel: -1 server notices, 1 staff; others keep the chat's.
    static std::optional<std::string> couleurCanal(int canal);
    // A line from the server, coloured by its channel.
    static void ajouterMessage(ChatNyx& chat, const std::string& message, const std::string& auteur,
                               const Communaute* communaute, int canal);

private:
    static void commandes(ChatNyx& chat, Position position);
};
