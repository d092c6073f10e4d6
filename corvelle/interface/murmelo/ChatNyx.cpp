/*
 * Builds the chat window and carries text both ways. An entered line goes to envoyerLigne(), which
 * applies the delay, records the history, then runs commande() or sends a chat message; whatever
 * leaves for the module passes through envoyer(), which absorbs its ErreurNyx. Text to display
 * comes in by ajouterMessage(), which builds one row per line and drops the oldest. Rows hold no
 * pointer to the window: a click on a name climbs the node tree to find it.
 */
#include "corvelle/interface/murmelo/ChatNyx.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/traduction/TradNyx.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

// Kept in lower case, because commande() compares them with the lowered first word.
constexpr std::array<std::string_view, 6> MOTS_SALON = {"salon", "room", "kamer", "sala", "zimmer", "raum"};
constexpr const char* COULEUR_NOM = "#009D9D";
constexpr const char* COULEUR_NOM_SURVOL = "#F79337";
constexpr const char* COULEUR_TAG = "#928272";
// The overlay draws no text shadows: the same black outline as four chained
// zero-blur drop shadows, once over the whole list rather than per line, which
// would cost four passes for each of the twenty lines every frame.
constexpr const char* CONTOUR_NOIR =
    "drop-shadow(-2px 0 0 black) drop-shadow(0 2px 0 black) drop-shadow(2px 0 0 black) drop-shadow(0 -2px 0 black)";

// The cast matters: tolower() is undefined for negative values, which the bytes of accented UTF-8
// letters would be where char is signed.
std::string minuscules(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Split at each single space: two spaces make an empty word, as typed.
std::vector<std::string> mots(const std::string& texte) {
    std::vector<std::string> out;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find(' ', debut)) != std::string::npos; debut = fin + 1)
        out.push_back(texte.substr(debut, fin - debut));
    // The rest after the last space is pushed even when empty, so the result has at least one word
    // and commande() can take front() and begin() + 1.
    out.push_back(texte.substr(debut));
    return out;
}

// Undoes mots() on a range: empty words come back as the extra spaces they stood for, and an empty
// range gives an empty string.
std::string joindre(std::vector<std::string>::const_iterator debut, std::vector<std::string>::const_iterator fin) {
    std::string out;
    for (auto it = debut; it != fin; ++it) out += (it == debut ? "" : " ") + *it;
    return out;
}

// Lines and their parts take the list's pointer and selection settings.
void heriterSouris(I_Element& e) { e.defCSS("pointer-events", "").defCSS("user-select", ""); }

std::shared_ptr<I_Element> span(const std::string& texte, const char* couleur) {
    auto s = std::make_shared<I_Element>("span");
    heriterSouris(*s);
    s->elementHTML->setText(texte);
    s->defCSS("color", couleur);
    return s;
}

}  // namespace

ChatNyx::ChatNyx(ModuleNyx& module, Longueur largeur, Longueur hauteur, std::string direction)
    : I_Conteneur("colonne"), module(module), direction(std::move(direction)) {
    ajouterCSS("ChatNyx");
    defLargeur(std::move(largeur)).defHauteur(std::move(hauteur));
    defCSS({{"position", "absolute"}, {"left", "0"}, {"bottom", "5px"}});
    justifierEnfants("flex-end");
    espacement(0);
    activerSouris(false);

    conteneurHaut = std::make_shared<I_Conteneur>("ligne");
    conteneurHaut->activerSouris(false);
    conteneurHaut->defHauteurMax("100%").defHauteurMin(0);
    conteneurbas = std::make_shared<I_Conteneur>("ligne");
    conteneurbas->nePasEcraser();
    conteneurCanaux = std::make_shared<I_Conteneur>("colonne");
    conteneurBtnMurmelo = std::make_shared<I_Conteneur>("ligne");

    conteneurMessage = std::make_shared<I_Conteneur>("colonne");
    // A flex item does not shrink below its content by default; the zero minimum lets the list
    // stay within the window and scroll instead of growing.
    conteneurMessage->defHauteurMax("100%").defHauteurMin(0).etirer(1);
    // Right-to-left, as pages lay out a list whose scroll bar belongs on the left.
    conteneurMessage->defCSS(
        {{"overflow-x", "hidden"}, {"overflow-y", "auto"}, {"direction", "rtl"}, {"filter", CONTOUR_NOIR}});

    champEntree = std::make_shared<I_ChampTexte>();
    // The member, not the parameter of the same name, which was moved from in the initializer
    // list.
    champEntree->defDirection(this->direction).defMaxCaractere(TAILLE_MESSAGE_DEFAUT).etirer(2);
    champEntree->defActionEntree([this](const std::string& texte) { envoyerLigne(texte); });
    ecouter(champEntree->champ, EventType::KeyDown, [this](Evenement& e) {
        if (e.key == "ArrowUp") parcourirHistorique(1);
        if (e.key == "ArrowDown") parcourirHistorique(-1);
        // Back to the game without sending; the text waits for the next focus.
        if (e.key == "Escape") I_ChampTexte::retirerFocus(*champEntree->champ);
    });

    appendChild(conteneurHaut).appendChild(conteneurbas);
    replacerElement();
}

