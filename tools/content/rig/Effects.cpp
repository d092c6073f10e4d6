/*
 * Turns a handful of pictures into the table of numbered effects. Helpers such as sparks(),
 * expanding() and pulse() make tracks from key frames, joined() stacks them, and effect() wraps
 * them in a named timeline, which oriented() or stretched() may then mark. The frame count is
 * given both to the track helper and to effect(), and the two must agree, because the helpers put
 * their last key on frames - 1.
 */
#include "tools/content/rig/Effects.h"

#include <cmath>
#include <numbers>

#include "tools/content/rig/Timeline.h"

namespace rig {

namespace {

using Tracks = std::vector<InfoEnfantClipAnim>;
constexpr std::uint32_t WHITE = 0xFFFFFF;
// Built at program start, so the functions here must not be called from another file's static
// initialiser, which may run before it exists.
const std::string S(EFFECT_SOURCE);

Drawing spark() {
    return {S + "etincelle.png", 24, 24, 12, 12,
            {glow(12, 12, 11, WHITE, 0.6), polygon({12, 1, 14, 10, 23, 12, 14, 14, 12, 23, 10, 14, 1, 12, 10, 10}, WHITE)}};
}
Drawing hoop() { return {S + "anneau.png", 96, 96, 48, 48, {ring(48, 48, 40, 6, WHITE), ring(48, 48, 40, 14, WHITE, 0.25)}}; }
Drawing flare() { return {S + "eclat.png", 96, 96, 48, 48, {glow(48, 48, 46, WHITE)}}; }
Drawing bubble() {
    return {S + "bulle.png", 112, 112, 56, 56,
            {glow(56, 56, 54, 0xBFE8FF, 0.3), ring(56, 56, 50, 3, 0xE8F8FF, 0.9), ellipse(38, 36, 12, 7, WHITE)}};
}
Drawing slash() {
    return {S + "entaille.png", 80, 40, 40, 20, {polygon({4, 30, 30, 8, 58, 6, 76, 14, 56, 12, 32, 16}, WHITE)}};
}
Drawing arrow() {
    return {S + "fleche.png", 36, 46, 18, 42, {polygon({11, 4, 25, 4, 25, 22, 33, 22, 18, 41, 3, 22, 11, 22}, 0xFFC830, 2.5)}};
}
Drawing leaf() { return {S + "feuille.png", 22, 16, 11, 8, {ellipse(11, 8, 8, 4.5, WHITE, 1.5)}}; }

// One scale serves both axes and the rotation is 0; drift() sets its rotations afterwards.
Key key(int frame, double x, double y, double scale, double alpha, std::uint32_t tint) {
    return {frame, x, y, 0, scale, scale, alpha, tint};
}

Tracks sparks(std::uint32_t tint, int n, double radius, double rise, int frames) {
    Tracks out;
    for (int i = 0; i < n; ++i) {
        // The quarter step turns the whole ring: three sparks head for 30, 150 and 270 degrees.
        // With radius 10 and rise 26 they end at y -21, -21 and -36, all of them upwards since y
        // grows downwards.
        const double a = 2 * std::numbers::pi * (i + 0.25) / n;
        out.push_back(imageTrack(spark(), S,
                                 {key(0, 0, 0, 0.4, 1, tint),
                                  key(frames - 1, std::cos(a) * radius, std::sin(a) * radius - rise, 1, 0, tint)},
                                 frames));
    }
    return out;
}

// The size goes to its end value while the opacity falls to 0 on the last frame, so a one-off
// effect has faded out when it ends.
Tracks expanding(const Drawing& d, std::uint32_t tint, double from, double to, int frames) {
    return {imageTrack(d, S, {key(0, 0, 0, from, 1, tint), key(frames - 1, 0, 0, to, 0, tint)}, frames)};
}

// Swells and settles once a loop.
Tracks pulse(const Drawing& d, std::uint32_t tint, double low, double high, int frames) {
    const int mid = frames / 2;
    // `low` and `high` are opacities; the size only moves between 1 and 1.05. The first and last
    // keys are equal, so the loop has no jump.
    return {imageTrack(d, S, {key(0, 0, 0, 1, low, tint), key(mid, 0, 0, 1.05, high, tint), key(frames - 1, 0, 0, 1, low, tint)},
                       frames)};
}

Tracks bob(std::uint32_t tint, double height, int frames) {
    const int mid = frames / 2;
    // The arrow rises by `height` at mid-loop and is back at its start on the last frame, with
    // size and opacity unchanged.
    return {imageTrack(arrow(), S, {key(0, 0, 0, 1, 1, tint), key(mid, 0, -height, 1, 1, tint), key(frames - 1, 0, 0, 1, 1, tint)},
                       frames)};
}

Tracks drift(std::uint32_t tint, int frames) {
    // Over 40 frames the keys fall on 0, 13 and 39: the leaf fades in during the first third, then
    // fades out while it goes on up and to the right.
    Key start = key(0, 0, 0, 0.6, 0, tint), middle = key(frames / 3, 6, -10, 1, 1, tint);
    Key end = key(frames - 1, 14, -24, 0.8, 0, tint);
    middle.rotation = 0.6;
    end.rotation = 1.4;
    return {imageTrack(leaf(), S, {start, middle, end}, frames)};
}

Tracks joined(std::initializer_list<Tracks> groups) {
    Tracks out;
    // Order is kept, so the tracks of a later group lie over those of an earlier one, as the hoop
    // over the flare in effect 33.
    for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
    return out;
}

EffectClip effect(int id, int frames, bool loop, Tracks tracks, bool cached = false) {
    const std::string name = "fx" + std::to_string(id);
    // The cache code is the timeline's own name, such as "fx12". In the table below each looping
    // effect asks for it.
    return {id, cached ? name : "", timeline(name, frames, loop, std::move(tracks), {}, S)};
}

EffectClip oriented(EffectClip e) {
    e.orientable = true;
    return e;
}

// Takes the effect by value and hands it back marked, so it can wrap a call to effect() inside the
// table.
EffectClip stretched(EffectClip e, int offset, int width) {
    e.stretchable = true;
    e.stretchOffset = offset;
    e.stretchWidth = width;
    return e;
}

// Drawn from the miscellaneous base rather than the effect folder.
EffectClip cooldownRing() {
    const std::uint32_t gold = 0xFFD74F;
    // No source folder is passed here or to the timeline below, unlike in the other effects.
    Tracks t = {miscImageTrack(hoop(), {key(0, 0, 0, 0.3, 1, gold), key(19, 0, 0, 1.1, 0, gold)}, 20)};
    DonneeClipAnim clip = timeline("fx31", 20, false, std::move(t));
    return {31, "fx31", std::move(clip)};
}

}  // namespace

// A picture used by a new effect must be added here as well, or the records would name one that
// drawings() does not list.
std::vector<Drawing> effectDrawings() { return {spark(), hoop(), flare(), bubble(), slash(), arrow(), leaf()}; }

std::vector<EffectClip> effects() {
    return {
        effect(1, 16, false, expanding(flare(), 0xFFF4C0, 0.2, 0.8, 16)),
        effect(4, 24, false, sparks(0xFFE680, 4, 18, 10, 24)),
        effect(9, 20, false, sparks(0xFF9A3C, 5, 24, 0, 20)),
        stretched(effect(12, 40, true, pulse(hoop(), 0x9CE8FF, 0.5, 0.9, 40), true), 0, 60),
        stretched(effect(26, 30, false, sparks(0x6CFF8A, 6, 20, 30, 30)), 0, 50),
        cooldownRing(),
        effect(33, 18, false, joined({expanding(flare(), 0x33D071, 0.3, 1.2, 18), expanding(hoop(), 0x33D071, 0.2, 1, 18)})),
        stretched(effect(34, 40, true, pulse(bubble(), WHITE, 0.7, 1, 40), true), 10, 60),
        oriented(effect(36, 12, false, expanding(slash(), WHITE, 0.4, 1.2, 12))),
        oriented(effect(37, 18, false, joined({expanding(flare(), 0x4556FF, 0.3, 0.9, 18), sparks(0x9AA8FF, 5, 26, 0, 18)}))),
        oriented(effect(38, 18, false, joined({expanding(flare(), 0xFF7400, 0.3, 0.9, 18), sparks(0xFFB040, 5, 22, 12, 18)}))),
        effect(39, 24, false, joined({expanding(flare(), 0xA05CD8, 0.3, 0.8, 24), sparks(0xC890F0, 4, 14, 20, 24)})),
        effect(40, 14, false, joined({expanding(flare(), WHITE, 0.2, 0.7, 14), expanding(hoop(), 0xE8F8FF, 0.4, 0.9, 14)})),
        effect(45, 20, false, joined({expanding(hoop(), 0x8CF8FF, 0.2, 0.8, 20), sparks(0xD8FCFF, 6, 22, 0, 20)})),
        effect(46, 40, false, drift(0x7CC04A, 40)),
        effect(47, 40, false, drift(0xE0C040, 40)),
        effect(48, 30, false, joined({expanding(hoop(), 0xFFD74F, 0.3, 1.4, 30), sparks(0xFFF0A0, 8, 30, 20, 30)})),
        effect(56, 30, true, pulse(flare(), WHITE, 0.5, 0.9, 30), true),
        effect(72, 30, true, pulse(arrow(), 0xFFC830, 0.6, 1, 30), true),
        effect(83, 40, true, pulse(hoop(), 0xFF6040, 0.5, 1, 40), true),
        effect(87, 30, true, bob(0xFFC830, 10, 30), true),
        effect(108, 40, true, pulse(flare(), 0x60C0FF, 0.4, 0.8, 40), true),
        effect(109, 30, false, sparks(0x9CD8FF, 3, 10, 26, 30)),
        effect(110, 30, false, sparks(0x9CD8FF, 2, 6, 18, 30)),
    };
}

}  // namespace rig
