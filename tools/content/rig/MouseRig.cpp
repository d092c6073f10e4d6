/*
 * Builds the player's mouse as one creature with all its animations. An animation is a short list
 * of key poses; place() turns a pose into joint and slot positions, the rows of PLAN turn those
 * into a key for each picture or slot, and build() collects the keys into tracks. Poses are
 * offsets from standing, so they name only what differs. The mouse faces right: x grows forwards
 * and y downwards.
 */
#include "tools/content/rig/MouseRig.h"

#include <cmath>
#include <string>

#include "tools/content/rig/Timeline.h"

namespace rig {

namespace {

constexpr std::uint32_t FUR = 0xA88A74, LIGHT = 0xEBD5BE, PINK = 0xF0A8A8, DARK = 0x3A2620;
// The far limbs are shaded so they read as behind the body.
constexpr std::uint32_t FAR = 0xC8BCB4;

const std::string S(MOUSE_SOURCE);

// The pivot sits low in the picture, at the hips, because PLAN anchors the body to the hip point
// and turns and squashes it there.
Drawing body() {
    return {S + "corps.png", 44, 46, 22, 42,
            {ellipse(22, 24, 16, 19, FUR, 2.5), ellipse(24, 29, 9, 11, LIGHT)}};
}

// The pivot is the neck, on row 44. The 28 pixels that place() goes up from it for the hat slot
// reach row 16, just below the top of the skull at 14.
Drawing head() {
    return {S + "tete.png", 58, 52, 26, 44,
            {ellipse(13, 14, 10, 10, FUR, 2.5), ellipse(13, 14, 6, 6, PINK), ellipse(40, 12, 10, 10, FUR, 2.5),
             ellipse(40, 12, 6, 6, PINK), ellipse(27, 30, 18, 16, FUR, 2.5), ellipse(39, 35, 9, 7, LIGHT),
             ellipse(48, 34, 3.5, 3, DARK), ellipse(34, 26, 2.5, 3.5, DARK), ellipse(34.8, 24.8, 0.9, 0.9, 0xFFFFFF)}};
}

// The pivot is the shoulder at (8, 5) and the paw is centred at (8, 22). That distance of 17 is
// the arm length in place(), so the two must change together.
Drawing arm() {
    return {S + "bras.png", 16, 30, 8, 5, {rect(4, 2, 8, 19, 4, FUR, 2), ellipse(8, 22, 5, 4.5, PINK, 1.5)}};
}

Drawing foot() { return {S + "pied.png", 24, 14, 9, 6, {ellipse(12, 7, 9, 4.5, PINK, 2)}}; }

// The stroke starts on the pivot, so the tail wags about its root.
Drawing tail() { return {S + "queue.png", 44, 24, 38, 16, {line({38, 16, 26, 20, 14, 12, 5, 6}, 4, PINK)}}; }

struct Point {
    double x, y;
};

// With y down, a positive angle turns clockwise on screen: (0, 17) turned by 1.57 becomes about
// (-17, 0), a hand swung straight back.
Point turn(Point v, double a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)}; }
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// One key pose of the whole rig; every field is an offset from standing.
struct Pose {
    // The poses below use designated initialisers, which C++ requires in declaration order, so
    // moving a field here breaks them.
    double x = 0, y = 0;  // the hips
    double lean = 0;      // the body turns about the hips
    double squash = 1;    // vertical scale of the body
    double head = 0, headY = 0;
    double armF = 0, armB = 0;  // 0 hangs down; positive swings the hand back
    // Counted from the feet's own standing places, not from the hips, so the feet stay planted
    // when the body shifts or leans.
    double footFX = 0, footFY = 0, footBX = 0, footBY = 0;
    double tail = 0;
};

// Where each part and slot sits for a pose.
struct Placed {
    Point hip, neck, head, shoulderF, shoulderB, handF, handB, headTop, glasses, chest, collar, overhead;
    // Full angles with the lean included, ready to be used as key rotations.
    double headTurn, armFTurn, armBTurn;
};