// Empties both rows and refills them according to the two flags, so call it again after changing
// one. The members keep the detached parts alive meanwhile, and the order of the calls is the
// order within each row.
void ChatNyx::replacerElement() {
    for (const auto& rangee : {conteneurHaut, conteneurbas}) rangee->vider();
    if (afficherCanaux) conteneurHaut->appendChild(conteneurCanaux);
    conteneurHaut->appendChild(conteneurMessage);
    if (afficherBtnMurmelo) conteneurbas->appendChild(conteneurBtnMurmelo);
    conteneurbas->appendChild(champEntree);
}

// An empty function brings back the module's loop clock.
ChatNyx& ChatNyx::defHorloge(Horloge horloge) {
    horloge_ = std::move(horloge);
    return *this;
}

// The field is cleared before any test, so a refused line is gone from it and is not in the
// history either. An empty line only gives the focus back; a refused one leaves the focus in the
// field.
void ChatNyx::envoyerLigne(const std::string& texte) {
    champEntree->defTexte("");
    if (texte.empty()) {
        I_ChampTexte::retirerFocus(*champEntree->champ);
        return;
    }
    const std::int64_t maintenant = horloge_ ? horloge_() : module.boucle().nowMs();
    // With the last line at 5000 ms, one at 5999 is refused and one at 6000 passes. A refusal does
    // not touch the stored time, so insisting does not lengthen the wait. Moderators skip the
    // delay.
    if (tempsDernierMessageEnvoye && maintenant - *tempsDernierMessageEnvoye < DELAI_ENVOI_MS &&
        !module.autorisationJoueur().estModerateur) {
        ajouterMessage(TradNyx::trad("$chat.doucement"));
        return;
    }
    indexHistorique = 0;
    ajouterHistorique(texte);
    // Set before the line is run or sent: client commands and sends that fail count for the delay
    // too.
    tempsDernierMessageEnvoye = maintenant;
    if (texte.front() == '/')
        commande(texte.substr(1));
    else
        envoyer(ProtoMNyx::messageChat(texte));
    I_ChampTexte::retirerFocus(*champEntree->champ);
}

// Only a repeat of the newest line is skipped; the same text may appear again further back.
void ChatNyx::ajouterHistorique(const std::string& texte) {
    if (!historiqueChat.empty() && historiqueChat.back() == texte) return;
    historiqueChat.push_back(texte);
    if (historiqueChat.size() > limiteHistorique) historiqueChat.erase(historiqueChat.begin());
}

void ChatNyx::parcourirHistorique(int pas) {
    indexHistorique += pas;
    // Signed, since the result can be negative. With 3 lines, the first step up gives position 2,
    // the newest, and the third gives 0. A fourth gives -1 and the index returns to 3. Stepping
    // down from index 1 gives position 3, past the end, which empties the field; so does stepping
    // down when not browsing.
    const auto position = static_cast<std::ptrdiff_t>(historiqueChat.size()) - indexHistorique;
    if (position >= static_cast<std::ptrdiff_t>(historiqueChat.size())) {
        indexHistorique = 0;
        champEntree->defTexte("");
    } else if (position < 0) {
        --indexHistorique;  // stays on the oldest line
    } else {
        champEntree->defTexte(historiqueChat[std::size_t(position)]);
    }
}

// Room words are tested first, so a command registered under one of them is not reached. "Room Big
// Hall" becomes the word "room" and the name "Big Hall", its case kept. A word that is neither a
// room word nor registered goes to the server with the whole text as typed.
void ChatNyx::commande(const std::string& texte) {
    const std::vector<std::string> liste = mots(texte);
    const std::string mot = minuscules(liste.front());
    if (std::find(MOTS_SALON.begin(), MOTS_SALON.end(), mot) != MOTS_SALON.end()) {
        const std::string nom = joindre(liste.begin() + 1, liste.end());
        // A room word alone sends nothing.
        if (!nom.empty()) envoyer(ProtoMNyx::changementSalon(nom, false));
        return;
    }
    // A lone "/" ends here: mots() turned it into one empty word.
    if (texte.empty()) return;
    if (auto it = indexCommande.find(mot); it != indexCommande.end()) {
        // A copy: the command may register or replace commands.
        const FonctionCommande fonction = it->second;
        fonction(std::vector<std::string>(liste.begin() + 1, liste.end()));
        return;
    }
    envoyer(ProtoMNyx::commande(texte));
}

// The connection may have closed under the player: the line is lost, the window stays.
void ChatNyx::envoyer(const MsgNyx& msg) {
    try {
        module.envoyer(msg);
    } catch (const ErreurNyx& e) {
        spdlog::warn("[chat] {}", e.what());
    }
}

