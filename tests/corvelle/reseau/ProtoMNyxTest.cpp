/*
 * Checks the bytes of outgoing messages and the errors of the table that links message codes to
 * handlers. The builders return a message that starts with its two-byte code, so tests that read
 * fields back move to position 2 first and then read in the order of writing. A final
 * contenuRestant check catches a field too many.
 */
#include "corvelle/crypt/CryptUtil.h"
#include "corvelle/reseau/ProtoMNyx.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> octets(const MsgNyx& m) { return {m.octets().begin(), m.octets().end()}; }

TEST(ProtoMNyx, LoginCarriesTheHashOrNothing) {
    MsgNyx invite = ProtoMNyx::connexionJoueur("Souris", "");
    invite.defPosition(2);
    EXPECT_EQ(invite.lChaine(), "Souris");
    EXPECT_EQ(invite.lChaine(), "");  // not the hash of the empty text
    EXPECT_EQ(invite.lChaine(), "-");
    EXPECT_EQ(invite.lChaine(), "");
    EXPECT_EQ(invite.l32s(), 0);
    EXPECT_EQ(invite.l8(), 0);
    EXPECT_EQ(invite.lChaine(), "");
    EXPECT_FALSE(invite.contenuRestant());

    MsgNyx normal = ProtoMNyx::connexionJoueur("Ana", "secret");
    normal.defPosition(2);
    normal.lChaine();
    EXPECT_EQ(normal.lChaine(), CryptUtil::hash("secret"));

    // With STEAM the second argument travels as it is, whereas the default type sends its hash.
    MsgNyx magasin = ProtoMNyx::connexionJoueur("765611", "ab01", EnumTypeAuthentification::STEAM);
    magasin.defPosition(2);
    magasin.lChaine();
    EXPECT_EQ(magasin.lChaine(), "ab01");
}

TEST(ProtoMNyx, Builders) {
    struct Cas {
        const char* nom;
        MsgNyx msg;
        std::vector<std::uint8_t> attendu;
    };
    // The byte before the room name depends on the name: 100 for "*a", 0xFF for "a". promoCode
    // sends only the low byte of its number, so 0x1234 becomes 0x34.
    const std::vector<Cas> cas = {
        {"keep-alive", ProtoMNyx::antiAFK(), {0x1A, 0x1A}},
        {"pong", ProtoMNyx::pong(-5), {0x1C, 0x06, 0xFB}},
        {"room with star", ProtoMNyx::changementSalon("*a"), {0x05, 0x26, 100, 0, 2, '*', 'a', 0}},
        {"room", ProtoMNyx::changementSalon("a"), {0x05, 0x26, 0xFF, 0, 1, 'a', 0}},
        {"language", ProtoMNyx::selectionLangue("fr"), {0xB0, 0x01, 0, 2, 'f', 'r'}},
        {"promo", ProtoMNyx::promoCode(0x1234, "X"), {0x42, 0x21, 0x34, 0, 1, 'X'}},
        {"staff chat", ProtoMNyx::messageChatStaff(1, "hi"), {0x06, 0x0A, 1, 0, 2, 'h', 'i'}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(octets(c.msg), c.attendu);
    }
}

TEST(ProtoMNyx, HandshakeFieldOrder) {
    MsgNyx m = ProtoMNyx::connexionServeur({"fr", "UA/1", "brl-odyssey", "1.2.1", ""});
    EXPECT_EQ(m.code(), 0x1C01);
    m.defPosition(2);
    EXPECT_EQ(m.l16(), 4);
    EXPECT_EQ(m.lChaine(), "fr");
    EXPECT_EQ(m.lChaine(), "-");
    EXPECT_EQ(m.lChaine(), "js");
    EXPECT_EQ(m.lChaine(), "UA/1");
    EXPECT_EQ(m.l32s(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.lChaine(), "-");
    EXPECT_EQ(m.l32s(), 0);
    EXPECT_EQ(m.l32s(), 0);
    EXPECT_EQ(m.lChaine(), "brl-odyssey");
    EXPECT_EQ(m.lChaine(), "1.2.1");
    EXPECT_EQ(m.lChaine(), "");
    EXPECT_FALSE(m.contenuRestant());
}

TEST(ProtoMNyx, TableErrors) {
    ProtoMNyx p;
    p.ajouterPaquet(0x1A08, [](MsgNyx&) {});
    try {
        p.ajouterPaquet(0x1A08, [](MsgNyx&) {});
        FAIL();
    } catch (const ErreurNyx& e) {
        EXPECT_STREQ(e.what(), "Impossible d'avoir plusieurs paquets avec le même identifiant : 0x1a08 (26, 8)");
    }
    // The last argument allows a code that is already taken; without it the same call throws, as
    // just above.
    EXPECT_NO_THROW(p.ajouterPaquet(0x1A08, [](MsgNyx&) {}, true));
    MsgNyx m;
    try {
        // A code without a handler throws instead of being skipped silently, so the caller has to
        // catch the error if the stream is to go on. The text shows 0xb005 as its bytes 176 and 5.
        p.receptionMessage(0xB005, m);
        FAIL();
    } catch (const ErreurNyx& e) {
        EXPECT_STREQ(e.what(), "Reception message inconnu : 0xb005 (176, 5)");
    }
}

}  // namespace
