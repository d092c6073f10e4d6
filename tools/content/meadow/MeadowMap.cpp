// Where everything of the meadow lies: ground, paths, the pond, cottages,
// fences, the campfire, trees, bushes and rocks, with the walls that go with
// them and the villagers' homes. Scattered things come from a fixed seed and
// keep clear of paths, walls and homes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "tools/content/meadow/Meadow.h"

namespace meadow {

namespace {

constexpr double PI = std::numbers::pi;

// splitmix64: the same sequence on every compiler, unlike std's distributions.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    // The state moves on by a fixed step and the result is mixed from a copy of it. Unsigned
    // arithmetic wraps by definition, which the multiplications rely on.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: range(-60, 60) picks among 121 values. It needs hi >= lo, since hi =
    // lo - 1 would divide by zero. Each call uses up exactly one draw.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // True for the draws 0 to percent - 1, so chance(35) accepts 0 to 34, chance(0) is never true
    // and chance(100) always is.
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    std::uint64_t state_;
};

struct P {
    double x, y;
};

// Projects p onto the line through a and b, then clamps the foot to the segment. From (0,0) to
// (10,0), the point (5,3) gives t = 0.5 and distance 3, while (13,4) gives t = 1.3, clamped to 1,
// and distance 5 from the end.
double distanceToSegment(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length would divide by zero; t = 0 makes the result the distance to a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A full turn is 240 steps of 1.5 degrees. atan2 yields -120 to 120 steps, and the double modulo
// folds that into 0 to 239: direction (0, 1) gives 60, direction (0, -1) gives -60 and so 180.
int angleByte(double dx, double dy) {
    int a = static_cast<int>(std::lround(std::atan2(dy, dx) / (PI / 120)));
    return ((a % 240) + 240) % 240;
}

constexpr Area BOUNDS{-2000, -1500, 4000, 3000};
constexpr Point SPAWN{0, 160};
constexpr P CAMPFIRE{0, 0};

struct Pond {
    P centre;
    double rx, ry;  // the water's edge, where its walls run
    // Grows both radii by the margin and tests against that larger ellipse, edge included; it is
    // not a true distance. With margin 150 the pond reaches x = 900 + 450 = 1350 along its middle
    // line.
    bool near(P p, double margin) const {
        const double u = (p.x - centre.x) / (rx + margin), v = (p.y - centre.y) / (ry + margin);
        return u * u + v * v <= 1;
    }
};
constexpr Pond POND{{900, 560}, 300, 190};

struct Cottage {
    const char* image;
    P centre;
    int halfWidth, halfHeight;  // walls, inside the roof's overhang
    bool mirror;
};
const std::vector<Cottage> COTTAGES{
    {"maisons/chaumiere.png", {-1100, -720}, 125, 95, false},
    {"maisons/chaumiere-rouge.png", {-420, -1060}, 125, 95, true},
    {"maisons/cabane.png", {1180, -860}, 90, 70, false},
};

// Fence runs, axis-aligned, in whole 100-unit pieces (the picture's length).
const std::vector<std::vector<P>> FENCES{
    {{-1400, -520}, {-1400, -320}, {-1000, -320}},
    {{-900, -320}, {-800, -320}, {-800, -520}},
    {{1400, -200}, {1400, -400}, {1800, -400}, {1800, 0}, {1400, 0}},
};

// Paths from the campfire, as polylines.
const std::vector<std::vector<P>> PATHS{
    {{0, 0}, {-450, -250}, {-950, -300}, {-1100, -560}},
    {{0, 0}, {-180, -480}, {-420, -900}},
    {{0, 0}, {520, -380}, {1000, -560}, {1180, -730}},
    {{0, 0}, {380, 220}, {560, 420}},
    {{0, 0}, {-220, 700}, {-120, 1150}, {0, 1500}},
    {{0, 0}, {1400, -100}},
};

// Each home is x, y, width, height, followed by the start point, which lies inside the home.
// clear() reads the homes too, so moving one also changes where trees, plants and rocks may stand.
const std::vector<Villager> VILLAGERS{
    {"Mirabelle", "souris", {102}, 60, {-1350, -290, 500, 330}, {-1100, -150}},
    {"Gaspard", "souris", {103, 105}, 50, {250, -700, 550, 300}, {500, -550}},
    {"Pervenche", "souris", {106}, 70, {150, 200, 400, 550}, {350, 450}},
    {"Anselme", "souris", {101, 104}, 55, {-1500, 350, 750, 600}, {-1100, 650}},
    {"Capucine", "souris", {104}, 65, {-200, -820, 450, 360}, {50, -650}},
};

class Builder {
public:
    Map map;

    // Identifiers count from 1 in the order of the calls. Walls sharing an end round it to the
    // same whole point, so a closed outline has no gap at its corners.
    void wall(P a, P b) {
        auto round = [](double v) { return static_cast<int>(std::lround(v)); };
        map.segments.push_back({static_cast<int>(map.segments.size()) + 1, {round(a.x), round(a.y)}, {round(b.x), round(b.y)}});
    }
    // The modulo joins the last point back to the first, so n points make n walls and callers must
    // not repeat the first point at the end.
    void loop(const std::vector<P>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) wall(points[i], points[(i + 1) % points.size()]);
    }
    // Flats have their own count from 1, separate from the walls, so a wall and a flat can bear
    // the same number.
    void flat(std::string image, P at, int order, int layer = 0, bool mirror = false, int rotation = 0) {
        map.flats.push_back({static_cast<int>(map.flats.size()) + 1, std::move(image), static_cast<int>(std::lround(at.x)),
                             static_cast<int>(std::lround(at.y)), layer, order, mirror, rotation});
    }
};

// The first corner lies at angle `turn`, and the corners are left open for loop() to close. Four
// sides of radius 34 turned by PI / 4 give corners at about 24 units either way, an upright
// square.
std::vector<P> polygonAround(P c, double rx, double ry, int sides, double turn) {
    std::vector<P> out;
    for (int i = 0; i < sides; ++i) {
        const double a = turn + 2 * PI * i / sides;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

// Lines stay open: no piece runs from the last point to the first. With no piece at all the result
// is 1e9, which passes any clearance used here.
double distanceToPolylines(P p, const std::vector<std::vector<P>>& lines) {
    double best = 1e9;
    for (const auto& line : lines)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, distanceToSegment(p, line[i], line[i + 1]));
    return best;
}

// Edges count as inside. A negative margin shrinks the area: -20 leaves 460 of a home 500 wide.
bool inArea(P p, const Area& a, double margin) {
    return p.x >= a.x - margin && p.x <= a.x + a.width + margin && p.y >= a.y - margin && p.y <= a.y + a.height + margin;
}

// What scattered things keep clear of, and how far.
struct Clearance {
    // Path, fence and campfire are plain distances, the last applied to the spawn point as well.
    // Pond widens the ellipse, cottage widens the wall box on each side, and home is the margin
    // given to inArea(), which may be negative.
    double path, pond, cottage, fence, campfire, home;
};

bool clear(P p, const Clearance& c) {
    if (distanceToPolylines(p, PATHS) < c.path) return false;
    if (POND.near(p, c.pond)) return false;
    for (const auto& h : COTTAGES)
        if (std::abs(p.x - h.centre.x) < h.halfWidth + c.cottage && std::abs(p.y - h.centre.y) < h.halfHeight + c.cottage)
            return false;
    if (distanceToPolylines(p, FENCES) < c.fence) return false;
    if (std::hypot(p.x - CAMPFIRE.x, p.y - CAMPFIRE.y) < c.campfire) return false;
    // The spawn point is 160 from the fire and gets the same radius, so arriving players are not
    // hemmed in by scattered things.
    if (std::hypot(p.x - SPAWN.x, p.y - SPAWN.y) < c.campfire) return false;
    for (const auto& v : VILLAGERS)
        if (inArea(p, v.home, c.home)) return false;
    return true;
}

// Up to `count` points in the bounds (less `inset`), clear and `spacing` apart
// from each other and from `taken`.
std::vector<P> scatter(Dice& dice, int count, double inset, double spacing, const Clearance& c, std::vector<P>& taken) {
    std::vector<P> out;
    // The cap on tries ends the search when the map is too full; the caller then gets fewer points
    // than it asked for.
    for (int tries = 0; tries < 20000 && static_cast<int>(out.size()) < count; ++tries) {
        // Braces evaluate left to right, so x is drawn before y on every compiler. A rejected try
        // still uses both draws.
        P p{static_cast<double>(dice.range(BOUNDS.x + static_cast<int>(inset), BOUNDS.x + BOUNDS.width - static_cast<int>(inset))),
            static_cast<double>(dice.range(BOUNDS.y + static_cast<int>(inset), BOUNDS.y + BOUNDS.height - static_cast<int>(inset)))};
        if (!clear(p, c)) continue;
        bool crowded = false;
        // The spacing is that of the present call, even against points left by earlier ones:
        // bushes stay 90 from trees, though trees stand 190 apart.
        for (const P& t : taken) crowded = crowded || std::hypot(p.x - t.x, p.y - t.y) < spacing;
        if (crowded) continue;
        out.push_back(p);
        // Recording the point here is what makes later calls that share `taken` keep away from it.
        taken.push_back(p);
    }
    return out;
}

void ground(Builder& b, Dice& dice) {
    // Plain grass is listed twice so that it turns up in about half of the cells.
    static const char* const GRASS[] = {"sol/herbe.png", "sol/herbe.png", "sol/herbe-fleurs.png", "sol/herbe-haute.png"};
    // Cell centres run from -1875 to 1875 across and -1375 to 1375 down, 16 by 12 cells, each
    // patch shifted by up to 60 either way.
    for (int y = BOUNDS.y + 125; y < BOUNDS.y + BOUNDS.height; y += 250)
        for (int x = BOUNDS.x + 125; x < BOUNDS.x + BOUNDS.width; x += 250) {
            P p{static_cast<double>(x + dice.range(-60, 60)), static_cast<double>(y + dice.range(-60, 60))};
            // Everything is drawn before the pond test below, so a skipped cell uses as many draws
            // as a placed one and the cells after it do not change.
            const int kind = dice.range(0, 3);
            const bool mirror = dice.chance(50);
            const int rotation = dice.range(0, 239);
            // The pond shows through where no ground lies over it.
            if (POND.near(p, 150)) continue;
            // Flowered and tall grass get orders 1 and 2, apart from the plain patches at 0.
            b.flat(GRASS[kind], p, kind == 3 ? 2 : kind == 2 ? 1 : 0, 0, mirror, rotation);
        }
}

void paths(Builder& b) {
    // Counts pieces across all legs and paths, so the alternation of pictures and mirroring does
    // not restart at each bend.
    int n = 0;
    for (const auto& line : PATHS)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const P a = line[i], c = line[i + 1];
            const double len = std::hypot(c.x - a.x, c.y - a.y);
            // Pieces lie about 70 units apart while their picture is 160 wide, so neighbours
            // overlap. The first leg, about 515 long, gets 7 pieces. At least one is laid, which
            // also keeps the division below from meeting zero.
            const int steps = std::max(1, static_cast<int>(std::lround(len / 70)));
            for (int s = 0; s < steps; ++s, ++n) {
                // The half step centres each piece in its share of the leg instead of putting one
                // right on the bend.
                const double t = (s + 0.5) / steps;
                b.flat(n % 3 == 2 ? "sol/chemin2.png" : "sol/chemin.png", {a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t}, 10,
                       0, n % 2 == 1, angleByte(c.x - a.x, c.y - a.y));
            }
        }
}

void pond(Builder& b, Dice& dice) {
    b.flat("sol/mare.png", POND.centre, 0, 1);
    b.flat("sol/berge.png", POND.centre, 12);
    // These walls follow POND's radii, the same ellipse near() measures from, so the walls and the
    // clearances move together.
    b.loop(polygonAround(POND.centre, POND.rx, POND.ry, 28, 0));
    for (int i = 0; i < 9; ++i) {
        // Each clump is shifted by at most 0.9 of its 40-degree slot, so the nine stay in order
        // around the bank.
        const double a = 2 * PI * (i + 0.3 * dice.range(0, 3)) / 9;
        b.flat("plantes/roseaux.png", {POND.centre.x + (POND.rx + 18) * std::cos(a), POND.centre.y + (POND.ry + 14) * std::sin(a)},
               14, 0, dice.chance(50));
    }
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * PI * i / 7 + 0.4;
        // Between 0.35 and 0.75 of the radii, which keeps the pads on the water and out of the
        // very middle.
        const double r = 0.35 + 0.1 * dice.range(0, 4);
        b.flat("plantes/nenuphar.png", {POND.centre.x + POND.rx * r * std::cos(a), POND.centre.y + POND.ry * r * std::sin(a)},
               13, 0, dice.chance(50), dice.range(0, 239));
    }
}

