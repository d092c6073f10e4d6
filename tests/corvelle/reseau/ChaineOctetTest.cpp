/*
 * Pins down the byte format of the network stream class and of the message type built on it. A
 * stream has one position that both reads and writes move, so tests write fields, rewind, and read
 * them back in the same order. Other cases compare raw bytes with hand-written ones, because a
 * round trip alone would not notice a reader and a writer that share the same mistake. Short
 * input, negative lengths and oversized data are expected to end in ErreurNyx.
 */
#include "corvelle/reseau/ChaineOctet.h"
#include "corvelle/reseau/MsgNyx.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using Octets = std::vector<std::uint8_t>;

Octets ecrit(const ChaineOctet& c) { return {c.octets().begin(), c.octets().end()}; }

TEST(ChaineOctet, PrimitivesReadBigEndian) {
    ChaineOctet c(Octets{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x02, 0x01, 0x80});
    // Going back with defPosition lets the same FF FF be read as 65535 unsigned and as -1 signed;
    // from position 4, FF FF FF FE is -2.
    EXPECT_EQ(c.l16(), 65535);
    c.defPosition(0);
    EXPECT_EQ(c.l16s(), -1);
    c.defPosition(4);
    EXPECT_EQ(c.l32s(), -2);
    EXPECT_FALSE(c.lBool());  // 0x02 is not true
    EXPECT_TRUE(c.lBool());
    EXPECT_EQ(c.l8s(), -128);
    EXPECT_FALSE(c.contenuRestant());
}

TEST(ChaineOctet, WritesRoundTrip) {
    ChaineOctet c;
    // e8 keeps only the low eight bits: 300 is 0x12C, so 0x2C is stored and 44 is read back.
    c.eBool(true).e8(300).e16(-2).e24(0x123456).e32(-5).e64(1700000000123LL).eFloat(1.5f).eChaine("héllo");
    c.resetPosition();
    EXPECT_TRUE(c.lBool());
    EXPECT_EQ(c.l8(), 300 & 0xFF);
    EXPECT_EQ(c.l16s(), -2);
    EXPECT_EQ(c.l8(), 0x12);
    EXPECT_EQ(c.l16(), 0x3456);
    EXPECT_EQ(c.l32s(), -5);
    EXPECT_EQ(c.l64s(), 1700000000123LL);
    EXPECT_EQ(c.lFloat(), 1.5f);
    EXPECT_EQ(c.lChaine(), "héllo");
    EXPECT_FALSE(c.contenuRestant());
}

TEST(ChaineOctet, WireForms) {
    struct Cas {
        const char* nom;
        std::function<void(ChaineOctet&)> ecrire;
        Octets attendu;
    };
    // A varint carries seven bits per byte, low group first, with the top bit set when more
    // follow: 300 is 2 * 128 + 44, hence AC 02. The signed form takes bit 6 of the last byte as
    // the sign, so 64 needs a second byte (C0 00), since 0x40 alone means -64.
    const std::vector<Cas> cas = {
        {"empty text", [](ChaineOctet& c) { c.eChaine(""); }, {0x00, 0x00}},
        {"e acute", [](ChaineOctet& c) { c.eChaine("\u00e9"); }, {0x00, 0x02, 0xC3, 0xA9}},
        {"U+1F600", [](ChaineOctet& c) { c.eChaine("\U0001F600"); }, {0x00, 0x04, 0xF0, 0x9F, 0x98, 0x80}},
        {"float 1.5", [](ChaineOctet& c) { c.eFloat(1.5f); }, {0x3F, 0xC0, 0x00, 0x00}},
        {"varint 300", [](ChaineOctet& c) { c.eDynNS(300); }, {0xAC, 0x02}},
        {"signed -1", [](ChaineOctet& c) { c.ecr(-1); }, {0x7F}},
        {"signed 64", [](ChaineOctet& c) { c.ecr(64); }, {0xC0, 0x00}},
        {"signed -64", [](ChaineOctet& c) { c.ecr(-64); }, {0x40}},
        {"signed 63", [](ChaineOctet& c) { c.ecr(63); }, {0x3F}},
        {"e64 -1", [](ChaineOctet& c) { c.e64(-1); }, Octets(8, 0xFF)},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        ChaineOctet c;
        k.ecrire(c);
        EXPECT_EQ(ecrit(c), k.attendu);
    }
}

