/*
 * Checks the clip records the server hands out in the start data, fetched over HTTP, and in the
 * cache block sent after a login. One test gathers the picture names in those records, fetches
 * each picture and compares its size with the drawing list in rig. Another looks up the effects,
 * animations and postures the client needs, and the last encodes records, decodes them and
 * compares the bytes with no server running. The first two each start a ServerProcess of their
 * own, so they share no state.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/ChaineOctet.h"
#include "corvelle/reseau/MsgNyx.h"
#include "GameClient.h"
#include "server/http/StartData.h"
#include "server/protocol/Codes.h"
#include "server/world/StartIndexes.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"
#include "tools/content/rig/GameContent.h"

namespace {

// Every picture path (under the content server) that a clip record names,
// with the source prefixes as the client resolves them.
class PictureWalk {
public:
    // Relative to /content/ and without a leading slash. Being a set, it counts a picture once
    // however many records name it, which the comparison with the drawing count relies on.
    std::set<std::string> paths;
    std::set<std::string> slots;

    // A clip's own sourceLocale replaces the inherited one, and whichever applies is handed down
    // to its animations. With aSource false, a filled sourceLocale is ignored.
    void clip(const DonneeClipAnim& c, const std::string& inherited = "") {
        const std::string source = c.aSource && !c.sourceLocale.empty() ? c.sourceLocale : inherited;
        if (c.typeClipCode == DonneeClipAnim::IMAGE) shown(c.codeAffichage, source);
        if (c.typeClipCode == DonneeClipAnim::TIMELINE && c.bibliotheque)
            for (const auto& definition : c.bibliotheque->listeInfoClip)
                for (const auto& track : definition.listeEnfant) shown(track.nom, source);
        for (const auto& a : c.animations) clip(a.clip, source);
    }

    void element(const ElementLook& e) {
        for (const auto& piece : e.listeMorceaux) paths.insert(rig::piecePath(piece.code, piece.nom));
    }

private:
    // "@+" has to be tested before "@", which it also matches. With source "s/", "@+a.png" gives
    // "anim/a.png" and "@a.png" gives "s/a.png"; the source is joined as it stands, so it must
    // bring its own slash. Names with none of these prefixes are ignored.
    void shown(const std::string& name, const std::string& source) {
        if (name.starts_with("@+"))
            paths.insert("anim/" + name.substr(2));
        else if (name.starts_with("@"))
            paths.insert(source + name.substr(1));
        else if (name.starts_with("#"))
            slots.insert(name.substr(1));
    }
};

// EXPECT is used because ASSERT can only appear in a function returning void; after a bad status
// the code still goes on to parse the body.
DonneesInitialisation fetchStartData(const ServerProcess& server) {
    HttpResult result = httpRequest(server.httpPort(), "/ressources/data.bin?v1.2.1");
    EXPECT_EQ(result.status, 200);
    MsgNyx file(std::vector<std::uint8_t>(result.body.begin(), result.body.end()));
    EXPECT_EQ(file.l16(), codes::START_DATA);
    return DonneesInitialisation::lire(file);
}

CachePicto fetchClipCache(const ServerProcess& server) {
    GameClient client(server.wsPort());
    client.greet();
    client.send(request::login("Souris", ""));
    MsgNyx block = client.receiveCode(codes::CLIP_CACHE);
    return CachePicto::lire(block);
}

// The map points into the caller's vector, which must outlive it and stay unchanged. If two
// drawings shared a path, the later one would win.
std::map<std::string, const rig::Drawing*> byPath(const std::vector<rig::Drawing>& drawings) {
    std::map<std::string, const rig::Drawing*> out;
    for (const auto& d : drawings) out[d.path] = &d;
    return out;
}

TEST(ClipContent, EveryPictureTheServedRecordsNameIsServedAtItsDescribedSize) {
    ServerProcess server;
    const DonneesInitialisation start = fetchStartData(server);
    const CachePicto cache = fetchClipCache(server);

    PictureWalk walk;
    for (const auto& e : start.effets) walk.clip(e.clip);
    for (const auto& m : start.monstres) walk.clip(m.clip);
    for (const auto& [id, element] : start.vetements) walk.element(element);
    for (const auto& entry : cache.entrees) {
        SCOPED_TRACE(entry.code);
        ASSERT_TRUE(entry.clip) << entry.erreur;
        walk.clip(*entry.clip);
    }
    // Weapon appearances travel in later messages; they name pieces all the same.
    for (const auto& weapon : rig::weapons()) walk.element(*weapon.apparence);

    const auto drawings = rig::drawings();
    const auto described = byPath(drawings);
    // Equal counts, together with the lookup of each path below, show that the records and the
    // drawings name the same pictures.
    EXPECT_EQ(walk.paths.size(), drawings.size()) << "every drawing is named by some record";
    for (const auto& path : walk.paths) {
        SCOPED_TRACE(path);
        HttpResult picture = httpRequest(server.httpPort(), "/content/" + path + "?v=1.2.1");
        EXPECT_EQ(picture.status, 200);
        EXPECT_EQ(picture.contentType, "image/png");
        auto it = described.find(path);
        ASSERT_NE(it, described.end()) << "named by a record but not described";
        EXPECT_EQ(pngSize(picture.body), std::make_pair(it->second->width, it->second->height));
    }
    for (std::string slot : {"tete", "lunette", "cou", "corps", "arme1", "arme2", "objet", "poids"})
        EXPECT_TRUE(walk.slots.contains(slot)) << slot;
}

TEST(ClipContent, TheStartDataAndCacheHoldWhatTheClientAsksFor) {
    ServerProcess server;
    const DonneesInitialisation start = fetchStartData(server);
    std::set<int> effects;
    for (const auto& e : start.effets) effects.insert(e.identifiant);
    for (int code : {1, 4, 9, 12, 26, 31, 33, 34, 36, 37, 38, 39, 40, 45, 46, 47, 48, 56, 72, 83, 87, 108, 109, 110})
        EXPECT_TRUE(effects.contains(code)) << "effect " << code;
    EXPECT_EQ(start.monstres.size(), 3u);
    EXPECT_FALSE(start.vetements.empty());
    EXPECT_EQ(start.indexSon.size(), soundIndex().size()) << "the lists after the clips were read";

    const CachePicto cache = fetchClipCache(server);
    // The assertions after the search guard the iterator and then the clip before either is
    // dereferenced.
    auto rig = std::find_if(cache.entrees.begin(), cache.entrees.end(), [](const auto& e) { return e.code == "souris"; });
    ASSERT_NE(rig, cache.entrees.end());
    ASSERT_TRUE(rig->clip);
    std::set<std::string> animations;
    for (const auto& a : rig->clip->animations) animations.insert(a.nom);
    for (const auto& a : animationIndex()) EXPECT_TRUE(animations.contains(std::string(a.name))) << a.name;
    for (std::string posture : {"statique:stun", "statique:arc", "statique:arcG"})
        EXPECT_TRUE(animations.contains(posture)) << posture;
    EXPECT_EQ(cache.entrees.size(), 4u) << "the rig and three pets";
}

// Copies the octets out, since the writer that holds them is destroyed on return.
std::vector<std::uint8_t> bytesOf(const DonneeClipAnim& clip) {
    ChaineOctet out;
    clip.ecrire(out);
    auto b = out.octets();
    return {b.begin(), b.end()};
}

// What the description builds survives the wire unchanged: values already on
// the record's grid, sequences, labels and anchors all come back.
TEST(ClipContent, TheDescribedRecordsReencodeByteForByte) {
    std::vector<std::pair<std::string, DonneeClipAnim>> clips = rig::cachedClips();
    for (auto& e : rig::effects()) clips.emplace_back("effect " + std::to_string(e.id), std::move(e.clip));
    for (auto& m : rig::monsters()) clips.emplace_back(m.cacheCode, std::move(m.clip));
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const auto first = bytesOf(clip);
        ChaineOctet in(first);
        // Comparing the second encoding with the first covers reader and writer without needing an
        // equality test on clips.
        EXPECT_EQ(bytesOf(DonneeClipAnim::lire(in)), first);
        // Leftover octets would mean the reader stopped short of what the writer produced.
        EXPECT_FALSE(in.contenuRestant());
    }

    // The block form carries the lists without the message code or the compression that the served
    // file adds.
    ChaineOctet start;
    startData().ecrireBloc(start);
    ChaineOctet again(std::vector<std::uint8_t>(start.octets().begin(), start.octets().end()));
    ChaineOctet rewritten;
    DonneesInitialisation::lireBloc(again).ecrireBloc(rewritten);
    EXPECT_TRUE(std::ranges::equal(rewritten.octets(), start.octets()));

    for (const auto& weapon : rig::weapons()) {
        SCOPED_TRACE(weapon.identifiant);
        ChaineOctet out;
        weapon.ecrire(out);
        ChaineOctet in(std::vector<std::uint8_t>(out.octets().begin(), out.octets().end()));
        ChaineOctet back;
        DonneeArme::lire(in)->ecrire(back);
        EXPECT_TRUE(std::ranges::equal(back.octets(), out.octets()));
    }
}

}  // namespace