void cottages(Builder& b) {
    for (const auto& h : COTTAGES) {
        const double l = h.centre.x - h.halfWidth, r = h.centre.x + h.halfWidth;
        const double t = h.centre.y - h.halfHeight, d = h.centre.y + h.halfHeight;
        // Walls form a plain box around the centre; being symmetric, it fits the mirrored picture
        // as well. The first cottage spans -1225 to -975 across and -815 to -625 down.
        b.loop({{l, t}, {r, t}, {r, d}, {l, d}});
        b.flat(h.image, h.centre, 50, 0, h.mirror);
    }
}

void fences(Builder& b) {
    for (const auto& run : FENCES)
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const P a = run[i], c = run[i + 1];
            // Assumes runs in multiples of 100; any other length would stretch or squeeze the
            // walls while the picture keeps its size. A run of 200 gives two pieces, centred 50
            // and 150 along it.
            const int pieces = static_cast<int>(std::lround(std::hypot(c.x - a.x, c.y - a.y) / 100));
            for (int s = 0; s < pieces; ++s) {
                const P from{a.x + (c.x - a.x) * s / pieces, a.y + (c.y - a.y) * s / pieces};
                const P to{a.x + (c.x - a.x) * (s + 1) / pieces, a.y + (c.y - a.y) * (s + 1) / pieces};
                b.wall(from, to);
                b.flat("clotures/barriere.png", {(from.x + to.x) / 2, (from.y + to.y) / 2}, 35, 0, false,
                       angleByte(c.x - a.x, c.y - a.y));
            }
        }
}

