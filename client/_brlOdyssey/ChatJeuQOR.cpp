/*
 * Builds the in-game chat and adds the server's lines to it. creer makes the widget from the login
 * answer, then passes it to commandes, whose handlers run later, when the player types a command.
 * ajouterMessage takes each incoming line and asks couleurCanal whether its channel has a colour
 * of its own. Nothing is stored here: what the handlers need is captured in them.
 */
#include "client/_brlOdyssey/ChatJeuQOR.h"

#include <vector>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/traduction/Communaute.h"

namespace {

// The space goes in only once texte holds something, so "a", "b" gives "a b" and an empty list
// gives an empty string.
std::string joindre(const std::vector<std::string>& mots) {
    std::string texte;
    for (const auto& mot : mots) {
        if (!texte.empty()) texte += ' ';
        texte += mot;
    }
    return texte;
}

}  // namespace

std::shared_ptr<ChatNyx> ChatJeuQOR::creer(ModuleNyx& module, const ConnexionReussie& c, const Communaute& communaute,
                                           Position position) {
    auto chat = std::make_shared<ChatNyx>(module, Longueur("400px"), Longueur("300px"), communaute.directionLangue);
    chat->activerSelectionTexte(false);
    chat->defTailleMessageMax(c.longueurMaxMessage);
    // The chat owns its callbacks: a plain pointer to it never outlives it.
    chat->defCliqueNom([ch = chat.get()](const std::string& nom) { ch->commande("profil " + nom); });
    commandes(*chat, std::move(position));
    return chat;
}

void ChatJeuQOR::commandes(ChatNyx& chat, Position position) {
    chat.ajouterCommande("mss", [](const std::vector<std::string>& mots) {
        AccesJeuQOR::envoyer(ProtoMNyx::messageChatStaff(1, joindre(mots)));
    });
    chat.ajouterCommande("son", [](const std::vector<std::string>&) {
        MoteurSon::sourdine(!MoteurSon::estEnSourdine());
    });
    chat.ajouterCommande("a", [](const std::vector<std::string>&) {});
    // No local player mobile yet: the position is the last one the server gave, 0, 0 before any.
    chat.ajouterCommande("p", [ch = &chat, position = std::move(position)](const std::vector<std::string>&) {
        // Asked when the command runs, not at login, so the answer is current; position must hold
        // a function, since calling an empty one throws. The casts below cut towards zero: 12.9
        // shows as 12, -3.7 as -3.
        const auto [x, y] = position();
        ch->ajouterMessage("Position : " + std::to_string(std::int64_t(x)) + ", " + std::to_string(std::int64_t(y)),
                           "-");
    });
}

std::optional<std::string> ChatJeuQOR::couleurCanal(int canal) {
    if (canal == -1) return "#606060";
    if (canal == 1) return "#ED67EA";
    return std::nullopt;
}

// Chat bubbles over the author's mobile join once the world has mobiles.
void ChatJeuQOR::ajouterMessage(ChatNyx& chat, const std::string& message, const std::string& auteur,
                                const Communaute* communaute, int canal) {
    auto ligne = chat.ajouterMessage(message, auteur, communaute);
    // The line is added first and coloured after; a channel without a colour, or a null line,
    // skips this.
    if (const auto couleur = couleurCanal(canal); couleur && ligne) ligne->defCouleur(*couleur);
}
