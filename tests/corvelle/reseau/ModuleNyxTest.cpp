/*
 * Drives a network client against a scripted server and checks which frames it sends and which
 * callbacks it fires. ModuleTest records the callbacks; the fixture owns the event loop, the peer
 * and the client, and its ouvrir helper connects and consumes the handshake, so later frames are
 * numbered from 1. Bytes to the client are a length and a payload, while frames from it also carry
 * a sequence byte between the two. Several tests end a batch with a ping, because its pong shows
 * that the messages before it have been handled.
 */
#include "corvelle/reseau/ModuleNyx.h"

#include <gtest/gtest.h>

#include "support/ScriptedPeer.h"
#include "corvelle/traduction/Communaute.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"

namespace {

using Frame = ScriptedPeer::Frame;

struct Ligne {
    std::string message, auteur;
    int canal;
};

// Stores the arguments of the callbacks so that a test can run the loop first and compare
// afterwards. Disconnections are counted, not just flagged, so that a repeated callback can be
// noticed.
class ModuleTest : public ModuleNyx {
public:
    using ModuleNyx::ModuleNyx;
    void messageChat(const std::string& m, const std::string& a, const Communaute* c, int canal) override {
        lignes.push_back({m, a, canal});
        if (c) communautes.push_back(c->identifiant);
    }
    void connexionServeur(const std::string& langue, const std::string&, const std::string& pays,
                          std::int32_t n) override {
        serveur = langue + "/" + pays + "/" + std::to_string(n);
    }
    void afficherInterfaceCreationCompte(const ImageCaptcha& c) override { captchas.push_back(c); }
    void deconnexionSocket(bool sans, int code, const std::string& raison) override {
        ++deconnexions;
        sansConnexion = sans;
        codeFermeture = code;
        raisonFermeture = raison;
    }
    std::vector<Ligne> lignes;
    std::vector<ImageCaptcha> captchas;
    std::vector<std::string> communautes;
    std::string serveur;
    int deconnexions = 0;
    bool sansConnexion = false;
    int codeFermeture = 0;
    std::string raisonFermeture;
};

// Server-to-client form: length prefix, then the payload.
Frame envoi(const MsgNyx& m) {
    ChaineOctet c;
    c.eDynNS(static_cast<std::uint32_t>(m.taille())).eChaineOctet(m);
    return {c.octets().begin(), c.octets().end()};
}

// Puts several messages in one frame, since the limits of messages and frames need not coincide.
Frame joindre(std::initializer_list<Frame> parties) {
    Frame f;
    for (const auto& p : parties) f.insert(f.end(), p.begin(), p.end());
    return f;
}

// The body is a 32-bit number, the author, one community byte, then the text. With 2 bytes for the
// code and a 2-byte length before each string, offsets in the message can be worked out by hand,
// as the tests that cut it do.
MsgNyx chat(const std::string& auteur, int communaute, const std::string& texte) {
    MsgNyx m = MsgNyx::nv(0x0606);
    m.e32(7).eChaine(auteur).e8(communaute).eChaine(texte);
    return m;
}

MsgNyx ping(int code) {
    MsgNyx m = MsgNyx::nv(0x1C06);
    m.e8(code);
    return m;
}

class ModuleNyxTest : public ::testing::Test {
protected:
    // The order of these members matters: module is built from boucle and from the address of
    // pair, so both must exist before it and outlive it.
    platform::EventLoop boucle;
    std::unique_ptr<ScriptedPeer> pair = std::make_unique<ScriptedPeer>();
    ModuleTest module{{.boucle = boucle}, "brl-odyssey", "1.2.1", pair->address(), 4001};

