// The chat window of a logged-in player against the real local world server.
#include "corvelle/interface/murmelo/ChatNyx.h"

#include "../brindle/BrindleFixture.h"
#include "integration/ClientJeu.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/events/EventDispatcher.h"
#include "support/ServerProcess.h"

namespace {

// A player whose received lines go to its chat window, as the game does.
class JoueurChat : public ClientJeu {
public:
    using ClientJeu::ClientJeu;
    // The base class runs first and keeps its own handling of the line; the window then gets the
    // same text, author and community, without the channel.
    void messageChat(const std::string& m, const std::string& a, const Communaute* c, int canal) override {
        ClientJeu::messageChat(m, a, c, canal);
        // Still null during login, when lines may already arrive.
        if (chat) chat->ajouterMessage(m, a, c);
    }
    // Not owned. The fixture sets it once the window is on the page and clears it before the
    // window is destroyed.
    ChatNyx* chat = nullptr;
};

// Each test starts its own server process and logs a player in before its body runs.
class ChatNyxServeurTest : public BrindleFixture {
protected:
    ChatNyxServeurTest() {
        auto services = servicesPage();
        services.http = &http;
        services.overlay.events = &evenements;
        services.webRoot = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/";
        remplacerPortee(std::move(services));
        joueur.connexion();
        // Stops on success or on a closed connection, so a refused login does not use up the full
        // ten seconds.
        EXPECT_TRUE(boucle.runUntil([&] { return joueur.reussite || joueur.fin; }, 10000));
        // A failed login leaves the limit at 250 so that setup can finish; the test then stops at
        // its own check of `reussite`.
        chat->defTailleMessageMax(joueur.reussite ? joueur.reussite->longueurMaxMessage : 250);
        racine().appendChild(chat->elementHTML);
        joueur.chat = chat.get();
    }
    ~ChatNyxServeurTest() override {
        // The window is declared after the player and so destroyed before it; without this the
        // player would keep a pointer to a window that is gone.
        joueur.chat = nullptr;
        portee.reset();
        // Translations are shared by the whole program, so they are cleared for the next test.
        TradNyx::resetCache();
    }
    // Goes the way of a real player: focus, text, then the Enter key through the dispatcher.
    void saisir(const std::string& texte) {
        chat->focusChat();
        evenements.textInput(texte);
        platform::KeyEvent k;
        k.key = "Enter";
        k.down = true;
        evenements.key(k);
    }
    // The message is the last child of a line, so a match in the author's name does not count.
    bool ligneAffichee(const std::string& morceau) {
        for (const auto& p : chat->conteneurMessage->elementHTML->children())
            if (p->children().back()->text().find(morceau) != std::string::npos) return true;
        return false;
    }

    // The order of these members matters: the player reads the server's port when it is built, and
    // the window needs the player.
    ServerProcess serveur;
    platform::HttpClient http{boucle};
    platform::ui::EventDispatcher evenements{doc};
    JoueurChat joueur{boucle, "127.0.0.1:" + std::to_string(serveur.wsPort()), "Ana", ""};
    std::shared_ptr<ChatNyx> chat = std::make_shared<ChatNyx>(joueur, 400, 300, "ltr");
};

TEST_F(ChatNyxServeurTest, TypedLineComesBackWithItsAuthor) {
    ASSERT_TRUE(joueur.reussite);
    saisir("bonjour <b>tous</b>");
    ASSERT_TRUE(boucle.runUntil([&] { return ligneAffichee("bonjour <b>tous</b>"); }, 5000));
    const auto& ligne = *chat->conteneurMessage->elementHTML->children().back();
    const auto& groupe = *ligne.children().front();
    EXPECT_EQ(groupe.children()[1]->text(), "Ana");
    EXPECT_EQ(groupe.children()[2]->text().front(), '#') << "the server gives players a tag";

    // A room change is answered with a translated notice naming the room.
    chat->tempsDernierMessageEnvoye.reset();
    // The send time was cleared just above, so the limit of one line a second cannot hold this
    // command back.
    saisir("/Salon Cuisine");
    ASSERT_TRUE(boucle.runUntil([&] { return joueur.salon == "Cuisine"; }, 5000));
    // Translated texts may come in after the notice, so the wait lasts until the room name is
    // shown and no raw "$chat" key is left.
    EXPECT_TRUE(boucle.runUntil([&] { return ligneAffichee("Cuisine") && !ligneAffichee("$chat"); }, 5000));
}

}  // namespace
