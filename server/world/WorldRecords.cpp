/*
 * Turns the map and the zone's mobiles into the records sent to clients. The conversions go one
 * way: a function reads its argument, fills a new record and returns it, and what it does not set
 * keeps the record's own default. A mobile is described as it stands at the moment of the call.
 */
#include "server/world/WorldRecords.h"

#include "server/accounts/StartingProfile.h"

namespace world_records {
namespace {

constexpr int SHADOW_WIDTH = 40;
constexpr int BODY_RADIUS = 16;

// Sets only the cache code and none of the clip's content, so the code must be one the clip cache
// holds.
DonneeClipAnim cachedClip(std::string_view code) {
    DonneeClipAnim clip;
    clip.typeClipCode = DonneeClipAnim::REFERENCE;
    clip.codeCache = std::string(code);
    return clip;
}

}  // namespace

DonneeMonde world(const WorldMap& map) {
    DonneeMonde w;
    w.couleurFond = map.background;
    for (const auto& s : map.segments) w.segments.push_back({s.id, s.x1, s.y1, s.x2, s.y2});
    return w;
}

DonneeOptionMonde options(const WorldMap& map) {
    DonneeOptionMonde o;
    o.apparitionX = map.spawn.x;
    o.apparitionY = map.spawn.y;
    o.couleurFond = map.background;
    o.lumiereMonde = map.light;
    o.couleurCanopee = map.canopy;
    o.couleurEau = map.water;
    // Stops at the shorter of the two, so a differing length is not read or written out of range.
    for (std::size_t i = 0; i < o.vitessesEau.size() && i < map.waterSpeeds.size(); ++i)
        o.vitessesEau[i] = map.waterSpeeds[i];
    o.listeMusique = map.music;
    return o;
}

DonneeSecteur sector(const WorldMap& map) {
    DonneeSecteur s;
    for (const auto& f : map.flats) {
        DonneeAplat a;
        a.identifiantMobile = f.id;
        a.indexTriage = f.order;
        a.clip.typeClipCode = DonneeClipAnim::IMAGE;
        a.clip.codeAffichage = "@" + f.image;
        a.x = f.x;
        a.y = f.y;
        a.infoCommune.symetrie = f.mirror;
        a.infoCommune.rotation = f.rotation;
        a.couche = f.layer;
        s.aplats.push_back(std::move(a));
    }
    return s;
}

DonneeCreationMobile creation(const Zone::Mobile& mobile) {
    DonneeCreationMobile c;
    DonneeMobile& m = c.mobile;
    // Bots count as players here, so clients are told of them in the same way.
    bool player = mobile.kind != Zone::Kind::Villager;
    m.typeMobile = player ? DonneeMobile::JOUEUR : VILLAGER_KIND;
    m.identifiantMobile = mobile.id;
    m.peutSubirCollisions = true;
    m.apparitionAlpha = m.disparitionAlpha = true;
    m.estVersLaDroite = mobile.facingRight;
    m.nom = mobile.name;
    m.largeurOmbre = SHADOW_WIDTH;
    // The zone keeps positions in double; they are rounded to 32-bit floats here.
    m.x = static_cast<float>(mobile.position.x);
    m.y = static_cast<float>(mobile.position.y);
    m.rayonInterne = BODY_RADIUS;
    // Zone gives players and bots no clip or look, so the starting profile supplies them.
    if (player) {
        m.clip = cachedClip(starting_profile::CHARACTER_CLIP);
        m.look = starting_profile::outfit();
        m.armeDroite = starting_profile::rightHand();
    } else {
        m.clip = cachedClip(mobile.clip);
        m.look = starting_profile::lookOf(mobile.look);
    }
    c.caracteristique.vitesseDeplacement = mobile.speed;
    return c;
}

}  // namespace world_records