// Works outwards from the hips, so the order matters: the neck comes before the head, and each
// turn before the hand or head slots that use it. Squash shortens the heights before the lean
// turns them. Standing gives the hip (0, -6), neck (2, -38), front shoulder (6, -32) and front
// hand (6, -15).
Placed place(const Pose& p) {
    Placed o;
    const double l = p.lean, q = p.squash;
    o.hip = {p.x, -6 + p.y};
    o.neck = o.hip + turn({2, -32 * q}, l);
    o.head = o.neck + Point{0, p.headY};
    o.headTurn = l + p.head;
    o.shoulderF = o.hip + turn({6, -26 * q}, l);
    o.shoulderB = o.hip + turn({-7, -26 * q}, l);
    o.armFTurn = l + p.armF;
    o.armBTurn = l + p.armB;
    o.handF = o.shoulderF + turn({0, 17}, o.armFTurn);
    o.handB = o.shoulderB + turn({0, 17}, o.armBTurn);
    o.headTop = o.head + turn({0, -28}, o.headTurn);
    o.glasses = o.head + turn({9, -14}, o.headTurn);
    o.chest = o.hip + turn({0, -18 * q}, l);
    o.collar = o.hip + turn({2, -30 * q}, l);
    o.overhead = o.hip + turn({0, -84 * q}, l);
    return o;
}

using KeyOf = Key (*)(int frame, const Pose&, const Placed&);
// The width stays at 1, so a squash changes height only.
Key at(int f, Point p, double r, double sy = 1, std::uint32_t tint = 0xFFFFFF) {
    return {f, p.x, p.y, r, 1, sy, 1, tint};
}

struct TrackPlan {
    // Tells build() which of the next two members to read; the other is null or empty.
    enum { IMAGE, SLOT } kind;
    Drawing (*picture)();
    std::string_view slot;
    // A plain function pointer, so the lambdas in PLAN cannot capture; all they need must come
    // through the pose and its placement.
    KeyOf key;
};

// Drawing order, back to front.
const TrackPlan PLAN[] = {
    {TrackPlan::IMAGE, tail, {}, [](int f, const Pose& p, const Placed& o) { return at(f, o.hip + Point{-10, -8}, p.lean + p.tail); }},
    {TrackPlan::IMAGE, foot, {}, [](int f, const Pose& p, const Placed&) { return at(f, {-6 + p.footBX, -3 + p.footBY}, 0, 1, FAR); }},
    {TrackPlan::IMAGE, arm, {}, [](int f, const Pose&, const Placed& o) { return at(f, o.shoulderB, o.armBTurn, 1, FAR); }},
    {TrackPlan::SLOT, nullptr, slot::LEFT_HAND, [](int f, const Pose&, const Placed& o) { return at(f, o.handB, o.armBTurn); }},
    {TrackPlan::IMAGE, body, {}, [](int f, const Pose& p, const Placed& o) { return at(f, o.hip, p.lean, p.squash); }},
    {TrackPlan::SLOT, nullptr, slot::BODY, [](int f, const Pose& p, const Placed& o) { return at(f, o.chest, p.lean, p.squash); }},
    {TrackPlan::SLOT, nullptr, slot::NECK, [](int f, const Pose& p, const Placed& o) { return at(f, o.collar, p.lean); }},
    {TrackPlan::IMAGE, head, {}, [](int f, const Pose&, const Placed& o) { return at(f, o.head, o.headTurn); }},
    {TrackPlan::SLOT, nullptr, slot::HEAD, [](int f, const Pose&, const Placed& o) { return at(f, o.headTop, o.headTurn); }},
    {TrackPlan::SLOT, nullptr, slot::GLASSES, [](int f, const Pose&, const Placed& o) { return at(f, o.glasses, o.headTurn); }},
    {TrackPlan::IMAGE, foot, {}, [](int f, const Pose& p, const Placed&) { return at(f, {6 + p.footFX, -3 + p.footFY}, 0); }},
    {TrackPlan::IMAGE, arm, {}, [](int f, const Pose&, const Placed& o) { return at(f, o.shoulderF, o.armFTurn); }},
    {TrackPlan::SLOT, nullptr, slot::RIGHT_HAND, [](int f, const Pose&, const Placed& o) { return at(f, o.handF, o.armFTurn); }},
    {TrackPlan::SLOT, nullptr, slot::OBJECT, [](int f, const Pose&, const Placed& o) { return at(f, o.overhead, 0); }},
    {TrackPlan::SLOT, nullptr, slot::LOAD, [](int f, const Pose& p, const Placed& o) { return at(f, o.overhead, p.lean); }},
};

