/*
 * Stands in for the launcher between the server connection and the login page. Each answer the
 * connection delivers arrives here as a virtual call, is noted in a public field where a test
 * needs it, and is passed to the page's static functions. Tests wait on those fields while the
 * event loop runs, so a field that is set means the answer has come.
 */
#pragma once
#include <optional>
#include <string>

#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/traduction/TradNyx.h"

// A connection that hands the server's login answers to the login page as
// the launcher does, and records the outcome.
class LanceurTest : public ModuleNyx {
public:
    LanceurTest(platform::EventLoop& boucle, const std::string& adresse)
        : ModuleNyx({.boucle = boucle, .langueSysteme = "en-GB"}, "brl-odyssey", "1.2.1", adresse, 0) {}

    std::string fichierTraduction() const override { return "brlqor"; }
    // The file is loaded first, then the language is selected, and the continuation runs last.
    // Calling it sooner would let the caller go on with texts of the former language.
    void selectionLangue(const std::string& langue, const std::string&, std::function<void()> suite) override {
        TradNyx::chargerFichierLangue(langue, fichierTraduction(), [langue, suite = std::move(suite)] {
            TradNyx::selectionnerLangue(langue);
            suite();
        });
    }
    void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string&,
                          std::int32_t joueurs) override {
        // A non-empty value is the signal the fixture waits for before it shows the page.
        langue_ = langue;
        InterfaceLoginQOR::majDrapeauSelectionLangue(drapeau);
        InterfaceLoginQOR::majNbJoueur(joueurs);
    }
    void afficherInterfaceCreationCompte(const ImageCaptcha& c) override {
        ++captchas;
        InterfaceLoginQOR::afficherConteneurCreationCompte(c);
    }
    void afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste, const std::string& langue,
                                          const std::string& pays) override {
        InterfaceLoginQOR::afficherConteneurSelectionLangue(liste, langue, pays);
    }
    void actualiserDrapeauSelectionLangue(const std::string& drapeau) override {
        InterfaceLoginQOR::majDrapeauSelectionLangue(drapeau);
    }
    void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) override {
        // Noted before the page reacts, so the code is kept whatever the page does with it.
        erreur = code;
        InterfaceLoginQOR::echecAuthentification(code, suggestion, cookie);
    }
    void authentification(const ConnexionReussie& c) override {
        reussite = c;
        // The name is saved before hiding, because hiding the page empties its fields.
        InterfaceLoginQOR::enregistrerLoginUtilise();
        InterfaceLoginQOR::afficher(false);
    }

    std::string langue_;
    // Being optional, it tells an answer with code 0 from no answer at all.
    std::optional<int> erreur;
    std::optional<ConnexionReussie> reussite;
    int captchas = 0;
};