    // The peer lives on its own thread and does not wake the client's loop, so
    // conditions on it are checked in short slices.
    bool surveiller(const std::function<bool()>& condition, std::int64_t ms = 5000) {
        // t adds up slices rather than measured time, so ms is approximate. The check after the
        // loop catches a condition that became true at the very end.
        for (std::int64_t t = 0; t < ms; t += 10)
            if (boucle.runUntil(condition, 10)) return true;
        return condition();
    }
    Frame trame() {
        std::optional<Frame> f;
        // The condition takes the frame from the peer while testing for it, so f already holds the
        // result when the wait succeeds.
        surveiller([&] { return (f = pair->poll()).has_value(); });
        EXPECT_TRUE(f.has_value()) << "no frame from the client";
        return f.value_or(Frame{});
    }
    // Index 1 is the sequence byte only because the handshake is shorter than 128 bytes, which
    // keeps its length prefix to one byte.
    void ouvrir() {
        module.connexion();
        const Frame poignee = trame();
        ASSERT_GE(poignee.size(), 4u);
        EXPECT_EQ(poignee[1], 0);  // first sequence value
        EXPECT_EQ(poignee[2], 0x1C);
        EXPECT_EQ(poignee[3], 0x01);
    }
    // For conditions that the client's own loop makes true; frames seen by the peer need
    // surveiller. A failed ASSERT leaves only this helper, and the calling test goes on.
    void attendre(const std::function<bool()>& condition) { ASSERT_TRUE(boucle.runUntil(condition, 5000)); }
};

TEST_F(ModuleNyxTest, SeveralMessagesInOneFrameAreDispatchedInOrder) {
    ouvrir();
    MsgNyx bienvenue = MsgNyx::nv(0x1A03);
    bienvenue.e32(12).eChaine("en").eChaine("FR");
    pair->send(joindre({envoi(bienvenue), envoi(ping(-5))}));
    const Frame langue = trame();
    // This is the answer to the welcome, with the language it announced. Its sequence 1, before
    // the pong's 2, shows the order of dispatch.
    EXPECT_EQ(langue, (Frame{0x06, 0x01, 0xB0, 0x01, 0x00, 0x02, 'e', 'n'}));
    EXPECT_EQ(trame(), (Frame{0x03, 0x02, 0x1C, 0x06, 0xFB}));
    EXPECT_TRUE(module.connecteAuServeur());
    EXPECT_EQ(module.nombreJoueurs(), 12);
}

TEST_F(ModuleNyxTest, OneMessageOverSeveralFramesIsDispatchedOnce) {
    ouvrir();
    const Frame tout = envoi(chat("Ana#12", 1, "bonjour &lt;3"));
    // The cuts fall inside fields on purpose: 1 size byte and 2 code bytes make 3, then the 4-byte
    // number and the author's 2-byte length make 9, just before the author's text.
    pair->send(Frame(tout.begin(), tout.begin() + 3));
    pair->send(Frame(tout.begin() + 3, tout.begin() + 9));
    pair->send(Frame(tout.begin() + 9, tout.end()));
    attendre([&] { return !module.lignes.empty(); });
    pair->send(envoi(ping(1)));
    // Once the pong is here the loop has gone past the chat message, so a second dispatch would
    // already show in lignes.
    trame();
    ASSERT_EQ(module.lignes.size(), 1u);
    EXPECT_EQ(module.lignes[0].message, "bonjour <3");
    EXPECT_EQ(module.lignes[0].auteur, "Ana#12");
    EXPECT_EQ(module.communautes, std::vector<std::string>{"fr"});
}

TEST_F(ModuleNyxTest, LengthPrefixCutAfterItsFirstByteWaits) {
    ouvrir();
    // What is subtracted is the code, the number, the author with its length, the community byte
    // and the text length, which leaves 116 letters. 128 is the smallest size that needs two
    // prefix bytes.
    MsgNyx long128 = chat("x", 19, std::string(128 - 2 - 4 - 3 - 1 - 2, 'a'));
    ASSERT_EQ(long128.taille(), 128u);
    const Frame tout = envoi(long128);
    ASSERT_EQ(tout[0], 0x80);
    ASSERT_EQ(tout[1], 0x01);
    // 0x80 alone only announces another byte; taken as a complete size it would be 0, and the rest
    // would be read from the wrong place.
    pair->send(Frame{tout[0]});
    pair->send(Frame(tout.begin() + 1, tout.end()));
    attendre([&] { return !module.lignes.empty(); });
    EXPECT_EQ(module.communautes, std::vector<std::string>{"en"});  // code 19 is not in the table
}

TEST_F(ModuleNyxTest, FiveBytePrefixIsReadWhole) {
    ouvrir();
    // The length 3 spread over five bytes, the fifth with its top bit set.
    pair->send(Frame{0x83, 0x80, 0x80, 0x80, 0x80, 0x1C, 0x06, 0x09});
    EXPECT_EQ(trame(), (Frame{0x03, 0x01, 0x1C, 0x06, 0x09}));
}

TEST_F(ModuleNyxTest, BadMessagesLoseOnlyThemselves) {
    ouvrir();
    MsgNyx inconnu = MsgNyx::nv(0x7777);
    inconnu.e32(1);
    MsgNyx tronque = MsgNyx::nv(0x0606);
    tronque.e32(7).e16(50);  // author text announced, missing
    MsgNyx vide;             // no code bytes at all
    // The valid chat and ping come last, so they are reached only if the size of each bad message
    // is used to step over it. The pong's sequence 1 also shows that none of the others got a
    // reply.
    pair->send(joindre({envoi(inconnu), envoi(tronque), Frame{0x00}, envoi(chat("B", 0, "ok")), envoi(ping(4))}));
    EXPECT_EQ(trame(), (Frame{0x03, 0x01, 0x1C, 0x06, 0x04}));
    ASSERT_EQ(module.lignes.size(), 1u);
    EXPECT_EQ(module.lignes[0].message, "ok");
}

// The sequence runs from 0 to 99 and starts again: message 99 carries 99 and message 100 carries
// 0.
TEST_F(ModuleNyxTest, SequenceByteCyclesOverAHundred) {
    ouvrir();  // the handshake took 0
    for (int i = 1; i <= 100; ++i) module.envoyer(ProtoMNyx::antiAFK());
    for (int i = 1; i <= 100; ++i) {
        const Frame f = trame();
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(f[1], i % 100) << "message " << i;
    }
}

TEST_F(ModuleNyxTest, ServerNoticesAndLanguageDecision) {
    ouvrir();
    TradNyx::ajouterTexteLangue("en", "serveur", "Server");
    TradNyx::ajouterTexteLangue("en", "serveur.extinctionMin", "Shutdown in %1 min");
    TradNyx::ajouterTexteLangue("en", "serveur.extinctionSec", "Shutdown in %1 s");
    MsgNyx bienvenue = MsgNyx::nv(0x1A03);
    bienvenue.e32(3).eChaine("en").eChaine("GB");
    MsgNyx decision = MsgNyx::nv(0xB005);
    decision.eChaine("en").eChaine("gb").eBool(false).eBool(false).eChaine("Verdana");
    MsgNyx minute = MsgNyx::nv(0x1C58);
    // Times are in milliseconds and rounded down: 90000 is past the minute mark and gives "1 min",
    // while 59999 falls under it and gives "59 s".
    minute.e32(90000);
    MsgNyx secondes = MsgNyx::nv(0x1C58);
    secondes.e32(59999);
    MsgNyx notice = MsgNyx::nv(0x0609);
    notice.eChaine("<b>Hi</b> there");
    pair->send(joindre({envoi(bienvenue), envoi(decision), envoi(minute), envoi(secondes), envoi(notice)}));
    attendre([&] { return module.lignes.size() == 3; });
    EXPECT_EQ(module.serveur, "en/GB/3");
    EXPECT_EQ(module.lignes[0].message, "Shutdown in 1 min");
    EXPECT_EQ(module.lignes[0].auteur, "SERVER");
    EXPECT_EQ(module.lignes[1].message, "Shutdown in 59 s");
    EXPECT_EQ(module.lignes[2].message, "Hi there");
    EXPECT_EQ(module.lignes[2].canal, -1);
}

TEST_F(ModuleNyxTest, CloseCodeAndReasonReachTheCallbackOnce) {
    ouvrir();
    pair->close(4001, "Kicked by a moderator");
    attendre([&] { return module.deconnexions > 0; });
    // A condition that is never true turns this into a plain wait, long enough for a second
    // callback to show up if the closure caused one.
    boucle.runUntil([] { return false; }, 100);
    EXPECT_EQ(module.deconnexions, 1);
    EXPECT_FALSE(module.sansConnexion);
    EXPECT_EQ(module.codeFermeture, 4001);
    EXPECT_EQ(module.raisonFermeture, "Kicked by a moderator");
    try {
        module.envoyer(ProtoMNyx::antiAFK());
        FAIL();
    } catch (const ErreurNyx& e) {
        // The code is printed in hexadecimal, then as its two bytes in decimal: 0x1A is 26.
        EXPECT_STREQ(e.what(),
                     "Envoi du paquet 0x1a1a (26, 26) impossible : le client n'est pas connecté au serveur.");
    }
}

// A change to the address already in use must not disturb the connection, so the ping behind it is
// answered on pair. A different address opens a new connection without calling deconnexionSocket,
// since the client is moving and not lost.
TEST_F(ModuleNyxTest, ServerChangeReconnectsWithoutDisconnecting) {
    ouvrir();
    MsgNyx meme = MsgNyx::nv(0x1C62);
    meme.eChaine(pair->address());
    auto autre = std::make_unique<ScriptedPeer>();
    MsgNyx ailleurs = MsgNyx::nv(0x1C62);
    ailleurs.eChaine(autre->address());
    pair->send(joindre({envoi(meme), envoi(ping(2))}));
    EXPECT_EQ(trame()[2], 0x1C);  // still the same connection: the pong
    pair->send(envoi(ailleurs));
    std::optional<Frame> poignee;
    ASSERT_TRUE(surveiller([&] { return (poignee = autre->poll()).has_value(); }));
    EXPECT_EQ((*poignee)[1], 0);  // a new socket numbers from 0
    EXPECT_EQ((*poignee)[2], 0x1C);
    EXPECT_EQ(module.adresseServeur(), autre->address());
    EXPECT_EQ(module.deconnexions, 0);
}

TEST_F(ModuleNyxTest, NoServerEndsWithoutConnection) {
    // The port is read while the peer still exists, then given as the whole list of ports, so the
    // client has no live one to fall back on.
    const int port = pair->port();
    pair.reset();  // nothing listens there any more
    ModuleTest seul{{.boucle = boucle}, "brl-odyssey", "1.2.1", "127.0.0.1", port};
    seul.defPorts({port, port});
    seul.connexion();
    attendre([&] { return seul.deconnexions > 0; });
    EXPECT_TRUE(seul.sansConnexion);
}

TEST_F(ModuleNyxTest, KeepAliveEveryFifteenSeconds) {
    ouvrir();
    for (int i = 1; i <= 2; ++i) module.envoyer(ProtoMNyx::antiAFK());
    trame();
    trame();
    std::optional<Frame> reveil;
    // The limit must exceed the fifteen-second interval, which the default of 5000 would not. The
    // handshake and the two sends used 0, 1 and 2, so the keep-alive carries 3.
    ASSERT_TRUE(surveiller([&] { return (reveil = pair->poll()).has_value(); }, 16000));
    EXPECT_EQ(*reveil, (Frame{0x02, 0x03, 0x1A, 0x1A}));  // the fourth message of the connection
}

// Width, height and pixel count are written independently of the pixel data so that a picture can
// contradict itself. octetsPixels should be a multiple of 4, because the division drops a
// remainder.
MsgNyx captcha(int largeur, int hauteur, int pixels, int octetsPixels) {
    ChaineOctet image;
    image.e16(largeur).e16(hauteur).e16(pixels);
    for (int i = 0; i < octetsPixels / 4; ++i) image.e32(0x11223344 + i);
    MsgNyx m = MsgNyx::nv(0x1A14);
    m.eTableauOctetsCompresse(image.octets());
    return m;
}

// Each bad picture costs only its message: the next ping is still answered.
TEST_F(ModuleNyxTest, CaptchaWhoseSizeDisagreesWithItsPixelsIsDropped) {
    ouvrir();
    // A 21-byte message that used to ask for 17 GB.
    const Frame bombe{0x14, 0x1a, 0x14, 0x00, 0x00, 0x00, 0x0e, 0x78, 0x9c, 0xfb, 0xff,
                      0xff, 0xff, 0x7f, 0x06, 0x06, 0x00, 0x11, 0xf4, 0x03, 0xfd};
    // After the first, in turn: 16384 by 16384 is 268435456 pixels against a count of 4; 3 by 2
    // needs 24 bytes but gets 20, then 28; and an empty picture is refused too.
    const std::vector<Frame> mauvais = {bombe, envoi(captcha(16384, 16384, 4, 16)), envoi(captcha(3, 2, 6, 20)),
                                        envoi(captcha(3, 2, 6, 28)), envoi(captcha(0, 0, 0, 0))};
    for (std::size_t i = 0; i < mauvais.size(); ++i) {
        SCOPED_TRACE(i);
        pair->send(mauvais[i]);
        pair->send(envoi(ping(static_cast<int>(i))));
        // A dropped picture sends nothing, so each turn uses up a single sequence number, the
        // pong's.
        EXPECT_EQ(trame(), (Frame{0x03, static_cast<std::uint8_t>(i + 1), 0x1C, 0x06, static_cast<std::uint8_t>(i)}));
    }
    EXPECT_TRUE(module.captchas.empty());
    pair->send(envoi(captcha(3, 2, 6, 24)));
    attendre([&] { return !module.captchas.empty(); });
    EXPECT_EQ(module.captchas[0].largeur, 3);
    ASSERT_EQ(module.captchas[0].rgba.size(), 24u);
    // The first pixel, 0x11223344, is written high byte first, and red is taken from its low byte.
    EXPECT_EQ(module.captchas[0].rgba[0], 0x44);  // little end first: R
    EXPECT_EQ(module.deconnexions, 0);
}

TEST_F(ModuleNyxTest, MessageThatNeverEndsBreaksTheStreamAfterItsTimeLimit) {
    // presse talks to the same peer as module, which stays unconnected in this test, so the frames
    // taken from pair are its own.
    ModuleTest presse{{.boucle = boucle, .delaiMessagePartielMs = 300}, "brl-odyssey", "1.2.1", pair->address(), 4001};
    presse.connexion();
    trame();  // the handshake
    // Whole messages keep the limit away even with a part of the next one held.
    const Frame c = envoi(chat("A", 0, "un"));
    for (int i = 0; i < 3; ++i) {
        // The first turn sends a whole message and 3 bytes of the next; later turns send the
        // missing part and 3 new bytes. The loop lasts about 600 ms, twice the limit, but each
        // turn completes a message, so the limit is never reached.
        pair->send(joindre({Frame(c.begin() + (i ? 3 : 0), c.end()), Frame(c.begin(), c.begin() + 3)}));
        boucle.runUntil([] { return false; }, 200);
    }
    EXPECT_EQ(presse.lignes.size(), 3u);
    EXPECT_EQ(presse.deconnexions, 0);
    // Nothing more is sent, so the 3 bytes held stay incomplete until the limit closes the
    // connection, and they never become a fourth line.
    attendre([&] { return presse.deconnexions > 0; });
    EXPECT_EQ(presse.codeFermeture, 1002);
    EXPECT_EQ(presse.lignes.size(), 3u);
}

}  // namespace
