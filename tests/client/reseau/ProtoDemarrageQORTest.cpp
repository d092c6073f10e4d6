// The start data and the clip cache block through the real dispatcher: every
// registry filled, a bad body keeping what was there, effects copied.
#include "client/reseau/ProtoDemarrageQOR.h"

#include <gtest/gtest.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/app/EventLoop.h"
#include "support/LogCapture.h"

namespace {

std::vector<std::uint8_t> octets(const ChaineOctet& c) { return {c.octets().begin(), c.octets().end()}; }

// Pictures are not fetched here: every URL gets an empty texture.
struct SansImages : SourceTexturesClip {
    // Clips can be built from messages without a network or a renderer; the tests look at
    // codeAffichage, never at pixels.
    platform::gfx::Texture charger(const std::string&) override { return {}; }
};

// The leading '@' is part of the stored code, so the expected values below carry it too.
DonneeClipAnim image(const std::string& chemin) {
    DonneeClipAnim c;
    c.codeAffichage = "@" + chemin;
    return c;
}

// One small entry for each registry the tests read. The effect has a cache code and the monster
// has an empty one, so a single set of data covers both paths of the clip cache. Ids 300 and 260
// do not fit in one byte, so a reader taking too few bytes would file them under another key.
DonneesInitialisation donnees() {
    DonneesInitialisation d;
    d.indexAnimation = {{0, "statique"}, {7, "marche"}};
    d.effets.push_back({.identifiant = 9, .codeCache = "fx9", .clip = image("fx/etincelle.png"), .orientable = true,
                        .etirable = true, .decalageEtirement = -4, .largeurEtirement = 120});
    d.monstres.push_back({.identifiant = 3, .codeCache = "", .clip = image("monstres/limace.png")});
    d.indexSon = {{300, "epee"}};
    d.vetements.push_back({260, ElementLook{.identifiant = 260, .ordre = 0, .listeMorceaux = {{.nom = "tete"}}}});
    return d;
}

// The cut is made before compression: the message still inflates correctly, but the block inside
// ends coupe bytes too early. This reaches the block reader's own end check, which a damaged
// compressed stream would never get to.
MsgNyx initialisation(const DonneesInitialisation& d, std::size_t coupe = 0) {
    ChaineOctet bloc;
    d.ecrireBloc(bloc);
    auto m = MsgNyx::nv(ProtoDemarrageQOR::C_INITIALISATION);
    m.eTableauOctetsCompresse(bloc.octets().first(bloc.taille() - coupe));
    return m;
}

class ProtoDemarrageQORTest : public ::testing::Test {
protected:
    // The texture source is set before a message can arrive, since decoding start data builds
    // clips and clips load pictures. ProtoQOR::initialisation then prepares the module that
    // recevoir feeds.
    ProtoDemarrageQORTest() {
        SourceTexturesClip::defSource(&images);
        ProtoQOR::initialisation(module);
    }
    // The registries are static and would carry entries into the next test. The source is unset as
    // well, because it points at a member about to be destroyed.
    ~ProtoDemarrageQORTest() override {
        BRLOdyssey::vider();
        BRLOdyssey::indexAnimation.clear();
        BRLOdyssey::indexSon.clear();
        SourceTexturesClip::defSource(nullptr);
    }
    // Hands the serialized message straight to the module's receiving end, so decoding and
    // dispatch run as for real data.
    void recevoir(const MsgNyx& m) { module.receptionDonnees(octets(m)); }

    SansImages images;
    platform::EventLoop boucle;
    // Built from boucle, which therefore has to be declared above it.
    ModuleNyx module{{.boucle = boucle}, "brl-odyssey", "1.2.1", "127.0.0.1", 1};
};

}  // namespace