TEST(ChaineOctet, VariableLengthIntegersRoundTrip) {
    // Near the end of a stream and with plenty of bytes after: both read paths.
    for (int marge : {0, 8}) {
        // The values sit on both sides of the size steps: 63/64 and -64/-65 for one signed byte,
        // 127/128 for one unsigned byte. 8191 and -8192 are the last that fit in two signed bytes.
        for (std::int32_t v : {0, 1, -1, 63, 64, -64, -65, 127, 128, 8191, -8192, 1 << 20, -(1 << 27), INT32_MAX,
                               INT32_MIN}) {
            SCOPED_TRACE(std::to_string(v) + " margin " + std::to_string(marge));
            ChaineOctet c;
            // The filler is 0xFF because its top bit reads as "more follows": a reader that ran
            // past the end of a number would pick up wrong bits.
            c.ecr(v).eDynNS(static_cast<std::uint32_t>(v)).eOctets(std::vector<std::uint8_t>(marge, 0xFF));
            c.resetPosition();
            EXPECT_EQ(c.lec(), v);
            EXPECT_EQ(c.lDynNS(), static_cast<std::uint32_t>(v));
        }
        // Five groups, the last with its top bit set: still five bytes.
        Octets cinq{0x81, 0x80, 0x80, 0x80, 0x80, 0x07};
        cinq.resize(cinq.size() + static_cast<std::size_t>(marge));
        ChaineOctet c(cinq);
        EXPECT_EQ(c.lDynNS(), 1u);
        EXPECT_EQ(c.l8(), 7);
    }
    ChaineOctet sept(Octets{0x7F});
    EXPECT_EQ(sept.lec(), -1);
}

