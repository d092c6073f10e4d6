/*
 * Drives the login page as a player would, by clicks, text and keys, and checks what it shows,
 * stores and sends. Most tests connect to a local server and wait for its answer, which the test
 * launcher records and passes on to the page. Others call the page's failure entry point directly,
 * which leaves the launcher's record empty, so that record still tells whether the server
 * answered. The page is a static instance that survives hiding until the event loop runs, and
 * references to it stay usable for that long.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "LoginFixture.h"
#include "client/interfaces/login/BoutonSonQOR.h"
#include "client/interfaces/login/FenetreChoixPseudoQOR.h"
#include "client/interfaces/login/FenetreCreationCompteQOR.h"
#include "client/interfaces/login/FenetreErreurQOR.h"
#include "client/interfaces/login/FenetreLanguesQOR.h"
#include "client/interfaces/login/FenetreLoginQOR.h"
#include "client/interfaces/login/PanneauMagasinQOR.h"
#include "corvelle/auth/ErreurAuthentification.h"
#include "corvelle/auth/OutilsAuthentification.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/ui/ImageStore.h"

namespace {

// Looks at the element's own display style and not at its ancestors'. An element with no display
// style counts as shown, provided it is in the page.
bool montre(const I_Element& e) {
    const std::string* d = e.elementHTML->style("display");
    return e.estDansPage() && (!d || *d != "none");
}

// Every value of every row of the SQLite file, as text.
std::vector<std::string> contenuFichier(const std::filesystem::path& chemin) {
    std::vector<std::string> valeurs;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return valeurs;
    sqlite3_stmt* tables = nullptr;
    // The names are read in full and this statement is finalized before any table is opened for
    // its rows.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
    std::vector<std::string> noms;
    while (sqlite3_step(tables) == SQLITE_ROW) noms.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
    sqlite3_finalize(tables);
    for (const auto& nom : noms) {
        sqlite3_stmt* lignes = nullptr;
        // A table name cannot be bound as a parameter, so it goes into the text as a quoted
        // identifier.
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + nom + "\"").c_str(), -1, &lignes, nullptr);
        // SQLite turns numbers into text here and gives null for an SQL NULL, which is skipped.
        // Its text pointers do not outlive the next step, hence the copies.
        while (sqlite3_step(lignes) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(lignes); ++c)
                if (const unsigned char* t = sqlite3_column_text(lignes, c)) valeurs.emplace_back(reinterpret_cast<const char*>(t));
        sqlite3_finalize(lignes);
    }
    sqlite3_close(db);
    return valeurs;
}

class InterfaceLoginTest : public LoginFixture {};

TEST_F(InterfaceLoginTest, FirstDisplayFocusesThePasswordWhenTheNameIsRemembered) {
    const struct {
        const char* nomMemorise;
        bool motDePasseFocalise;
    } cas[] = {{"Ana", true}, {"", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nomMemorise);
        InterfaceLoginQOR::afficher(false);
        // Hiding alone may leave the instance alive until the loop runs. Dropping it by hand makes
        // the next display a first one, which reads the remembered name again.
        InterfaceLoginQOR::instance.reset();
        stockage->set("username", c.nomMemorise);
        InterfaceLoginQOR::afficher(true);
        image();
        const auto& l = *InterfaceLoginQOR::instance->login;
        EXPECT_EQ(l.champPseudo->recupTexte(), c.nomMemorise);
        // With "Ana" remembered the password is what remains to be typed; with an empty name the
        // player has to start with the name.
        EXPECT_EQ(page->evenements().focused(), (c.motDePasseFocalise ? l.champMotDePasse : l.champPseudo)->champ.get());
        // Shown again, the focus is left where the player put it.
        page->evenements().blur();
        InterfaceLoginQOR::afficher(false);
        InterfaceLoginQOR::afficher(true);
        EXPECT_EQ(page->evenements().focused(), nullptr);
    }
}

TEST_F(InterfaceLoginTest, ClosingEmptiesTheFieldsAndTakesThePageAndTheSoundSwitchAway) {
    auto& login = afficher();
    taper(*login.login->champPseudo, "Ana");
    taper(*login.login->champMotDePasse, "secret");
    EXPECT_TRUE(InterfaceLoginQOR::estAffiche());
    EXPECT_TRUE(login.son->element()->estDansPage());
    // The loop does not run between here and the end of the test, so the reference to the page
    // remains valid while its fields are read.
    InterfaceLoginQOR::afficher(false);
    EXPECT_FALSE(InterfaceLoginQOR::estAffiche());
    EXPECT_FALSE(login.son->element()->estDansPage());
    for (const auto& champ : login.listeChampsTexte) EXPECT_EQ(champ->recupTexte(), "");
}

TEST_F(InterfaceLoginTest, OnceClosedThePageLetsGoOfItsFieldsBeforeTheToolkitPageGoes) {
    afficher();
    patienter(100);  // the joke's timers are running
    // Shown again within the same turn, it stays.
    InterfaceLoginQOR::afficher(false);
    // Closing destroys the page on a later turn of the loop, and showing it again before that turn
    // must call the destruction off.
    InterfaceLoginQOR::afficher(true);
    patienter(50);
    EXPECT_TRUE(InterfaceLoginQOR::estAffiche());

    InterfaceLoginQOR::afficher(false);
    patienter(50);
    EXPECT_FALSE(InterfaceLoginQOR::instance);
    // TearDown then closes and resets the login page with no toolkit page left, which must work as
    // well.
    page.reset();  // the fields were registered with its controls: nothing may touch them now
}

TEST_F(InterfaceLoginTest, WrongPasswordShowsTheServersTextAndEnablesThePageAgain) {
    auto& login = afficher();
    const auto& l = *login.login;
    taper(*l.champPseudo, "Ana");
    taper(*l.champMotDePasse, "pas-le-bon");
    // The focus is still in the password field, so Enter submits from there without a click on the
    // button.
    touche("Enter");
    // The loop has not run since the key press, so the answer cannot have arrived and the page
    // must still be waiting, greyed and disabled.
    EXPECT_FALSE(login.estActive());
    EXPECT_EQ(styleDe(*login.page->elementHTML, "filter"), "grayscale(100%)");
    EXPECT_TRUE(l.boutonLogin->elementHTML->attribute("disabled"));
    attendre([&] { return lanceur->erreur.has_value(); });
    EXPECT_EQ(*lanceur->erreur, int(ErreurAuthentification::MDP_INVALIDE));
    EXPECT_TRUE(login.estActive());
    // The filter has to be removed altogether and not merely set to another value.
    EXPECT_EQ(styleDe(*login.page->elementHTML, "filter"), "<none>");
    EXPECT_FALSE(l.boutonLogin->elementHTML->attribute("disabled"));
    EXPECT_TRUE(montre(*l.texteErreur));
    EXPECT_EQ(l.texteErreur->recupTexte(), TradNyx::trad("$authentification.erreur.2"));
    // Translation keys start with a dollar sign, so finding one in the text would mean that the
    // translation was missing.
    EXPECT_EQ(l.texteErreur->recupTexte().find('$'), std::string::npos) << "a sentence, not a key";
    EXPECT_EQ(l.champMotDePasse->recupTexte(), "");
    EXPECT_EQ(l.champPseudo->recupTexte(), "Ana");
    EXPECT_EQ(page->evenements().focused(), l.champMotDePasse->champ.get()) << "ready to type it again";
}

TEST_F(InterfaceLoginTest, LoginSuccessRemembersTheNameInTheFileAndThePasswordNeverThere) {
    auto& login = afficher();
    taper(*login.login->champPseudo, "Ana");
    taper(*login.login->champMotDePasse, "bonjour1");
    cliquer(*login.login->boutonLogin);
    attendre([&] { return lanceur->reussite.has_value(); });
    // The launcher saves the name and hides the page while handling the success, so both are done
    // once reussite is set.
    EXPECT_FALSE(InterfaceLoginQOR::estAffiche());
    EXPECT_EQ(stockage->get("dernier_login"), "Ana");
    EXPECT_EQ(stockage->get("username"), "Ana");
    EXPECT_EQ(stockage->get("mdp"), std::nullopt);
    // Kept apart from the result because an empty result is also an answer: it means that no
    // password was found or that there is no service.
    bool lu = false;
    std::optional<std::string> garde;
    secrets->lookup("mdp", [&](std::optional<std::string> m) {
        lu = true;
        garde = std::move(m);
    });
    attendre([&] { return lu; }, 20000);
    // Without a secret service (as on CI) the password is simply not remembered.
    if (garde) {
        EXPECT_EQ(*garde, "bonjour1");
    }
    // The secret service belongs to the machine and not to the test's temporary folder, so the
    // entry has to be removed by hand.
    secrets->remove("mdp", [](bool) {});
    // Every stored value is searched, whatever its key, so the password would be found under
    // another name or inside a longer text.
    for (const auto& valeur : contenuFichier(dossier / "stockage.sqlite"))
        EXPECT_EQ(valeur.find("bonjour1"), std::string::npos) << valeur;
}

TEST_F(InterfaceLoginTest, WithoutAStoreNothingIsRememberedAndNothingBreaks) {
    // The fixture's own store stays open but detached, which lets the last check show that nothing
    // was written to it.
    InterfaceLoginQOR::defStockage(nullptr, nullptr);
    auto& login = afficher();
    EXPECT_EQ(login.login->champPseudo->recupTexte(), "");
    login.login->champPseudo->defTexte("Ana");
    InterfaceLoginQOR::enregistrerLoginUtilise();
    EXPECT_EQ(stockage->get("username"), std::nullopt);
}

TEST_F(InterfaceLoginTest, SuggestedNamesSplitAtTheMarkAndAClickFillsTheNameField) {
    auto& login = afficher();
    auto& l = *login.login;
    // One string carries all the suggestions: "Ana¤Bérénice" must give two entries, with the
    // accents intact.
    InterfaceLoginQOR::echecAuthentification(std::uint8_t(ErreurAuthentification::MAIL_DUPLIQUE), "Ana¤Bérénice", "");
    image();
    EXPECT_FALSE(montre(*l.champPseudo));
    ASSERT_EQ(l.suggestions.size(), 2u);
    EXPECT_EQ(l.suggestions[0]->recupTexte(), "Ana");
    EXPECT_EQ(l.suggestions[1]->recupTexte(), "Bérénice");
    EXPECT_EQ(styleDe(*l.suggestions[1]->elementHTML, "cursor"), "pointer");
    // Clicking the second entry shows that the name comes from the entry clicked and not simply
    // from the first.
    cliquer(*l.suggestions[1]);
    image();
    // Choosing a name also undoes the suggestion state: the list is hidden and emptied, and the
    // field is back.
    EXPECT_TRUE(montre(*l.champPseudo));
    EXPECT_FALSE(montre(*l.listeSuggestions));
    EXPECT_TRUE(l.suggestions.empty());
    EXPECT_EQ(l.champPseudo->recupTexte(), "Bérénice");
}

TEST_F(InterfaceLoginTest, AStoreIdentityWithoutAccountAsksForANameAndSendsOnlyWithABridge) {
    auto& login = afficher();
    std::vector<std::string> demandes;
    InterfaceLoginQOR::echecAuthentification(std::uint8_t(ErreurAuthentification::PAS_DE_COMPTE), "Ana", "");
    ASSERT_TRUE(login.choixPseudo);
    // Kept so that the window opened here can still be checked after the cancel button has closed
    // it.
    auto* fenetre = login.choixPseudo->fenetre.get();
    image();
    EXPECT_TRUE(fenetre->estDansPage());
    EXPECT_EQ(login.choixPseudo->champPseudo->recupTexte(), "Ana");
    EXPECT_EQ(login.choixPseudo->texte->recupTexte(), TradNyx::trad("$Saisir_Pseudo"));
    cliquer(*login.choixPseudo->boutonAnnuler);
    EXPECT_FALSE(fenetre->estDansPage());

    // No bridge: validating closes the window and sends nothing.
    InterfaceLoginQOR::echecAuthentification(std::uint8_t(ErreurAuthentification::PAS_DE_COMPTE), "Ana", "");
    taper(*login.choixPseudo->champPseudo, "Bis");
    touche("Enter");
    EXPECT_FALSE(login.choixPseudo->fenetre->estDansPage());
    // Leaves a reply the time to come in. The launcher's error is set by server answers alone,
    // since the calls above go straight to the page.
    patienter(300);
    EXPECT_FALSE(lanceur->erreur);
    EXPECT_TRUE(login.estActive());
}

TEST_F(InterfaceLoginTest, WithAStoreBridgeThePageOpensOnTheStorePanelAndItsErrorsComeInAWindow) {
    // The bridge must be set before the page is shown, because its presence decides which panel
    // opens first. The fixture clears it afterwards.
    InterfaceLoginQOR::pontMagasin = [] { return InterfaceLoginQOR::IdentiteMagasin{"76561190000000000", "00ff"}; };
    auto& login = afficher();
    EXPECT_EQ(login.affichageEnCours, TypeAffichage::LOGIN_STEAM);
    EXPECT_TRUE(montre(*login.magasin->panneau));
    EXPECT_FALSE(montre(*login.login->fenetre));
    EXPECT_EQ(page->evenements().focused(), nullptr) << "no field to start in yet";

    // The local server offers no store login: it answers with an internal error.
    cliquer(*login.magasin->conteneurSteam);
    EXPECT_FALSE(login.estActive());
    attendre([&] { return lanceur->erreur.has_value(); });
    EXPECT_TRUE(login.estActive());
    ASSERT_TRUE(login.fenetreErreur);
    image();
    EXPECT_TRUE(login.fenetreErreur->fenetre->estDansPage());
    // The window must show the text for the very code the server sent, whichever code that is.
    EXPECT_EQ(login.fenetreErreur->texte->recupTexte(), OutilsAuthentification::convertirErreurEnMessage(std::uint8_t(*lanceur->erreur)));
    EXPECT_EQ(login.fenetreErreur->fenetre->texteTitre(), TradNyx::trad("$text.error"));
    cliquer(*login.fenetreErreur->boutonOk);
    EXPECT_FALSE(login.fenetreErreur->fenetre->estDansPage());
    InterfaceLoginQOR::enregistrerLoginUtilise();
    EXPECT_EQ(stockage->get("username"), std::nullopt) << "a store login leaves the remembered name alone";

    // Leaving the store panel for the ordinary form gives the focus to the name field, as no name
    // is remembered.
    cliquer(*login.magasin->conteneurCompteNyxforge);
    EXPECT_EQ(login.affichageEnCours, TypeAffichage::LOGIN);
    EXPECT_TRUE(montre(*login.login->fenetre));
    EXPECT_EQ(page->evenements().focused(), login.login->champPseudo->champ.get());
}

TEST_F(InterfaceLoginTest, AccountCreationThroughTheCaptchaWindow) {
    auto& login = afficher();
    const auto& c = *login.creation;
    cliquer(*login.login->boutonCreerCompte);
    // The click asks the server for a captcha, and the panel opens when that picture arrives, not
    // at once.
    attendre([&] { return login.affichageEnCours == TypeAffichage::CREATION_COMPTE; });
    EXPECT_TRUE(montre(*c.fenetre));
    EXPECT_FALSE(montre(*login.login->fenetre));
    const auto* captcha = page->images().find(c.imageCaptcha->adresse());
    ASSERT_TRUE(captcha);
    EXPECT_GT(captcha->width, 0);
    // The captcha has to be registered in the page's image store as decoded pixels with a real
    // width.
    EXPECT_EQ(captcha->kind, platform::ui::ImageStore::Kind::Pixels);

    // The name stops at 24 characters; the server refuses it and says why, in this window.
    taper(*c.champPseudo, "Abcdefghijklmnopqrstuvwxyz1234");
    // The letters a to x are 24, so "yz1234" is cut off. This also gives the server the long name
    // it refuses below.
    EXPECT_EQ(c.champPseudo->recupTexte(), "Abcdefghijklmnopqrstuvwx");
    taper(*c.champMotDePasse, "fromage!");
    // The two passwords differ in their last character alone. The page compares them itself and
    // stops before sending.
    taper(*c.champConfirmation, "fromage?");
    taper(*c.champMail, "souris@example.org");
    cliquer(*c.boutonValider);
    EXPECT_TRUE(montre(*c.texteErreur));
    EXPECT_EQ(c.texteErreur->recupTexte(), TradNyx::trad("$MDP_Identique"));
    EXPECT_TRUE(login.estActive()) << "nothing is pending";
    patienter(300);
    EXPECT_FALSE(lanceur->erreur) << "nothing was sent";

    // The mismatch is now repaired, so this attempt does leave the page, which stays disabled
    // until the answer.
    c.champConfirmation->defTexte("fromage!");
    cliquer(*c.boutonValider);
    EXPECT_FALSE(login.estActive());
    attendre([&] { return lanceur->erreur.has_value(); });
    EXPECT_EQ(*lanceur->erreur, int(ErreurAuthentification::CREATION_COMPTE_NOM_INVALIDE));
    EXPECT_EQ(c.texteErreur->recupTexte(), TradNyx::trad("$Pseudo_Invalide"));
    EXPECT_TRUE(login.estActive());

    // Each captcha serves one attempt: the next one arrived with the answer.
    attendre([&] { return lanceur->captchas == 2; });
    EXPECT_TRUE(montre(*c.texteErreur)) << "the fresh captcha leaves the text in place";
    c.champPseudo->defTexte("Souris42");
    cliquer(*c.boutonValider);
    attendre([&] { return lanceur->reussite.has_value(); });
    // The server's name can carry a tag after the chosen one, so the tag is taken off before
    // comparing. The stored name has none.
    EXPECT_EQ(ModuleNyx::nomSansTag(lanceur->reussite->nomJoueur), "Souris42");
    EXPECT_EQ(stockage->get("username"), "Souris42");
}

TEST_F(InterfaceLoginTest, TheLanguageInUseComesFirstOutOfReachAndAnotherOneIsLoaded) {
    auto& login = afficher();
    // A copy, because the title itself changes when the other language is loaded.
    const std::string titreAnglais = login.login->fenetre->texteTitre();
    cliquer(*login.login->drapeau);
    attendre([&] { return login.affichageEnCours == TypeAffichage::SELECTION_LANGUE; });
    const auto& entrees = login.langues->entrees;
    ASSERT_EQ(entrees.size(), 3u);
    EXPECT_EQ(entrees[0].langue, lanceur->langue_);
    EXPECT_TRUE(entrees[0].bouton->elementHTML->attribute("disabled"));
    // The language in use is the only entry that cannot be chosen.
    for (std::size_t i = 1; i < entrees.size(); ++i) EXPECT_FALSE(entrees[i].bouton->elementHTML->attribute("disabled"));
    // Enabling the page again keeps the language in use out of reach.
    login.activationInterface(false);
    // Enabling everything again must not free the first entry, so the page has to reapply that
    // exception.
    login.activationInterface(true);
    EXPECT_TRUE(entrees[0].bouton->elementHTML->attribute("disabled"));

    // Looked up by its code, since only the first place in the list is fixed by these checks.
    const auto fr = std::find_if(entrees.begin(), entrees.end(), [](const auto& e) { return e.langue == "fr"; });
    ASSERT_NE(fr, entrees.end());
    cliquer(*fr->bouton);
    // The page returns to the login form at once, while the language file is still on its way; the
    // waits below cover the loading.
    EXPECT_EQ(login.affichageEnCours, TypeAffichage::LOGIN);
    attendre([&] { return TradNyx::recupLangueEnCours() == "fr"; });
    EXPECT_NE(login.login->fenetre->texteTitre(), titreAnglais);
    EXPECT_EQ(login.login->fenetre->texteTitre(), TradNyx::trad("$bouton.connexion"));
    // The flag has its own update, which may come after the texts, so it is waited for separately.
    attendre([&] { return login.login->drapeau->adresse().find("drapeaux/FR.png") != std::string::npos; });
}

TEST_F(InterfaceLoginTest, SoundSwitchTurnsTheGameOnAndOffAndStoresIt) {
    auto& login = afficher();
    // The volume is global and may keep a value from an earlier test. Starting from 0 makes the
    // first click turn the sound on.
    MoteurSon::defVolumeGlobal(0);
    // The steps depend on each other: the first click goes from 0 to 0.7 and the second back to 0.
    // The stored text must be short, "0" and not "0.000000".
    const struct {
        double volume;
        const char* stocke;
        const char* image;
    } etapes[] = {{0.7, "0.7", "interface/sons/general.png"}, {0, "0", "interface/sons/general_coupe.png"}};
    for (const auto& e : etapes) {
        cliquer(*login.son->element());
        EXPECT_DOUBLE_EQ(MoteurSon::volume(), e.volume);
        EXPECT_EQ(stockage->get("volume_global"), e.stocke);
        EXPECT_NE(login.son->element()->adresse().find(e.image), std::string::npos);
    }
}

}  // namespace
