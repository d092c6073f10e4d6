/*
 * Tests the chat window from the keyboard to the bytes on the wire. Keys and text enter through
 * the page's dispatcher, the window sends through a module connected to a scripted peer, and the
 * frames that peer receives are decoded into short records to compare. The window's clock is a
 * plain number set by the tests, so the limit of one line a second is checked without waiting.
 * Since that clock stands still by itself, a test sending several lines has to move it on.
 */
#include "corvelle/interface/murmelo/ChatNyx.h"

#include <optional>

#include "../brindle/BrindleFixture.h"
#include "support/ScriptedPeer.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/MsgNyx.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/ui/events/EventDispatcher.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

// What the client sent, decoded from its frame.
struct Envoi {
    std::uint16_t code = 0;
    std::string texte;     // the first text field
    // Signed, since a room change can carry -1.
    int communaute = 0;    // room changes only
    // Compares all three fields; the marker that ends a list of sent frames is recognised this
    // way.
    bool operator==(const Envoi&) const = default;
};

// Lets a failed comparison print the name of the code and the text instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Envoi& e) {
    return o << MsgNyx::libelleCode(e.code) << " \"" << e.texte << "\" " << e.communaute;
}

Envoi decoder(const ScriptedPeer::Frame& trame) {
    // A frame starts with a length whose bytes have the high bit set except for the last one. The
    // loop stops on that last byte, and i + 2 steps over it and the byte after it. With a length
    // of one byte the message starts at index 2, with two bytes at index 3.
    std::size_t i = 0;
    while (i < trame.size() && (trame[i] & 0x80)) ++i;
    MsgNyx msg(ChaineOctet(std::vector<std::uint8_t>(trame.begin() + std::ptrdiff_t(i) + 2, trame.end())));
    Envoi e;
    e.code = std::uint16_t(msg.l8() << 8 | msg.l8());
    // A room change has one signed byte before its text; the other messages compared here start
    // with the text.
    if (e.code == 0x0526) e.communaute = msg.l8s();
    e.texte = msg.lChaine();
    return e;
}

// The chat on a headless page, fed through the page's event dispatcher, its
// module connected to a scripted peer that sees every frame sent, and a clock
// the test moves by hand.
class ChatNyxTest : public BrindleFixture {
protected:
    ChatNyxTest() {
        auto services = servicesPage();
        services.overlay.events = &evenements;
        remplacerPortee(std::move(services));
        // The notice for a line sent too soon gets a known text, so that tests can look for it in
        // the list.
        TradNyx::ajouterTexteLangue("en", "chat.doucement", "Slow down!");
        TradNyx::selectionnerLangue("en");
        // From here on the window takes its time from `maintenant` and not from the real clock.
        chat->defHorloge([this] { return maintenant; });
        racine().appendChild(chat->elementHTML);
        module.connexion();
        // The handshake is taken off the peer after this, so the first frame a test reads is one
        // it caused.
        EXPECT_TRUE(surveiller([&] { return module.estConnecte(); }));
        trame();  // the handshake
    }
    ~ChatNyxTest() override {
        // The scope goes first, because its services point to the dispatcher, a member of this
        // class.
        portee.reset();
        TradNyx::resetCache();
    }

    // Splits the wait into turns of 10 ms, so 5000 ms means at most 500 turns, and tests the
    // condition once more at the end.
    bool surveiller(const std::function<bool()>& condition, std::int64_t ms = 5000) {
        for (std::int64_t t = 0; t < ms; t += 10)
            if (boucle.runUntil(condition, 10)) return true;
        return condition();
    }
    ScriptedPeer::Frame trame() {
        std::optional<ScriptedPeer::Frame> f;
        // The condition does the reading: each turn asks the peer for a frame, and the first one
        // found is kept and ends the wait.
        surveiller([&] { return (f = pair.poll()).has_value(); });
        EXPECT_TRUE(f.has_value()) << "no frame from the client";
        return f.value_or(ScriptedPeer::Frame{});
    }
    // Everything sent so far: a marker command goes last and ends the list.
    std::vector<Envoi> envois() {
        // Sent directly and not typed, so it stays out of the history that tests check afterwards.
        chat->commande("marque");
        std::vector<Envoi> out;
        // Frames come in the order they were sent, so whatever stands before the marker was sent
        // before this call. The list is used up by reading it: the next call starts after the
        // marker.
        for (Envoi e = decoder(trame()); e != Envoi{0x061A, "marque"}; e = decoder(trame())) out.push_back(e);
        return out;
    }
    // True when the page kept the key from the game.
    bool touche(const std::string& cle) {
        platform::KeyEvent k;
        k.key = cle;
        k.down = true;
        // The answer to the press is the one that counts; the release follows so that no key stays
        // down.
        const bool garde = evenements.key(k);
        k.down = false;
        evenements.key(k);
        return garde;
    }
    void saisir(const std::string& texte) {
        // Enter takes the focus away, so each line has to ask for it again.
        chat->focusChat();
        evenements.textInput(texte);
        touche("Enter");
    }
    // Joins the text of each part of a line with that of its direct children, so an author group
    // and its message read as one string, such as "[Ana]salut".
    std::vector<std::string> lignes() const {
        std::vector<std::string> out;
        for (const auto& p : chat->conteneurMessage->elementHTML->children()) {
            std::string ligne;
            for (const auto& partie : p->children()) {
                ligne += partie->text();
                for (const auto& s : partie->children()) ligne += s->text();
            }
            out.push_back(ligne);
        }
        return out;
    }
    std::string saisie() const { return chat->champEntree->recupTexte(); }