TEST(ChaineOctet, OverrunThrowsAndKeepsPosition) {
    ChaineOctet c(Octets{0x00, 0x05, 'a', 'b'});  // text of 5 bytes with 2 present
    try {
        c.lChaine();
        FAIL() << "no error";
    } catch (const ErreurNyx& e) {
        EXPECT_STREQ(e.what(), "Dépassement du tampon");
    }
    // A failed read leaves the position where it was, even though the two length bytes were
    // readable. This is why l16 below still finds the 5 after three failures.
    EXPECT_EQ(c.recupPosition(), 0u);
    EXPECT_THROW(c.l64s(), ErreurNyx);
    EXPECT_THROW(c.lChaineOctet(5), ErreurNyx);
    EXPECT_EQ(c.l16(), 5);
    ChaineOctet dyn(Octets{0x80, 0x80});
    EXPECT_THROW(dyn.lDynNS(), ErreurNyx);
    EXPECT_EQ(dyn.recupPosition(), 0u);
    // Read as a signed 32-bit number this length is -1, which must be refused rather than used as
    // a size.
    ChaineOctet negatif(Octets{0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(negatif.lTableauOctets(), ErreurNyx);
}

TEST(ChaineOctet, LongTextIsCutAtACharacterBoundary) {
    ChaineOctet c;
    c.eChaine(std::string(70000, 'a'));
    c.resetPosition();
    EXPECT_EQ(c.l16(), 65535);
    ChaineOctet accents;
    std::string texte;
    for (int i = 0; i < 40000; ++i) texte += "\u00e9";  // 2 bytes each: 65535 falls inside one
    accents.eChaine(texte);
    accents.resetPosition();
    // The odd limit is lowered by one byte to keep whole characters: 32767 of them make 65534
    // bytes.
    EXPECT_EQ(accents.lChaine().size(), 65534u);
}

TEST(ChaineOctet, LenientDecodingKeepsLoneSurrogates) {
    // A lone high surrogate in its 3-byte form survives a read and a write.
    ChaineOctet c(Octets{0x00, 0x04, 0xED, 0xA0, 0x80, 'x'});
    const std::string s = c.lChaine();
    ChaineOctet retour;
    retour.eChaine(s);
    EXPECT_EQ(ecrit(retour), (Octets{0x00, 0x04, 0xED, 0xA0, 0x80, 'x'}));
    // Malformed bytes follow the protocol's lenient rules.
    ChaineOctet sur(Octets{0x00, 0x02, 0xC0, 0xAF});  // overlong "/"
    EXPECT_EQ(sur.lChaine(), "/");
    ChaineOctet hors(Octets{0x00, 0x04, 0xF4, 0x90, 0x80, 0x80});  // beyond U+10FFFF
    EXPECT_EQ(hors.lChaine(), "\uFFFD");
    // Two 3-byte surrogates make one character, as the sender meant.
    ChaineOctet paire(Octets{0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80});
    // ED A0 BD is U+D83D and ED B8 80 is U+DE00, the two UTF-16 halves of U+1F600.
    EXPECT_EQ(paire.lChaine(), "\U0001F600");
}

TEST(ChaineOctet, SubStreamsAndArraysShareStorage) {
    ChaineOctet c(Octets{0, 0, 0, 3, 7, 8, 9, 0xAA, 0xBB});
    const auto tableau = c.lTableauOctets();
    ASSERT_EQ(tableau.size(), 3u);
    EXPECT_EQ(tableau[0], 7);
    ChaineOctet sous = c.lChaineOctet(2);
    EXPECT_EQ(sous.l16(), 0xAABB);
    // The sub-stream stops at its own two bytes, and the parent has already moved past them.
    EXPECT_THROW(sous.l8(), ErreurNyx);
    EXPECT_FALSE(c.contenuRestant());
}

// compress() needs room for the worst case and puts the real length in n, so the buffer is sized
// by compressBound and trimmed afterwards.
Octets zlib(const Octets& brut) {
    uLongf n = compressBound(static_cast<uLong>(brut.size()));
    Octets sortie(n);
    compress(sortie.data(), &n, brut.data(), static_cast<uLong>(brut.size()));
    sortie.resize(n);
    return sortie;
}

TEST(ChaineOctet, CompressedArrays) {
    const Octets brut(100000, 0x42);
    const Octets z = zlib(brut);
    ChaineOctet c;
    c.e32(static_cast<std::int64_t>(z.size())).eOctets(z).e32(0).e32(3).eOctets(Octets{1, 2, 3});
    c.resetPosition();
    // The second read works only if the first consumed exactly its announced length; a length of 0
    // gives an empty array with no zlib data behind it.
    EXPECT_EQ(c.lTableauOctetsCompresse(), brut);
    EXPECT_TRUE(c.lTableauOctetsCompresse().empty());
    EXPECT_THROW(c.lTableauOctetsCompresse(), ErreurNyx);  // not zlib
}

TEST(ChaineOctet, InflatedSizeIsCapped) {
    // One byte over the limit once inflated, yet far smaller when compressed, so only a check on
    // the output size can refuse it.
    const Octets bombe = zlib(Octets(ChaineOctet::TAILLE_MAX_DECOMPRESSE + 1, 0));
    ChaineOctet c;
    c.e32(static_cast<std::int64_t>(bombe.size())).eOctets(bombe);
    c.resetPosition();
    EXPECT_THROW(c.lTableauOctetsCompresse(), ErreurNyx);
}

TEST(ChaineOctet, WritingBelowTheEndShortensTheStream) {
    ChaineOctet c;
    c.e32(0x01020304);
    c.defPosition(1);
    // Writing at position 1 drops the old 02 03 04 instead of replacing one byte in the middle.
    c.e8(9);
    EXPECT_EQ(ecrit(c), (Octets{1, 9}));
}

TEST(MsgNyx, Envelope) {
    MsgNyx m = MsgNyx::nv(0x9006);
    m.eBool(true);
    EXPECT_EQ(ecrit(m), (Octets{0x90, 0x06, 0x01}));
    // The size counts neither itself nor the sequence byte after it: 3 here. Below it is 2 + 198 =
    // 200, encoded C8 01, which makes 2 + 1 + 200 = 203 bytes.
    EXPECT_EQ(m.recupMessageAvecEntete(7), (Octets{0x03, 0x07, 0x90, 0x06, 0x01}));
    MsgNyx grand = MsgNyx::nv(0x0101);
    grand.eOctets(Octets(198, 0));
    const auto enveloppe = grand.recupMessageAvecEntete(0);
    EXPECT_EQ(enveloppe[0], 0xC8);
    EXPECT_EQ(enveloppe[1], 0x01);
    EXPECT_EQ(enveloppe.size(), 203u);
}

}  // namespace