struct Animation {
    std::string name;
    int frames;
    bool loop;
    // A looping animation starts and ends on the same pose, so it wraps without a jump.
    std::vector<std::pair<int, Pose>> keys;  // the last one on the last frame
    Labels labels;
};

AnimationCreature build(const Animation& a) {
    std::vector<InfoEnfantClipAnim> tracks;
    for (const auto& plan : PLAN) {
        std::vector<Key> keys;
        // Each row gets its keys on the same frames from the same poses, which keeps the parts
        // attached to one another.
        for (const auto& [frame, pose] : a.keys) keys.push_back(plan.key(frame, pose, place(pose)));
        // `picture` is null on a slot row, so the kind has to be tested before the call.
        tracks.push_back(plan.kind == TrackPlan::IMAGE ? imageTrack(plan.picture(), MOUSE_SOURCE, keys, a.frames)
                                                       : slotTrack(plan.slot, keys, a.frames));
    }
    return {a.name, timeline(a.name, a.frames, a.loop, std::move(tracks), a.labels)};
}

constexpr Pose STAND{};

// A positive value sinks: breathe(1) lowers the hips by 1 and squashes the body to 0.97.
Pose breathe(double d) { return {.y = d, .squash = 1 - d * 0.03, .headY = d * 0.5, .armF = -0.05 * d, .armB = 0.05 * d}; }

std::vector<Animation> idles() {
    // At -1.4 an arm points almost straight ahead, its hand about 17 in front of the shoulder and
    // 3 below. The second pose swaps the arms.
    const Pose bowF{.armF = -1.4, .armB = -0.6}, bowB{.armF = -0.5, .armB = -1.4};
    return {
        {"statique", 40, true, {{0, STAND}, {20, breathe(1)}, {39, STAND}}, {}},
        {"statique:stun", 40, true, {{0, {.lean = 0.08, .head = 0.3}}, {20, {.lean = -0.08, .head = -0.3, .headY = 1}}, {39, {.lean = 0.08, .head = 0.3}}}, {}},
        {"statique:arc", 40, true, {{0, bowF}, {20, {.y = 1, .squash = 0.97, .armF = -1.35, .armB = -0.55}}, {39, bowF}}, {}},
        {"statique:arcG", 40, true, {{0, bowB}, {20, {.y = 1, .squash = 0.97, .armF = -0.45, .armB = -1.35}}, {39, bowB}}, {}},
        {"touche", 12, false, {{0, STAND}, {3, {.x = -3, .lean = -0.18, .head = -0.3, .armF = 0.5, .armB = 0.6}}, {11, STAND}}, {}},
    };
}

// Feet swap front and back; the body rises on the passing frames.
Pose stride(double s, double lift, double lean) {
    // At s = 1 the front foot is 6 ahead and the back foot 6 behind. Each arm swings against its
    // own foot, and the trailing foot is the one lifted. The run passes 1.6, which spreads the
    // feet 9.6 each way.
    return {.y = -lift, .lean = lean, .armF = 0.45 * s, .armB = -0.45 * s, .footFX = 6 * s, .footFY = s < 0 ? -2.0 : 0.0,
            .footBX = -6 * s, .footBY = s > 0 ? -2.0 : 0.0, .tail = 0.15 * s};
}

