/*
 * Feeds hand-built start messages to the reader, first directly and then through a network module.
 * Helpers write the lists, compress them and wrap them as the client receives them. The tests
 * cover a full read, a stop at effect records, and damaged bodies that must leave the static
 * indexes empty and the module working.
 */
#include "client/reseau/InitialisationQOR.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/MsgNyx.h"
#include "platform/app/EventLoop.h"

namespace {

std::vector<std::uint8_t> octets(const ChaineOctet& c) { return {c.octets().begin(), c.octets().end()}; }

// The start data message: code, 32-bit length, then the zlib stream of `listes`.
MsgNyx message(const ChaineOctet& listes) {
    const auto brut = octets(listes);
    // compressBound gives the largest size the stream can need. compress then puts the real size
    // in taille, and the buffer is cut to it so that the length field matches the bytes sent.
    uLongf taille = compressBound(brut.size());
    std::vector<std::uint8_t> compresse(taille);
    compress(compresse.data(), &taille, brut.data(), brut.size());
    compresse.resize(taille);
    auto msg = MsgNyx::nv(InitialisationQOR::C_INITIALISATION);
    msg.e32(compresse.size()).eOctets(compresse);
    return msg;
}

ChaineOctet listesCompletes() {
    ChaineOctet l;
    // An 8-bit count, then a number and a name for each animation.
    l.e8(2).e8(0).eChaine("statique").e8(7).eChaine("marche");
    // The first zero is the effect count; with no effect records in the way, reading can go on to
    // the sounds.
    l.e16(0).e16(0);
    // Sound numbers take 16 bits: 300 would not fit in the 8 bits used for animations.
    l.e16(1).e16(300).eChaine("epee");
    l.e16(0);
    return l;
}

MsgNyx lu(const MsgNyx& msg) {
    MsgNyx m{ChaineOctet(octets(msg))};
    // Takes the message code off, leaving the reader at the 32-bit length.
    m.l16();
    return m;
}

TEST(InitialisationQOR, ReadsTheAnimationAndSoundIndexes) {
    auto msg = lu(message(listesCompletes()));
    const auto d = InitialisationQOR::lire(msg);
    EXPECT_EQ(d.indexAnimation, (std::map<int, std::string>{{0, "statique"}, {7, "marche"}}));
    EXPECT_EQ(d.indexSon, (std::map<int, std::string>{{300, "epee"}}));
    EXPECT_TRUE(d.indexSonLu);
    EXPECT_EQ(d.nonLus(), "");
}

// Effect records hold clips that cannot be read yet: the reading stops there
// and says what it left, sounds included.
TEST(InitialisationQOR, EffectRecordsStopTheReadingAndAreReported) {
    ChaineOctet l;
    l.e8(1).e8(3).eChaine("coup");
    l.e16(2).e16(1).eChaine("fx1");  // a clip record would follow
    auto msg = lu(message(l));
    const auto d = InitialisationQOR::lire(msg);
    EXPECT_EQ(d.indexAnimation.at(3), "coup");
    EXPECT_FALSE(d.indexSonLu);
    EXPECT_EQ(d.nonLus(), "2 effects (the sound index after them is skipped too)");
}

TEST(InitialisationQOR, ACorruptBodyLosesOnlyThatMessage) {
    platform::EventLoop boucle;
    ModuleNyx module({.boucle = boucle}, "brl-odyssey", "1.2.1", "127.0.0.1", 1);
    ProtoQOR::initialisation(module);
    // These maps are static, so they are emptied before and after to keep tests apart.
    BRLOdyssey::indexAnimation.clear();
    BRLOdyssey::indexSon.clear();

    ChaineOctet tronquees;
    tronquees.e8(3).e8(0).eChaine("statique");  // two animations missing
    const auto zlibAbime = [] {
        auto m = MsgNyx::nv(InitialisationQOR::C_INITIALISATION);
        // The length of 4 matches the four bytes that follow, so it is the stream itself that
        // fails.
        m.e32(4).e8(0x78).e8(0x9c).e8(0xff).e8(0xff);
        return m;
    }();
    for (const MsgNyx& mauvais : {message(tronquees), zlibAbime}) {
        module.receptionDonnees(octets(mauvais));
        // The truncated list holds one complete animation, yet it must not be kept: a message
        // counts whole or not at all.
        EXPECT_TRUE(BRLOdyssey::indexAnimation.empty());
    }
    // The same module takes a good message after both bad ones.
    module.receptionDonnees(octets(message(listesCompletes())));
    EXPECT_EQ(BRLOdyssey::indexAnimation.size(), 2u);
    EXPECT_EQ(BRLOdyssey::indexSon.at(300), "epee");
    BRLOdyssey::indexAnimation.clear();
    BRLOdyssey::indexSon.clear();
}

}  // namespace