    // Members are built in this order: the module needs the peer's address, and the window needs
    // the module.
    platform::ui::EventDispatcher evenements{doc};
    ScriptedPeer pair;
    ModuleNyx module{{.boucle = boucle, .langueSysteme = ""}, "brl-odyssey", "1.2.1", pair.address(), 4001};
    std::int64_t maintenant = 0;
    std::shared_ptr<ChatNyx> chat = std::make_shared<ChatNyx>(module, 400, 300, "ltr");
};

TEST_F(ChatNyxTest, PlayersSendOneLineASecond) {
    // The first line goes out at time 0. "deux" comes 500 ms later and is dropped, while "trois"
    // at 1000 is exactly one second after "un" and passes.
    saisir("un");
    maintenant = 500;
    saisir("deux");
    EXPECT_EQ(saisie(), "") << "a dropped line is not kept in the input";
    // The notice stands alone: lines the player sends are not added to the list by the window
    // itself.
    EXPECT_EQ(lignes(), std::vector<std::string>{"Slow down!"});
    maintenant = 1000;
    saisir("trois");
    // 999 ms after "trois", one short of the limit.
    maintenant = 1999;
    saisir("quatre");  // the throttle counts from the last line that went out
    EXPECT_EQ(envois(), (std::vector<Envoi>{{0x0606, "un"}, {0x0606, "trois"}}));
    // Dropped lines do not enter the history either.
    EXPECT_EQ(chat->historiqueChat, (std::vector<std::string>{"un", "trois"}));
    EXPECT_EQ(evenements.focused(), nullptr) << "Enter leaves the input";
}

TEST_F(ChatNyxTest, ModeratorsAreNotThrottled) {
    // A login answer built by hand, with the values that make the module see the player as a
    // moderator.
    MsgNyx connexion = MsgNyx::nv(0x1A02);
    connexion.e32(1).eChaine("Modo#0001").e32(0).e8(0).e32(1).eBool(false).e8(1).e8(5).eBool(false).e16(250);
    ChaineOctet c;
    // The length goes in front of the message, as the client expects from a real server.
    c.eDynNS(static_cast<std::uint32_t>(connexion.taille())).eChaineOctet(connexion);
    pair.send({c.octets().begin(), c.octets().end()});
    // Waits until the module has read the answer; before that the player would still be held to
    // the limit.
    ASSERT_TRUE(surveiller([&] { return module.autorisationJoueur().estModerateur; }));
    saisir("un");
    // The clock has not moved since the first line, yet this one goes out too.
    saisir("deux");
    EXPECT_EQ(envois(), (std::vector<Envoi>{{0x0606, "un"}, {0x0606, "deux"}}));
}