// The "pas" labels sit where the feet are furthest apart; the closing key repeats frame 0 but gets
// no label, so that step counts once. "mort" is lying down by frame 20, and after that only the
// arms settle.
std::vector<Animation> moves() {
    return {
        {"marche", 32, true, {{0, stride(1, 0, 0.03)}, {8, stride(0, 2, 0.03)}, {16, stride(-1, 0, 0.03)}, {24, stride(0, 2, 0.03)}, {31, stride(1, 0, 0.03)}}, {{0, "pas"}, {16, "pas"}}},
        {"course", 20, true, {{0, stride(1.6, 0, 0.15)}, {5, stride(0, 5, 0.15)}, {10, stride(-1.6, 0, 0.15)}, {15, stride(0, 5, 0.15)}, {19, stride(1.6, 0, 0.15)}}, {{0, "pas"}, {10, "pas"}}},
        {"saut", 3, false, {{0, {.y = -2, .squash = 1.08, .armF = -2.4, .armB = -2.2, .footFY = -4, .footBY = -2}}, {1, {.lean = 0.1, .squash = 0.95, .armF = -1.2, .armB = -1.0, .footFY = -6, .footBY = -6}}, {2, {.y = 1, .squash = 1.04, .armF = -1.8, .armB = -1.6, .footFY = -1, .footBY = -1}}}, {}},
        {"saut-fin", 12, false, {{0, {.y = 4, .squash = 0.8, .headY = 3, .armF = -0.8, .armB = -0.8}}, {6, {.y = -1, .squash = 1.05}}, {11, STAND}}, {}},
        {"mort", 30, false, {{0, STAND}, {8, {.lean = -0.3, .head = -0.5, .armF = -1.0, .armB = -1.2}}, {20, {.x = -4, .y = 6, .lean = -1.45, .head = -0.2, .armF = -0.4, .armB = -0.5, .footFY = -3}}, {29, {.x = -4, .y = 6, .lean = -1.45, .head = -0.2, .armF = -0.2, .armB = -0.3, .footFY = -3}}}, {}},
    };
}

// Arm swings for the three attack codes: wind-up at 8, the blow held on 11.
struct Swing {
    // Angles of the striking arm, then how far the hips move forward at the blow.
    double windUp, blow, reachX;
};
// Indexed by code - 1. The second swings least but reaches furthest; the third winds up almost
// overhead, at 2.8 of a half turn's 3.14.
constexpr Swing SWINGS[] = {{1.9, -1.6, 3}, {0.4, -1.5, 7}, {2.8, -0.7, 4}};

// The pose is a copy, so shared poses stay as they are, and the other arm keeps its angle.
Pose hand(bool far, double turn, Pose base = {}) {
    (far ? base.armB : base.armF) = turn;
    return base;
}

std::vector<Animation> attacks() {
    std::vector<Animation> out;
    for (bool far : {false, true})
        for (int code = 1; code <= 3; ++code) {
            const Swing s = SWINGS[code - 1];
            // For code 1 the arm is at 1.9 on frame 8, -1.6 on 11 and -1.3 on 14, while the hips
            // go 2 back, 3 forward, then 2 forward.
            out.push_back({std::string(far ? "attaqueG" : "attaque") + std::to_string(code), 20, false,
                           {{0, STAND}, {8, hand(far, s.windUp, {.x = -2, .lean = -0.12})},
                            {11, hand(far, s.blow, {.x = s.reachX, .lean = 0.18, .footFX = 3})},
                            {14, hand(far, s.blow + 0.3, {.x = s.reachX - 1, .lean = 0.12})}, {19, STAND}},
                           {}});
        }
    return out;
}