std::shared_ptr<I_Texte> ChatNyx::ajouterMessage(const std::string& message, const std::string& auteur,
                                                 const Communaute*) {
    auto ligne = std::make_shared<I_Element>("p");
    heriterSouris(*ligne);
    // Without the zero shrink, a full list would squeeze its rows instead of overflowing and
    // scrolling.
    ligne->defCSS({{"display", "flex"}, {"flex-direction", "row"}, {"align-items", "baseline"},
                   {"flex-shrink", "0"}, {"white-space", "pre-line"}, {"direction", direction}});
    if (!auteur.empty()) ligne->appendChild(groupeNom(auteur));
    auto texte = std::make_shared<I_Texte>();
    heriterSouris(*texte);
    texte->defTexte(message);
    // The zero minimum width and the break anywhere let a long unbroken word wrap inside the row.
    texte->defCSS({{"margin-left", "0.3em"}, {"min-width", "0"}, {"overflow-wrap", "anywhere"}});
    ligne->appendChild(texte);
    conteneurMessage->appendChild(ligne);
    Node& liste = *conteneurMessage->elementHTML;
    while (liste.children().size() > LIGNES_MAX) liste.removeChild(liste.children().front().get());
    // Comes after the append and the trimming, which both change the height of the list.
    conteneurMessage->defilementBas();
    return texte;
}

// Splits at the first '#': "Ana#12" shows as "[", "Ana", a smaller "#12" and "]". Without a '#',
// substr() takes the whole name and no tag is added.
std::shared_ptr<I_Element> ChatNyx::groupeNom(const std::string& auteur) const {
    const auto diese = auteur.find('#');
    auto groupe = std::make_shared<I_Element>("span");
    heriterSouris(*groupe);
    // Bottoms aligned: the overlay has no baselines, and the smaller tag would ride high.
    groupe->defCSS({{"display", "flex"}, {"flex-direction", "row"}, {"align-items", "flex-end"},
                    {"cursor", "pointer"}, {"white-space", "pre"}, {"flex-shrink", "0"}});
    auto nom = span(auteur.substr(0, diese), COULEUR_NOM);
    groupe->appendChild(span("[", COULEUR_NOM)).appendChild(nom);
    if (diese != std::string::npos) {
        auto tag = span("#" + auteur.substr(diese + 1), COULEUR_TAG);
        tag->defCSS("font-size", "60%");
        groupe->appendChild(tag);
    }
    groupe->appendChild(span("]", COULEUR_NOM));

    // The listeners sit on the group's node and hold the name's node weakly, so they do not keep
    // it alive.
    std::weak_ptr<Node> noeudNom = nom->elementHTML;
    auto colorer = [noeudNom](const char* couleur) {
        if (auto n = noeudNom.lock()) n->setStyle("color", couleur);
    };
    groupe->elementHTML->addEventListener(EventType::PointerEnter, [colorer](Evenement&) { colorer(COULEUR_NOM_SURVOL); });
    groupe->elementHTML->addEventListener(EventType::PointerLeave, [colorer](Evenement&) { colorer(COULEUR_NOM); });
    // Captures a copy of the full author, tag included, and not the window.
    groupe->elementHTML->addEventListener(EventType::Click, [auteur](Evenement& e) {
        if (e.currentTarget) cliqueNom(*e.currentTarget, auteur);
    });
    return groupe;
}

// Found through the page: a line may outlive the window that wrote it.
void ChatNyx::cliqueNom(Node& groupe, const std::string& auteur) {
    // Stops at the nearest chat window above, even if it has no callback; a row detached from any
    // window does nothing.
    for (Node* n = groupe.parent(); n; n = n->parent()) {
        auto* chat = dynamic_cast<ChatNyx*>(I_Element::depuis(*n));
        if (!chat) continue;
        if (chat->fonctionCliqueNom) chat->fonctionCliqueNom(auteur);
        return;
    }
}

ChatNyx& ChatNyx::ajouterCommande(const std::string& commande, FonctionCommande fonction) {
    // Lowered to match the lookup in commande(); registering the same word again replaces its
    // function.
    indexCommande[minuscules(commande)] = std::move(fonction);
    return *this;
}

ChatNyx& ChatNyx::defCliqueNom(FonctionNom fonction) {
    fonctionCliqueNom = std::move(fonction);
    return *this;
}

ChatNyx& ChatNyx::defTailleMessageMax(int taille) {
    champEntree->defMaxCaractere(taille);
    return *this;
}

// Set on the list alone: rows and their parts clear their own values in heriterSouris(), so lines
// already shown follow as well.
ChatNyx& ChatNyx::activerSelectionTexte(bool oui) {
    conteneurMessage->defCSS("user-select", oui ? "text" : "none");
    return *this;
}

ChatNyx& ChatNyx::activerCliqueTexte(bool oui) {
    conteneurMessage->defCSS("pointer-events", oui ? "auto" : "none");
    return *this;
}

ChatNyx& ChatNyx::focusChat() {
    champEntree->focus();
    return *this;
}