TEST_F(ProtoDemarrageQORTest, StartDataFillsEveryRegistry) {
    recevoir(initialisation(donnees()));
    EXPECT_EQ(BRLOdyssey::indexAnimation.at(7), "marche");
    EXPECT_EQ(BRLOdyssey::indexSon.at(300), "epee") << "the sound index comes after the clips";
    const auto& fx = BRLOdyssey::indexFX.at(9);
    ASSERT_TRUE(fx.clip);
    EXPECT_EQ(fx.clip->codeAffichage, "@fx/etincelle.png");
    EXPECT_TRUE(fx.orientable);
    EXPECT_EQ(fx.decalageEtirement, -4);
    EXPECT_EQ(fx.largeur, 120);
    EXPECT_EQ(ClipAnim::indexCacheClipAnim.at("fx9"), fx.clip) << "a cache code caches the clip too";
    EXPECT_EQ(BRLOdyssey::indexMonstre.at(3)->codeAffichage, "@monstres/limace.png");
    EXPECT_EQ(ClipAnim::indexCacheClipAnim.size(), 1u) << "an empty cache code caches nothing";
    EXPECT_EQ(BRLOdyssey::indexVetement.at(260).listeMorceaux.at(0).nom, "tete");

    const auto copie = BRLOdyssey::recupFX(9);
    // The caller gets a separate clip with the same picture, so changing it leaves the registered
    // one alone.
    EXPECT_NE(copie, fx.clip);
    EXPECT_EQ(copie->codeAffichage, fx.clip->codeAffichage);
}

TEST_F(ProtoDemarrageQORTest, ABadBodyKeepsWhatWasThere) {
    recevoir(initialisation(donnees()));
    LogCapture log;
    auto zlibAbime = MsgNyx::nv(ProtoDemarrageQOR::C_INITIALISATION);
    // The length 4 matches the four bytes that follow. 0x78 0x9c is a valid zlib header, but 0xff
    // opens a deflate block of the reserved type, so inflating fails right after the header.
    zlibAbime.e32(4).e8(0x78).e8(0x9c).e8(0xff).e8(0xff);
    auto autre = donnees();
    // Key 300 exists already and effect 10 does not, so the checks below would notice both an
    // overwrite and an addition.
    autre.indexSon = {{300, "autre"}};
    autre.effets[0].identifiant = 10;
    // Three ways to fail: a block 5 bytes short, a broken compressed stream, and new data missing
    // just its last byte. In the last one nearly everything can be read, so registries filled
    // while reading would already show "autre" or effect 10. Nothing may be applied until the
    // whole block has been read.
    for (const MsgNyx& mauvais : {initialisation(donnees(), 5), zlibAbime, initialisation(autre, 1)}) recevoir(mauvais);
    EXPECT_EQ(BRLOdyssey::indexSon.at(300), "epee");
    EXPECT_FALSE(BRLOdyssey::indexFX.contains(10));
    EXPECT_TRUE(BRLOdyssey::indexFX.contains(9));
    EXPECT_TRUE(log.contains("0x8000")) << log.text();
}

TEST_F(ProtoDemarrageQORTest, CacheBlockCachesEachGoodClipAndNamesTheRefusedOne) {
    LogCapture log;
    ChaineOctet bloc, bon, mauvais;
    image("picto/etoile.png").ecrire(bon);
    // A damaged clip record inside a well-formed block: the length written for it below is right,
    // and the fault lies in its contents.
    mauvais.e16(0xFFFF).e8(DonneeClipAnim::IMAGE).eChaine("@b.png").eBool(true).e8(0);
    // The block is a count, then for each clip its name, its size in bytes and the record itself.
    bloc.e16(2).eChaine("etoile").e32(bon.taille()).eChaineOctet(bon);
    bloc.eChaine("casse").e32(mauvais.taille()).eChaineOctet(mauvais);
    auto m = MsgNyx::nv(ProtoDemarrageQOR::C_CACHE_PICTO);
    m.eTableauOctetsCompresse(bloc.octets());
    recevoir(m);
    // Unlike the start data, this block is not all or nothing: the good clip stays cached although
    // a later one is refused.
    EXPECT_EQ(ClipAnim::indexCacheClipAnim.at("etoile")->codeAffichage, "@picto/etoile.png");
    EXPECT_FALSE(ClipAnim::indexCacheClipAnim.contains("casse"));
    EXPECT_TRUE(log.contains("\"casse\" refused")) << log.text();
}

TEST_F(ProtoDemarrageQORTest, AnUnknownEffectGivesAnEmptyClip) {
    LogCapture log;
    const auto clip = BRLOdyssey::recupFX(77);
    // An unknown id still returns a clip object, so the caller gets no null pointer, just nothing
    // to show.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->children().empty());
    EXPECT_TRUE(log.contains("FX inconnu : 77")) << log.text();
}