TEST_F(ChatNyxTest, CommandLines) {
    std::vector<std::vector<std::string>> appels;
    // Registered with a capital and called below as both "/p" and "/P": the case of a command does
    // not matter.
    chat->ajouterCommande("P", [&](const std::vector<std::string>& mots) { appels.push_back(mots); });
    // An empty `envoi` means that nothing is sent. A room command needs a name: "/salon" alone is
    // dropped. The starred name goes out with 100 and the other with -1, its space kept. A command
    // the window does not know is sent whole, without the slash and with its spaces as typed.
    const struct {
        const char* ligne;
        std::optional<Envoi> envoi;
    } cas[] = {
        {"/salon", std::nullopt},
        {"/room *Officiel", Envoi{0x0526, "*Officiel", 100}},
        {"/ZIMMER Chez Moi", Envoi{0x0526, "Chez Moi", -1}},
        {"/p", std::nullopt},
        {"/P un deux", std::nullopt},
        {"/who Ana   x", Envoi{0x061A, "who Ana   x"}},
        {"/", std::nullopt},
        {"bonjour", Envoi{0x0606, "bonjour"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        // Moves past the limit, so each case is judged on its own.
        maintenant += 1000;
        saisir(c.ligne);
        // Reading the frames here also empties the list, so one case cannot show up in the next.
        const auto e = envois();
        EXPECT_EQ(e, c.envoi ? std::vector<Envoi>{*c.envoi} : std::vector<Envoi>{});
    }
    // Registered commands run in the window and send nothing. They get the words after the name:
    // none for "/p", two for "/P un deux".
    EXPECT_EQ(appels, (std::vector<std::vector<std::string>>{{}, {"un", "deux"}}));
}

TEST_F(ChatNyxTest, HistoryWalksWithTheArrowKeys) {
    for (const char* l : {"un", "deux", "deux"}) {
        maintenant += 1000;
        saisir(l);
    }
    // A line equal to the one before it is stored once.
    EXPECT_EQ(chat->historiqueChat, (std::vector<std::string>{"un", "deux"}));
    chat->focusChat();
    // The walk starts after the newest line. Up stops at the oldest and stays there; down goes
    // past the newest to an empty input and stays there too, so the next up finds "deux" again.
    const struct {
        const char* cle;
        const char* attendu;
    } pas[] = {{"ArrowUp", "deux"}, {"ArrowUp", "un"}, {"ArrowUp", "un"},
               {"ArrowDown", "deux"}, {"ArrowDown", ""}, {"ArrowDown", ""}, {"ArrowUp", "deux"}};
    for (const auto& p : pas) {
        EXPECT_TRUE(touche(p.cle)) << "the game must not see " << p.cle << " while the player types";
        EXPECT_EQ(saisie(), p.attendu) << p.cle;
    }
    EXPECT_EQ(evenements.focused(), chat->champEntree->champ.get()) << "the input keeps the keys while typing";
    // Escape leaves the input without acting on its text, unlike Enter.
    touche("Escape");
    EXPECT_EQ(evenements.focused(), nullptr);
    EXPECT_EQ(saisie(), "deux") << "leaving the input sends nothing and keeps the text";
}

TEST_F(ChatNyxTest, HistoryKeepsTheLastForty) {
    for (int i = 0; i < 45; ++i) {
        maintenant += 1000;
        saisir("l" + std::to_string(i));
    }
    // Lines l0 to l44 were sent and the oldest five dropped, which leaves l5 to l44.
    ASSERT_EQ(chat->historiqueChat.size(), 40u);
    EXPECT_EQ(chat->historiqueChat.front(), "l5");
    EXPECT_EQ(chat->historiqueChat.back(), "l44");
}

TEST_F(ChatNyxTest, TheTwentyFirstLineRemovesTheFirst) {
    // The list holds twenty lines; adding the next one takes away the oldest, so "ligne 2" becomes
    // the first.
    for (int i = 1; i <= 21; ++i) chat->ajouterMessage("ligne " + std::to_string(i));
    const auto l = lignes();
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l.front(), "ligne 2");
    EXPECT_EQ(l.back(), "ligne 21");
}

TEST_F(ChatNyxTest, AuthorWithATagIsClickable) {
    std::vector<std::string> clics;
    chat->defCliqueNom([&](const std::string& a) { clics.push_back(a); });
    auto texte = chat->ajouterMessage("salut", "Ana#1234");
    const Node& ligne = *chat->conteneurMessage->elementHTML->children().front();
    Node& groupe = *ligne.children().front();
    // The author is split at the tag into four pieces: bracket, name, tag, bracket. The tag gets
    // its own colour and a smaller size.
    ASSERT_EQ(groupe.children().size(), 4u);
    const struct {
        const char* texte;
        const char* couleur;
    } parties[] = {{"[", "#009D9D"}, {"Ana", "#009D9D"}, {"#1234", "#928272"}, {"]", "#009D9D"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(groupe.children()[i]->text(), parties[i].texte);
        EXPECT_EQ(styleDe(*groupe.children()[i], "color"), parties[i].couleur);
    }
    EXPECT_EQ(styleDe(*groupe.children()[2], "font-size"), "60%");
    EXPECT_EQ(texte->recupTexte(), "salut");
    EXPECT_EQ(styleDe(*texte->elementHTML, "margin-left"), "0.3em");

    // The pointer is placed by page position, so the layout has to run before the box is read.
    doc.update();
    const auto& b = groupe.children()[1]->box();
    // Two pixels in from the corner lies on the name, which takes its hover colour.
    evenements.pointerMove(b.pageX + 2, b.pageY + 2);
    EXPECT_EQ(styleDe(*groupe.children()[1], "color"), "#F79337");
    // A click is a press and a release over the same piece.
    evenements.pointerButton(b.pageX + 2, b.pageY + 2, platform::PointerButton::Left, true);
    evenements.pointerButton(b.pageX + 2, b.pageY + 2, platform::PointerButton::Left, false);
    // The handler gets the full author with the tag, although just the name was clicked.
    EXPECT_EQ(clics, std::vector<std::string>{"Ana#1234"});
    // Moving far off the name brings its usual colour back.
    evenements.pointerMove(1000, 10);
    EXPECT_EQ(styleDe(*groupe.children()[1], "color"), "#009D9D");

    // In combat the list lets the pointer through: the name no longer takes clicks.
    chat->activerCliqueTexte(false);
    doc.update();
    evenements.pointerButton(b.pageX + 2, b.pageY + 2, platform::PointerButton::Left, true);
    evenements.pointerButton(b.pageX + 2, b.pageY + 2, platform::PointerButton::Left, false);
    // Still the one click from before.
    EXPECT_EQ(clics.size(), 1u);
}

TEST_F(ChatNyxTest, ReceivedMarkupIsShownAsText) {
    const std::string piege = "<b>gras</b> <span style=\"color:red\">x</span><br>";
    // The name has no tag here, so the line reads as bracket, name, bracket and then the message.
    auto texte = chat->ajouterMessage(piege, "<i>Eve</i>");
    EXPECT_EQ(texte->recupTexte(), piege);
    // No child runs means the message was set as plain text and its tags were not read as markup.
    EXPECT_TRUE(texte->elementHTML->children().empty());
    EXPECT_EQ(lignes(), std::vector<std::string>{"[<i>Eve</i>]" + piege});
}

TEST_F(ChatNyxTest, PlacedAtTheBottomLeftWithTheInputLast) {
    const Node& n = *chat->elementHTML;
    EXPECT_EQ(styleDe(n, "position"), "absolute");
    EXPECT_EQ(styleDe(n, "left"), "0");
    EXPECT_EQ(styleDe(n, "bottom"), "5px");
    EXPECT_EQ(styleDe(*chat->champEntree->champ, "maxlength"), "<none>");
    // The limit before any server value is given. It is an attribute of the input and not a style,
    // as the check above shows.
    EXPECT_EQ(*chat->champEntree->champ->attribute("maxlength"), "250");
    chat->defTailleMessageMax(120);
    EXPECT_EQ(*chat->champEntree->champ->attribute("maxlength"), "120");

    // As many lines as the list keeps, each long, so that their height goes beyond the window.
    for (int i = 0; i < 20; ++i) chat->ajouterMessage("une ligne assez longue pour passer à la ligne suivante");
    doc.update();
    const auto& fenetre = n.box();
    const auto& liste = chat->conteneurMessage->elementHTML->box();
    const auto& entree = chat->champEntree->elementHTML->box();
    EXPECT_FLOAT_EQ(fenetre.pageX, 0);
    // The page is 720 high, so the window's lower edge is at 715, five pixels up.
    EXPECT_FLOAT_EQ(fenetre.pageY + fenetre.height, 720 - 5);
    // Half a pixel of room allows for rounding in the layout.
    EXPECT_LE(liste.pageY + liste.height, entree.pageY + 0.5f) << "lines above the input";
    EXPECT_GE(liste.pageY, fenetre.pageY - 0.5f) << "the list stays inside the window";
    // There has to be more text than fits, or the scroll check after this would pass with nothing
    // scrolled.
    EXPECT_GT(liste.scrollHeight, liste.clientHeight);
    // The furthest scroll position is the full height less the visible part.
    EXPECT_NEAR(chat->conteneurMessage->elementHTML->scrollTop(), liste.scrollHeight - liste.clientHeight, 1)
        << "scrolled to the newest line";

    // Setting the field alone moves nothing; replacerElement() puts the parts in place again
    // according to it.
    chat->afficherCanaux = false;
    chat->replacerElement();
    EXPECT_EQ(chat->conteneurHaut->elementHTML->children().size(), 1u);
    // Whatever else is rearranged, the input stays last in the lower part.
    EXPECT_EQ(chat->conteneurbas->elementHTML->children().back(), chat->champEntree->elementHTML);
}

}  // namespace