void campfire(Builder& b) {
    b.flat("feu/camp.png", CAMPFIRE, 40);
    // A small square around the fire itself; the logs get no walls.
    b.loop(polygonAround(CAMPFIRE, 34, 34, 4, PI / 4));
    b.flat("feu/buche.png", {CAMPFIRE.x - 120, CAMPFIRE.y - 10}, 38, 0, false, 60);
    b.flat("feu/buche.png", {CAMPFIRE.x + 120, CAMPFIRE.y - 10}, 38, 0, true, 60);
    b.flat("feu/buche.png", {CAMPFIRE.x, CAMPFIRE.y - 115}, 38);
}

void border(Builder& b, Dice& dice) {
    // A hedge line a little inside the bounds, uneven but closed.
    const double x0 = BOUNDS.x, y0 = BOUNDS.y, x1 = BOUNDS.x + BOUNDS.width, y1 = BOUNDS.y + BOUNDS.height;
    std::vector<P> ring;
    // Each side starts on its exact corner and stops one step short of the next, which the
    // following side adds. Ten steps of 400 and six of 500 cover the bounds, and 32 points make 32
    // walls. Shifts only go inwards, by 0 to 40, and a corner uses no draw.
    for (int i = 0; i < 10; ++i) ring.push_back({x0 + 400.0 * i, y0 + (i ? dice.range(0, 40) : 0)});
    for (int i = 0; i < 6; ++i) ring.push_back({x1 - (i ? dice.range(0, 40) : 0), y0 + 500.0 * i});
    for (int i = 0; i < 10; ++i) ring.push_back({x1 - 400.0 * i, y1 - (i ? dice.range(0, 40) : 0)});
    for (int i = 0; i < 6; ++i) ring.push_back({x0 + (i ? dice.range(0, 40) : 0), y1 - 500.0 * i});
    b.loop(ring);
}