std::vector<Animation> guards() {
    std::vector<Animation> out;
    for (bool far : {false, true}) {
        const std::string name = far ? "paradeG" : "parade";
        const Pose up = hand(far, -1.3, {.x = -1, .lean = -0.1, .squash = 0.96});
        const Pose braced = hand(far, -1.25, {.x = -1, .y = 1, .lean = -0.12, .squash = 0.94});
        // Ends on the pose that opens the looping guard below, so one can follow the other without
        // a jump.
        out.push_back({name + "-prep", 8, false, {{0, STAND}, {7, up}}, {}});
        out.push_back({name, 20, true, {{0, up}, {10, braced}, {19, up}}, {}});
    }
    return out;
}

std::vector<Animation> skills() {
    const Pose raise{.squash = 1.03, .head = -0.15, .armF = -2.6, .armB = -2.5};
    // Closes "recompensestart" and both opens and closes "recompense", so the three places must
    // keep sharing it.
    const Pose hold{.y = -1, .squash = 1.04, .head = -0.2, .armF = -2.9, .armB = -2.8};
    // Used on frames 6 and 10 alike, which holds the arm out between them.
    const Pose careF = hand(false, -1.9, {.lean = 0.1, .head = 0.3});
    const Pose careB = hand(true, -1.9, {.lean = 0.1, .head = 0.3});
    return {
        {"incantation1", 30, true, {{0, raise}, {15, {.y = -2, .squash = 1.05, .head = -0.25, .armF = -2.3, .armB = -2.8}}, {29, raise}}, {}},
        {"ambi_comp1", 15, false, {{0, STAND}, {6, careF}, {10, careF}, {14, STAND}}, {}},
        {"ambi_compG1", 15, false, {{0, STAND}, {6, careB}, {10, careB}, {14, STAND}}, {}},
        {"recompensestart", 12, false, {{0, STAND}, {6, {.y = 3, .squash = 0.85, .armF = -1.0, .armB = -1.0}}, {11, hold}}, {}},
        {"recompense", 40, true, {{0, hold}, {20, {.y = -3, .squash = 1.06, .head = -0.25, .armF = -3.0, .armB = -2.9}}, {39, hold}}, {}},
    };
}

// The bow is drawn back with the other hand, then springs forward.
std::vector<Animation> bows() {
    std::vector<Animation> out;
    for (bool far : {false, true}) {
        // Goes into each name twice, as in "arcG_chargeG".
        const std::string g = far ? "G" : "";
        const Pose aim = far ? Pose{.lean = -0.05, .armF = -0.5, .armB = -1.45} : Pose{.lean = -0.05, .armF = -1.45, .armB = -0.5};
        // The last pose of the draw and the first of the shot; sharing it keeps the two
        // continuous.
        const Pose drawn = far ? Pose{.x = -2, .lean = -0.12, .armF = 0.9, .armB = -1.5} : Pose{.x = -2, .lean = -0.12, .armF = -1.5, .armB = 0.9};
        // The drawing hand goes on from 0.9 to 1.3 and the hips to 4 back within two frames,
        // before the return to the aim on frame 11.
        const Pose loose = far ? Pose{.x = -4, .lean = -0.2, .armF = 1.3, .armB = -1.3} : Pose{.x = -4, .lean = -0.2, .armF = -1.3, .armB = 1.3};
        out.push_back({"arc" + g + "_charge" + g, 20, false, {{0, aim}, {19, drawn}}, {}});
        out.push_back({"arc" + g + "_tir" + g, 12, false, {{0, drawn}, {2, loose}, {11, aim}}, {}});
    }
    return out;
}

}  // namespace

// Five pictures are enough because both arms and both feet share one each; the far ones differ
// only by tint and place.
std::vector<Drawing> mouseDrawings() { return {body(), head(), arm(), foot(), tail()}; }

DonneeClipAnim mouseCreature() {
    std::vector<AnimationCreature> animations;
    // A new group of animations has to be added to this list to reach the creature.
    for (auto group : {idles, moves, attacks, guards, skills, bows})
        for (const auto& a : group()) animations.push_back(build(a));
    return creature(S, std::move(animations));
}

}  // namespace rig
