/*
 * Builds the clips of the monsters and pets from hand-placed parts. Each creature function lists
 * its pictures with a role, a position and a phase; build() then makes one track per part for
 * every motion, with keysOf() choosing the key frames and cycleKey() or strikeKey() working out
 * the pose on each. Looping motions run on sines, one-off moves on a strength from 0 to 1.
 * critterDrawings() walks the same creature lists, so the pictures drawn are the ones the clips
 * name.
 */
#include "tools/content/rig/Critters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/rig/Timeline.h"

namespace rig {

namespace {

constexpr double TAU = 2 * std::numbers::pi;
constexpr std::uint32_t DARK = 0x2A1E1A;

// How a part moves: the body bobs and squashes, legs swing, wings flap.
enum class Role { Body, Leg, Wing };

struct Part {
    Drawing picture;
    Role role;
    double x, y;
    double phase = 0;  // share of a cycle this part runs ahead
    std::uint32_t tint = 0xFFFFFF;
};

struct Critter {
    int id;
    std::string name;
    // Folder with its closing slash; the path of each picture in `parts` begins with it.
    std::string source;
    std::vector<Part> parts;
    bool flies = false;
};

enum class Motion { Idle, Walk, Hit, Attack, Death };

struct MotionSpec {
    std::string name;
    Motion motion;
    int frames;
    bool loop;
};

Key cycleKey(const Part& p, Motion m, bool flies, double t, int frame) {
    // keysOf() asks for quarter cycles, so with phase 0 this runs 0, 1, 0, -1, 0. A phase of 0.5
    // gives the reverse, which is how two legs swing apart.
    const double s = std::sin((t + p.phase) * TAU);
    Key k{frame, p.x, p.y, 0, 1, 1, 1, p.tint};
    const double hop = m == Motion::Walk ? 4 : 1.5;
    if (flies) k.y += -3 * s;
    switch (p.role) {
    case Role::Body:
        // y grows downwards, so the minus lifts. The absolute value gives two hops a cycle, 4
        // pixels high in a walk. A flier already has its hover and takes no hop.
        k.y += flies ? 0 : -hop * std::abs(s);
        k.scaleY = 1 + (m == Motion::Walk ? 0.08 : 0.04) * s;
        // Width gives back what height takes: a walk at s = 1 is 1.08 high and 0.92 wide.
        k.scaleX = 2 - k.scaleY;
        break;
    case Role::Leg: k.rotation = (m == Motion::Walk ? 0.5 : 0.08) * s; break;
    // Two beats a cycle: on the quarter-cycle keys the cosine is 1, -1, 1, -1, 1, so the wing goes
    // between full height and 0.3. Keys at half cycles alone would see only the 1 and lose the
    // flap.
    case Role::Wing: k.scaleY = 0.65 + 0.35 * std::cos(t * 2 * TAU); break;
    }
    return k;
}

// A one-off move: 0 rest, 1 the strongest point.
Key strikeKey(const Part& p, Motion m, double amount, int frame) {
    Key k{frame, p.x, p.y, 0, 1, 1, 1, p.tint};
    if (m == Motion::Hit) {
        k.x -= 4 * amount;
        k.scaleY = 1 - 0.25 * amount;
        // Strength 0 keeps the part's own tint, so the first and last keys of a hit show the
        // normal colour.
        k.tint = amount > 0 ? 0xFFB0B0 : p.tint;
    } else if (m == Motion::Attack) {
        k.x += 10 * amount;
        k.scaleX = 1 + 0.2 * amount;
    } else {
        // Only the body sinks; other parts flatten where they are. At strength 1 a part is 0.3
        // high and 0.4 opaque.
        k.y += p.role == Role::Body ? 2 * amount : 0;
        k.scaleY = 1 - 0.7 * amount;
        k.alpha = 1 - 0.6 * amount;
    }
    return k;
}

std::vector<Key> keysOf(const Part& p, const Critter& c, const MotionSpec& s) {
    std::vector<Key> keys;
    const int last = s.frames - 1;
    if (s.motion == Motion::Idle || s.motion == Motion::Walk) {
        // The first division must stay in floating point, while the second rounds down to a whole
        // frame: 40 frames give keys on 0, 9, 19, 29 and 39. The first and last fall on the same
        // point of the sine, so the loop joins.
        for (int i = 0; i <= 4; ++i) keys.push_back(cycleKey(p, s.motion, c.flies, i / 4.0, i * last / 4));
    } else if (s.motion == Motion::Death) {
        // Two equal keys hold the collapsed pose to the end: 24 frames give 0, 15 and 23.
        keys = {strikeKey(p, s.motion, 0, 0), strikeKey(p, s.motion, 1, last * 2 / 3), strikeKey(p, s.motion, 1, last)};
    } else {
        // The peak lands on frame 11 of a 20-frame attack and on frame 6 of a 12-frame hit, then
        // the part returns to rest.
        keys = {strikeKey(p, s.motion, 0, 0), strikeKey(p, s.motion, 1, 11 * last / 19), strikeKey(p, s.motion, 0, last)};
    }
    return keys;
}

DonneeClipAnim build(const Critter& c, const std::vector<MotionSpec>& specs) {
    std::vector<AnimationCreature> animations;
    for (const auto& s : specs) {
        std::vector<InfoEnfantClipAnim> tracks;
        for (const auto& p : c.parts) tracks.push_back(imageTrack(p.picture, c.source, keysOf(p, c, s), s.frames));
        animations.push_back({s.name, timeline(s.name, s.frames, s.loop, std::move(tracks))});
    }
    return creature(c.source, std::move(animations));
}

std::string monsterSource(const char* name) { return std::string("anim/monstres/") + name + "/"; }
std::string petSource(const char* name) { return std::string("anim/familiers/") + name + "/"; }

Critter slime() {
    const auto s = monsterSource("gelee");
    Drawing body{s + "corps.png", 64, 52, 32, 48,
                 {ellipse(32, 30, 27, 19, 0x6CC24A, 3), ellipse(22, 22, 7, 4, 0xFFFFFF), ellipse(24, 31, 3, 4, DARK),
                  ellipse(40, 31, 3, 4, DARK)}};
    // ellipse() takes no opacity, so the highlight is reached by its index; reordering the shapes
    // above means changing this too.
    body.shapes[1].alpha = 0.5;
    Drawing drop{s + "goutte.png", 16, 18, 8, 15, {ellipse(8, 10, 5, 6, 0x6CC24A, 2)}};
    return {1, "gelee", s, {{drop, Role::Leg, -26, -3, 0.5}, {body, Role::Body, 0, 0}}};
}

Critter beetle() {
    const auto s = monsterSource("scarabee");
    Drawing shell{s + "carapace.png", 64, 42, 30, 36,
                  {ellipse(56, 24, 6, 6, DARK, 2), ellipse(30, 21, 24, 15, 0x3C5A9A, 3), line({30, 8, 30, 34}, 2, 0x1C2A4A)}};
    Drawing leg{s + "patte.png", 16, 16, 8, 3, {line({8, 3, 4, 12}, 3, DARK)}};
    return {2, "scarabee", s, {{leg, Role::Leg, -10, -8, 0}, {leg, Role::Leg, 10, -8, 0.5}, {shell, Role::Body, 0, 0}}};
}

Critter wasp() {
    const auto s = monsterSource("guepe");
    Drawing body{s + "corps.png", 58, 38, 28, 30,
                 {polygon({10, 17, 2, 19, 10, 21}, DARK), ellipse(29, 19, 20, 11, 0xF2C230, 2.5),
                  rect(21, 9, 4, 20, 2, DARK), rect(30, 9, 4, 20, 2, DARK), ellipse(44, 16, 3, 3, DARK)}};
    Drawing wing{s + "aile.png", 32, 26, 6, 22, {ellipse(17, 12, 11, 8, 0xDDF4FF, 1.5)}};
    // Set before the wing is copied into its two parts, so both get it.
    wing.shapes[0].alpha = 0.75;
    return {3, "guepe", s, {{wing, Role::Wing, -4, -44, 0.25}, {body, Role::Body, 0, -30}, {wing, Role::Wing, 2, -44, 0}}, true};
}

Critter snail() {
    const auto s = petSource("escargot");
    Drawing foot{s + "corps.png", 58, 22, 28, 18,
                 {line({46, 10, 51, 3}, 2, 0xB8A67E), ellipse(51, 4, 2, 2, DARK), ellipse(29, 13, 24, 6, 0xD9C8A0, 2)}};
    Drawing shell{s + "coquille.png", 42, 42, 21, 38, {ellipse(21, 21, 16, 16, 0xC77B3A, 2.5), ring(21, 21, 8, 2.5, 0x7A4420)}};
    return {0, "familier-escargot", s, {{foot, Role::Leg, 0, -2, 0}, {shell, Role::Body, -4, -6}}};
}

Critter frog() {
    const auto s = petSource("grenouille");
    Drawing body{s + "corps.png", 50, 40, 24, 36,
                 {ellipse(24, 24, 18, 13, 0x5DBB63, 2.5), ellipse(32, 11, 5, 5, 0xFFFFFF, 1.5), ellipse(33, 11, 2, 2.5, DARK)}};
    Drawing leg{s + "patte.png", 22, 12, 4, 6, {ellipse(11, 6, 8, 3.5, 0x4A9A50, 1.5)}};
    return {0, "familier-grenouille", s, {{leg, Role::Leg, -10, -3, 0}, {body, Role::Body, 0, 0}, {leg, Role::Leg, 6, -3, 0.5}}};
}

Critter bird() {
    const auto s = petSource("oiselet");
    Drawing body{s + "corps.png", 44, 38, 20, 34,
                 {polygon({33, 17, 41, 20, 33, 23}, 0xF0A040), ellipse(20, 21, 14, 12, 0x7EB6E8, 2.5), ellipse(27, 17, 2, 2.5, DARK)}};
    Drawing wing{s + "aile.png", 26, 18, 4, 4, {ellipse(13, 9, 9, 5, 0x5A8EC0, 1.5)}};
    return {0, "familier-oiselet", s, {{body, Role::Body, 0, -4}, {wing, Role::Wing, -6, -20, 0}}, true};
}

const std::vector<MotionSpec> MONSTER_MOTIONS = {
    {"statique", Motion::Idle, 40, true}, {"marche", Motion::Walk, 24, true}, {"touche", Motion::Hit, 12, false},
    {"attaque1", Motion::Attack, 20, false}, {"mort", Motion::Death, 24, false},
};
// Without a hit, attack or death, pets only ever go through cycleKey().
const std::vector<MotionSpec> PET_MOTIONS = {{"statique", Motion::Idle, 40, true}, {"marche", Motion::Walk, 24, true}};

std::vector<Critter> monsterCritters() { return {slime(), beetle(), wasp()}; }
std::vector<Critter> petCritters() { return {snail(), frog(), bird()}; }

std::vector<CritterClip> clips(const std::vector<Critter>& critters, const std::vector<MotionSpec>& motions,
                               const char* prefix) {
    std::vector<CritterClip> out;
    // Gives "monstre-gelee" for a monster; pet names already carry "familier-" and get an empty
    // prefix.
    for (const auto& c : critters) out.push_back({c.id, prefix + c.name, build(c, motions)});
    return out;
}

}  // namespace

// Parts can share a picture, as the beetle's two legs do. The path is the identity, and the first
// copy is kept.
std::vector<Drawing> critterDrawings() {
    std::vector<Drawing> out;
    for (const auto& group : {monsterCritters(), petCritters()})
        for (const auto& c : group)
            for (const auto& p : c.parts)
                if (out.empty() || std::none_of(out.begin(), out.end(), [&](const Drawing& d) { return d.path == p.picture.path; }))
                    out.push_back(p.picture);
    return out;
}

std::vector<CritterClip> monsters() { return clips(monsterCritters(), MONSTER_MOTIONS, "monstre-"); }
std::vector<CritterClip> pets() { return clips(petCritters(), PET_MOTIONS, ""); }

}  // namespace rig
