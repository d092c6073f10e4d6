/*
 * Passes what the server sends to the part of the client that shows or plays it: login screen,
 * chat, statistics panel, host presence or sound engine. Each callback forwards its values
 * straight away and keeps nothing, apart from the player count. Chat lines need the chat to exist
 * and statistics need their panel open; otherwise they are dropped, not queued.
 */
#include "client/_brlOdyssey/ConnexionJeuQOR.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ChatJeuQOR.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "corvelle/divers/Chips.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/son/MoteurSon.h"

void ConnexionJeuQOR::connexionServeur(const std::string&, const std::string&, const std::string&,
                                       std::int32_t nombreJoueurs) {
    // Kept as well as shown, so the count can still be read from the connection later.
    nbJoueur = nombreJoueurs;
    InterfaceLoginQOR::majNbJoueur(nombreJoueurs);
}

void ConnexionJeuQOR::afficherInterfaceCreationCompte(const ImageCaptcha& captcha) {
    InterfaceLoginQOR::afficherConteneurCreationCompte(captcha);
}

void ConnexionJeuQOR::afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste,
                                                       const std::string& langueActive, const std::string& paysActif) {
    InterfaceLoginQOR::afficherConteneurSelectionLangue(liste, langueActive, paysActif);
}

void ConnexionJeuQOR::actualiserDrapeauSelectionLangue(const std::string& drapeau) {
    InterfaceLoginQOR::majDrapeauSelectionLangue(drapeau);
}

void ConnexionJeuQOR::echecAuthentification(std::uint8_t code, const std::string& suggestion,
                                            const std::string& cookie) {
    // Only the code is logged; the suggestion and the cookie go to the login screen alone.
    spdlog::info("[jeu] login refused, code {}", code);
    InterfaceLoginQOR::echecAuthentification(code, suggestion, cookie);
}

void ConnexionJeuQOR::messageChat(const std::string& message, const std::string& auteur, const Communaute* c,
                                  int canal) {
    // The chat is null until login, so a line that comes earlier is ignored.
    if (chat) ChatJeuQOR::ajouterMessage(*chat, message, auteur, c, canal);
}

void ConnexionJeuQOR::presence(const PresenceNyx& p) {
    PontHoteQOR::setRPC(p.details, p.etat, p.grandTexte, p.petitTexte, p.idGroupe, p.tailleGroupe, p.maxGroupe,
                        p.secretRejoindre);
}

// The server's figures: name, place, colour, duration and the place's duration.
void ConnexionJeuQOR::statistiqueServeur(const StatistiqueServeur& s) {
    // Figures that arrive while the panel is closed are lost, so it fills only from those received
    // after opening. The cast keeps the colour's bits: -65536 becomes 0xFFFF0000.
    if (Chips::estAffiche) Chips::valeurServeur(s.nom, s.libelle, std::uint32_t(s.valeur1), s.valeur2, s.valeur3);
}

void ConnexionJeuQOR::pointCourbeStatistique(const std::string& nom, std::int32_t couleur, std::int32_t valeur) {
    if (Chips::estAffiche) Chips::valeurCourbe(nom, std::uint32_t(couleur), valeur);
}

void ConnexionJeuQOR::couperSon() {
    // Muting covers what would play later, and the next call cuts what is playing now. The chat's
    // "son" command toggles this same mute.
    MoteurSon::sourdine(true);
    MoteurSon::couperTousLesSons();
}

void ConnexionJeuQOR::jouerEffet(const std::string& nom, double volume) { MoteurSon::jouerEffet(nom, volume); }