void trees(Builder& b, Dice& dice, std::vector<P>& taken) {
    static const char* const KINDS[] = {"arbres/chene.png", "arbres/sapin.png", "arbres/pommier.png", "arbres/chene.png"};
    const Clearance c{130, 140, 150, 110, 260, 40};
    // scatter() finishes before the loop body runs, so all positions are drawn before the first
    // kind, trunk turn or mirror.
    for (const P& p : scatter(dice, 40, 120, 190, c, taken)) {
        const int kind = dice.range(0, 3);
        // Trunks: a small pentagon the canopy hides.
        b.loop(polygonAround(p, 16, 16, 5, 0.1 * dice.range(0, 12)));
        // Firs get order 60 and the other kinds 61, all higher than the roofs at 50.
        b.flat(KINDS[kind], p, kind == 1 ? 60 : 61, 0, dice.chance(50), dice.range(0, 239));
    }
}

void undergrowth(Builder& b, Dice& dice, std::vector<P>& taken) {
    const Clearance soft{70, 40, 60, 40, 150, -20};  // bushes and flowers may grow in homes
    // Bushes, flowers and small rocks get no walls, which is why their clearances can be small.
    // The three soft calls and the hard one share `taken`, so each also avoids what came before,
    // trees included.
    for (const P& p : scatter(dice, 30, 60, 90, soft, taken))
        b.flat(dice.chance(35) ? "plantes/buisson-baies.png" : "plantes/buisson.png", p, 30, 0, dice.chance(50),
               dice.range(0, 239));
    for (const P& p : scatter(dice, 24, 40, 60, soft, taken))
        b.flat("plantes/fleurs.png", p, 15, 0, dice.chance(50), dice.range(0, 239));
    for (const P& p : scatter(dice, 14, 40, 70, soft, taken))
        b.flat(dice.chance(50) ? "rochers/rocher.png" : "rochers/galets.png", p, 20, 0, dice.chance(50), dice.range(0, 239));
    // Big rocks do have walls, so they keep farther from paths and fences and stay 60 outside the
    // homes.
    const Clearance hard{120, 100, 120, 100, 260, 60};
    for (const P& p : scatter(dice, 5, 150, 200, hard, taken)) {
        // Unturned, so the walls (a squat box inside the rock) fit the picture
        // whichever way the client turns flats; a mirror keeps the box.
        b.loop({{p.x - 48, p.y - 30}, {p.x + 48, p.y - 30}, {p.x + 48, p.y + 30}, {p.x - 48, p.y + 30}});
        b.flat("rochers/gros-rocher.png", p, 25, 0, dice.chance(50));
    }
}

}  // namespace

Map map() {
    Builder b;
    b.map.background = 0x6E9A4A;
    b.map.light = 0x7F7F7F;
    b.map.canopy = 0x4B3D0A;
    b.map.water = 0x3A6E9A;
    b.map.bounds = BOUNDS;
    b.map.spawn = SPAWN;
    b.map.playerSpeed = 200;
    b.map.villagers = VILLAGERS;

    // One generator runs through every step that takes it. Adding, removing or reordering a draw
    // changes everything placed after it; the steps without dice only affect the numbering of
    // walls and flats.
    Dice dice(0x6D656164);  // "mead"
    ground(b, dice);
    paths(b);
    pond(b, dice);
    border(b, dice);
    cottages(b);
    fences(b);
    campfire(b);
    // Starts empty, is filled by trees() and then read by undergrowth(). Trees come first because
    // they need the widest spacing of the two.
    std::vector<P> taken;
    trees(b, dice, taken);
    undergrowth(b, dice, taken);
    return b.map;
}

}  // namespace meadow
