/*
 * Provides a client for integration tests that overrides the callbacks of ModuleNyx and keeps what
 * they deliver in public fields for a test to read. Once the language is loaded, connexionServeur
 * sends the login if a name was given, and the outcome lands in `reussite` or `erreur`. Several
 * fields start empty, at -1 or at false, so a test can tell a callback that has not come yet from
 * one that has.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/reseau/TypesBaseNyx.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"

// One received chat message; the community passed along with it is not kept.
struct Ligne {
    std::string message, auteur;
    int canal;
};

// A client connection that logs in once the language is settled (when given a
// name), and records what the server makes it do.
class ClientJeu : public ModuleNyx {
public:
    // An empty `nom` gives a client that connects but does not log in by itself, which leaves the
    // next message to the test.
    ClientJeu(platform::EventLoop& boucle, const std::string& adresse, std::string nom, std::string motDePasse,
              std::string langueSysteme = "")
        : ModuleNyx({.boucle = boucle, .langueSysteme = std::move(langueSysteme)}, "brl-odyssey", "1.2.1", adresse, 0),
          nom_(std::move(nom)),
          motDePasse_(std::move(motDePasse)) {}

    std::string fichierTraduction() const override { return "brlqor"; }
    void selectionLangue(const std::string& langue, const std::string&, std::function<void()> suite) override {
        // `suite` is handed to the loader instead of being called here, so the step that follows
        // is left for the loader to start.
        TradNyx::chargerFichierLangue(langue, fichierTraduction(), std::move(suite));
    }
    void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string&,
                          std::int32_t joueurs) override {
        langue_ = langue;
        drapeau_ = drapeau;
        nbJoueurs = joueurs;
        // The language, flag and player count are stored first, so they are in place before any
        // reply to the login.
        if (!nom_.empty()) envoyer(ProtoMNyx::connexionJoueur(nom_, motDePasse_));
    }
    void authentification(const ConnexionReussie& c) override { reussite = c; }
    // Only the code is kept, widened to int so that it compares and prints as a number.
    void echecAuthentification(std::uint8_t code, const std::string&, const std::string&) override { erreur = code; }
    void afficherInterfaceCreationCompte(const ImageCaptcha& c) override { captcha = c; }
    void afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste, const std::string& langue,
                                          const std::string& pays) override {
        langues = liste;
        langueActive = langue;
        paysActif = pays;
    }
    // Replaces the flag stored by connexionServeur, so `drapeau_` holds the latest one.
    void actualiserDrapeauSelectionLangue(const std::string& drapeau) override { drapeau_ = drapeau; }
    void messageChat(const std::string& m, const std::string& a, const Communaute*, int canal) override {
        lignes.push_back({m, a, canal});
    }
    void changementSalon(const std::string& nom, bool officiel) override {
        salon = nom;
        salonOfficiel = officiel;
    }
    void presence(const PresenceNyx& p) override { presenceRecue = p; }
    // Statistics and curve points add up in order of arrival, whereas presence and room keep only
    // the latest value.
    void statistiqueServeur(const StatistiqueServeur& s) override { statistiques.push_back(s); }
    void pointCourbeStatistique(const std::string& nom, std::int32_t, std::int32_t valeur) override {
        courbes.push_back({nom, valeur});
    }
    // `fin` is the field to wait for: the other three mean something only once it is true, since
    // false, 0 and empty text are also their starting values.
    void deconnexionSocket(bool sans, int code, const std::string& raison) override {
        fin = true;
        sansConnexion = sans;
        codeFermeture = code;
        raisonFermeture = raison;
    }

    // The last line whose text holds `morceau`, if any.
    const Ligne* ligne(const std::string& morceau) const {
        // Searches from the end so that the newest match wins. The pointer leads into `lignes` and
        // may dangle once messageChat adds a line, so use it or copy the line before the event
        // loop runs again.
        for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
            if (it->message.find(morceau) != std::string::npos) return &*it;
        return nullptr;
    }

    std::string langue_, drapeau_;
    // -1 means no count has arrived, which differs from a server with 0 players.
    std::int32_t nbJoueurs = -1;
    std::optional<ConnexionReussie> reussite;
    std::optional<int> erreur;
    std::optional<ImageCaptcha> captcha;
    std::vector<LangueProposee> langues;
    std::string langueActive, paysActif;
    std::optional<PresenceNyx> presenceRecue;
    std::vector<Ligne> lignes;
    std::string salon;
    bool salonOfficiel = false;
    std::vector<StatistiqueServeur> statistiques;
    std::vector<std::pair<std::string, std::int32_t>> courbes;
    bool fin = false, sansConnexion = false;
    int codeFermeture = 0;
    std::string raisonFermeture;

private:
    std::string nom_, motDePasse_;
};
