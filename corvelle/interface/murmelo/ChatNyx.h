#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Texte.h"

class ModuleNyx;
class MsgNyx;
struct Communaute;

// The chat window: the last lines over a one-line input, at the bottom left
// of its parent. Sends what the player types as a chat line, a room change or
// a command through the module, runs the client commands the game registers,
// throttles players to one line a second, and keeps the sent lines for the
// arrow keys. Received texts are always shown as plain text.
// Loop thread only; the module must outlive the window.
class ChatNyx : public I_Conteneur {
public:
    using FonctionCommande = std::function<void(const std::vector<std::string>& mots)>;
    using FonctionNom = std::function<void(const std::string& auteur)>;
    using Horloge = std::function<std::int64_t()>;

    static constexpr std::int64_t DELAI_ENVOI_MS = 1000;
    static constexpr std::size_t LIGNES_MAX = 20;
    static constexpr int TAILLE_MESSAGE_DEFAUT = 250;

    // direction: "ltr" or "rtl", for the input and every line.
    ChatNyx(ModuleNyx& module, Longueur largeur, Longueur hauteur, std::string direction = "rtl");

    ModuleNyx& module;
    const std::string direction;
    // When the last line actually went out; none before the first.
    std::optional<std::int64_t> tempsDernierMessageEnvoye;
    std::map<std::string, FonctionCommande> indexCommande;  // lower-case word
    std::vector<std::string> historiqueChat;                // oldest first
    std::size_t limiteHistorique = 40;
    int indexHistorique = 0;  // steps back into the history; 0: not browsing
    bool afficherCanaux = true;
    bool afficherBtnMurmelo = true;
    FonctionNom fonctionCliqueNom;

    std::shared_ptr<I_Conteneur> conteneurHaut, conteneurbas;
    std::shared_ptr<I_Conteneur> conteneurCanaux, conteneurBtnMurmelo;
    std::shared_ptr<I_Conteneur> conteneurMessage;
    std::shared_ptr<I_ChampTexte> champEntree;

    // Appends a line; the returned span holds its text, for the caller to colour.
    // The community is not shown.
    std::shared_ptr<I_Texte> ajouterMessage(const std::string& message, const std::string& auteur = "",
                                            const Communaute* communaute = nullptr);
    ChatNyx& ajouterCommande(const std::string& commande, FonctionCommande fonction);
    ChatNyx& defCliqueNom(FonctionNom fonction);
    ChatNyx& defTailleMessageMax(int taille);
    ChatNyx& activerSelectionTexte(bool oui);
    // Off: the list lets the pointer through to the game (names not clickable).
    ChatNyx& activerCliqueTexte(bool oui);
    ChatNyx& focusChat();
    // Runs a command line given without its "/".
    void commande(const std::string& texte);
    void replacerElement();
    // Where the throttle reads the time (ms); the module's loop clock by default.
    ChatNyx& defHorloge(Horloge horloge);

private:
    void envoyerLigne(const std::string& texte);
    void ajouterHistorique(const std::string& texte);
    void parcourirHistorique(int pas);
    void envoyer(const MsgNyx& msg);
    std::shared_ptr<I_Element> groupeNom(const std::string& auteur) const;
    static void cliqueNom(platform::ui::Node& groupe, const std::string& auteur);

    Horloge horloge_;
};
