// The meadow's pictures, seen from above as flats lying on the ground: soft
// ground patches with no hard edge, and outlined, shaded things in the look
// of the clip art. Tufts, stones and flowers are placed from fixed seeds.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/content/meadow/Meadow.h"

namespace meadow {

namespace {

using namespace rig;
constexpr double PI = std::numbers::pi;

// A small fixed-sequence generator for the placing of details.
class Seeds {
public:
    // Spreads small neighbouring seeds far apart in 32-bit wrapping arithmetic; seed 0 gives state
    // 1.
    explicit Seeds(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // A linear congruential step. The low 8 bits are dropped because they are the least random in
    // such a generator, and the other 24 divided by 2 to the 24th stay below 1.
    double unit() {  // [0, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double in(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// Starts with no shapes; the drawing functions append theirs in order, shade first.
Drawing picture(std::string path, int w, int h) { return {std::move(path), w, h, w / 2, h / 2, {}}; }

// Works on its own copy and replaces the alpha, so fading a shape twice keeps only the last value.
Shape faded(Shape s, double alpha) {
    s.alpha = alpha;
    return s;
}

// Returns a flat list x, y, x, y with n + 1 points, the last repeating the first. The wobble
// scales both radii of a point by one factor between 1 - by and 1 + by, and uses n draws. line()
// needs the repeated point to look closed; callers feeding polygon() cut it off.
std::vector<double> ellipsePoints(double cx, double cy, double rx, double ry, int n, Seeds* wobble = nullptr, double by = 0) {
    std::vector<double> v;
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * PI * (i % n) / n;
        const double k = wobble && i < n ? 1 + wobble->in(-by, by) : 1;
        v.push_back(cx + rx * k * std::cos(a));
        v.push_back(cy + ry * k * std::sin(a));
    }
    // The last point gets no draw of its own, so without this copy it would sit on the unwobbled
    // ellipse and leave a step in the outline.
    if (wobble) {  // close on the first point exactly
        v[v.size() - 2] = v[0];
        v[v.size() - 1] = v[1];
    }
    return v;
}

// A patch of ground that fades out towards its edge: rings of falling alpha.
void softPatch(Drawing& d, double rx, double ry, std::uint32_t colour, double alpha, Seeds& s) {
    const double cx = d.width / 2.0, cy = d.height / 2.0;
    // Rings shrink to 1, 0.82, 0.64 and 0.46 of the radii at equal alpha, so the fading comes from
    // how many overlap. With ordinary blending at alpha 1 the middle reaches 1 - 0.65^4, about
    // 0.82 cover, and the rim 0.35.
    for (int i = 0; i < 4; ++i) {
        const double k = 1 - 0.18 * i;
        auto pts = ellipsePoints(cx, cy, rx * k, ry * k, 18, &s, 0.08);
        // Drops the repeated closing point, leaving 18 corners in the same form as the other
        // outlines given to polygon().
        pts.resize(pts.size() - 2);
        d.shapes.push_back(faded(polygon(pts, colour), alpha * 0.35));
    }
}

// Three blades start a quarter of the size apart and lean half a radian away from each other. -PI
// / 2 points to smaller y, the top of the picture.
void tuft(Drawing& d, double x, double y, double size, std::uint32_t colour, Seeds& s) {
    for (int b = 0; b < 3; ++b) {
        const double a = -PI / 2 + (b - 1) * 0.5 + s.in(-0.15, 0.15);
        d.shapes.push_back(line({x + (b - 1) * size * 0.25, y, x + (b - 1) * size * 0.25 + std::cos(a) * size, y + std::sin(a) * size},
                                2.2, colour));
    }
}

// Petals of radius 0.8 r sit at distance r, so a flower reaches 1.8 r from its middle. The heart
// is added after the petals.
void flower(Drawing& d, double x, double y, std::uint32_t petals, double r) {
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * PI * i / 5;
        d.shapes.push_back(ellipse(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8, r * 0.8, petals));
    }
    d.shapes.push_back(ellipse(x, y, r * 0.6, r * 0.6, 0xF2C33A));
}

// The seed alone decides the placing. `tall` darkens the patch, adds tufts and lengthens the
// blades, while `flowers` may be 0, which leaves the flower loop out.
Drawing grass(std::string path, std::uint32_t seed, int flowers, bool tall) {
    Drawing d = picture(std::move(path), 256, 256);
    Seeds s(seed);
    softPatch(d, 120, 112, tall ? 0x5C8A3C : 0x82B456, 1, s);
    const int tufts = tall ? 26 : 16;
    for (int i = 0; i < tufts; ++i) {
        // The square root spreads the tufts evenly over the disc; a plain uniform radius would
        // crowd them in the middle.
        const double a = s.in(0, 2 * PI), r = 95 * std::sqrt(s.unit());
        tuft(d, 128 + r * std::cos(a), 128 + r * 0.93 * std::sin(a), tall ? s.in(12, 18) : s.in(7, 11),
             i % 3 == 0 ? 0x9ACB68 : tall ? 0x3F6E2C : 0x4F8236, s);
    }
    static const std::uint32_t PETALS[] = {0xFFFFFF, 0xF4A6C8, 0xB9A6F4, 0xFFE27A};
    for (int i = 0; i < flowers; ++i) {
        const double a = s.in(0, 2 * PI), r = 85 * std::sqrt(s.unit());
        flower(d, 128 + r * std::cos(a), 128 + r * std::sin(a), PETALS[i % 4], s.in(2.4, 3.4));
    }
    return d;
}

Drawing pathPiece(std::string path, std::uint32_t seed) {
    Drawing d = picture(std::move(path), 160, 110);
    Seeds s(seed);
    // The outer shape is the fainter one, so where pieces overlap along a path their edges run
    // into each other instead of showing a row of ovals.
    auto outer = ellipsePoints(80, 55, 74, 46, 16, &s, 0.07);
    outer.resize(outer.size() - 2);
    d.shapes.push_back(faded(polygon(outer, 0xA9814E), 0.55));
    auto inner = ellipsePoints(80, 55, 62, 36, 16, &s, 0.06);
    inner.resize(inner.size() - 2);
    d.shapes.push_back(faded(polygon(inner, 0xC9A16A), 0.9));
    for (int i = 0; i < 7; ++i) {
        // No square root here, so the stones gather towards the middle of the path, where the
        // ground is most worn.
        const double a = s.in(0, 2 * PI), r = s.unit();
        d.shapes.push_back(ellipse(80 + 50 * r * std::cos(a), 55 + 26 * r * std::sin(a), s.in(2.5, 4.5), s.in(2, 3.5), 0xA0907C, 1));
    }
    return d;
}

Drawing pondWater() {
    Drawing d = picture("sol/mare.png", 680, 440);
    Seeds s(11);
    // Larger than the walls at 300 by 190, so the water runs on beneath the bank, whose mud line
    // is centred at 320 by 205 in a picture that shares the same middle.
    d.shapes.push_back(ellipse(340, 220, 326, 210, 0x3E78A8));
    // The lighter ellipses shrink and shift up and to the left, which suggests light from the top
    // left.
    d.shapes.push_back(faded(ellipse(330, 205, 270, 160, 0x5690C0), 0.7));
    d.shapes.push_back(faded(ellipse(310, 190, 180, 95, 0x6EA8D4), 0.5));
    for (int i = 0; i < 9; ++i) {
        // Ripples reach 18 either side of x, so they span 122 to 558 at most and stay off the
        // bank.
        const double x = s.in(140, 540), y = s.in(110, 330);
        d.shapes.push_back(faded(line({x - 18, y, x, y - 3, x + 18, y}, 2.5, 0xE4F2FF), 0.45));
    }
    return d;
}

// The bank around the water: mud, then stones; the middle stays clear.
Drawing pondBank() {
    Drawing d = picture("sol/berge.png", 720, 480);
    Seeds s(12);
    // The full point list is kept here, because these are open lines that must end where they
    // began. Only strokes are used, so the middle of the picture is left empty for the water flat
    // below.
    d.shapes.push_back(faded(line(ellipsePoints(360, 240, 328, 212, 48, &s, 0.012), 30, 0x7E9A48), 0.7));
    d.shapes.push_back(line(ellipsePoints(360, 240, 320, 205, 48, &s, 0.01), 16, 0x8E7048));
    for (int i = 0; i < 44; ++i) {
        // The shift of 0.03 is small beside the step of about 0.14 between stones, so they stay in
        // order and no large gap opens.
        const double a = 2 * PI * i / 44 + s.in(-0.03, 0.03);
        const double k = s.in(0.99, 1.04);
        d.shapes.push_back(ellipse(360 + 320 * k * std::cos(a), 240 + 205 * k * std::sin(a), s.in(6, 11), s.in(5, 8),
                                   i % 3 ? 0xA4A29A : 0x8C8A84, 1.5));
    }
    return d;
}

Drawing reeds() {
    Drawing d = picture("plantes/roseaux.png", 80, 90);
    Seeds s(13);
    for (int i = 0; i < 7; ++i) {
        // Stalks stand about 8.5 apart with feet on y = 84; a smaller `top` means a taller stalk,
        // since y grows downwards.
        const double x = 14 + i * 8.5 + s.in(-3, 3), top = s.in(10, 30);
        d.shapes.push_back(line({x, 84, x + s.in(-6, 6), top}, 3, i % 2 ? 0x4C7C30 : 0x5E9038));
    }
    // The three heads are placed on their own, not tied to any stalk, at about x = 22, 40 and 58.
    for (int i = 0; i < 3; ++i) d.shapes.push_back(ellipse(22 + i * 18 + s.in(-3, 3), s.in(18, 30), 4, 9, 0x7A4A26, 1.5));
    return d;
}

Drawing lilyPad() {
    Drawing d = picture("plantes/nenuphar.png", 52, 44);
    // The outline begins at the middle (26, 22) and returns to it from the last corner, which cuts
    // the notch into the pad.
    d.shapes.push_back(polygon({26, 22, 48, 16, 46, 30, 36, 40, 20, 41, 8, 34, 4, 22, 10, 10, 22, 4, 34, 5}, 0x5A9A40, 2));
    d.shapes.push_back(line({26, 22, 10, 12}, 1.5, 0x3E7030));
    d.shapes.push_back(ellipse(32, 26, 4, 4, 0xF4B6D0, 1));
    return d;
}

// Canopies: lumps around a middle, lit from the top left.
Drawing canopy(std::string path, int size, std::uint32_t leaves, std::uint32_t light, std::uint32_t seed, int lumps,
               std::uint32_t fruit = 0) {
    Drawing d = picture(std::move(path), size, size);
    Seeds s(seed);
    // Everything scales with r. The farthest lump reaches 0.75 r + 0.6 r = 1.35 r, about 89 of the
    // 110 units from middle to edge in a picture of 220, so outlines are not cut off.
    const double c = size / 2.0, r = size * 0.3;
    d.shapes.push_back(faded(ellipse(c + 8, c + 10, r * 1.45, r * 1.4, 0x1E3A14), 0.35));  // shade
    for (int i = 0; i < lumps; ++i) {
        const double a = 2 * PI * i / lumps + s.in(-0.2, 0.2);
        const double rr = r * s.in(0.45, 0.6);
        d.shapes.push_back(ellipse(c + std::cos(a) * r * 0.75, c + std::sin(a) * r * 0.75, rr, rr, leaves, 3));
    }
    // Covers the inner ends and outlines of the lumps, leaving only their outer curves in sight.
    d.shapes.push_back(ellipse(c, c, r * 0.85, r * 0.85, leaves, 3));
    for (int i = 0; i < 5; ++i) {
        // These angles run from the left round to just past the top, as y grows downwards, so the
        // light spots fall on the top left side.
        const double a = s.in(PI * 0.9, PI * 1.6), rr = r * s.in(0.2, 0.55);
        d.shapes.push_back(faded(ellipse(c + std::cos(a) * rr, c + std::sin(a) * rr, r * 0.22, r * 0.18, light), 0.75));
    }
    // Fruit colour 0 stands for no fruit, so black cannot be used as a fruit colour.
    if (fruit)
        for (int i = 0; i < 9; ++i) {
            const double a = s.in(0, 2 * PI), rr = r * s.in(0.2, 1.05);
            d.shapes.push_back(ellipse(c + std::cos(a) * rr, c + std::sin(a) * rr, 5, 5, fruit, 1.5));
        }
    return d;
}

Drawing fir() {
    Drawing d = picture("arbres/sapin.png", 170, 170);
    // Corners alternate between the outer and inner radius, starting with an outer one, so 11
    // points make 22 corners.
    auto star = [](double c, double outer, double inner, int points, double turn) {
        std::vector<double> v;
        for (int i = 0; i < points * 2; ++i) {
            const double a = turn + PI * i / points, r = i % 2 ? inner : outer;
            v.push_back(c + r * std::cos(a));
            v.push_back(c + r * std::sin(a));
        }
        return v;
    };
    d.shapes.push_back(faded(ellipse(92, 94, 70, 68, 0x1E3A14), 0.3));
    // Three tiers shrink towards the middle. Their differing point counts and turns keep the tips
    // from lining up, and with no random draws the fir is fixed by these numbers alone.
    d.shapes.push_back(polygon(star(85, 76, 50, 11, 0), 0x2F6B3E, 3));
    d.shapes.push_back(polygon(star(85, 54, 34, 9, 0.3), 0x3B8050, 2));
    d.shapes.push_back(polygon(star(85, 30, 18, 7, 0.6), 0x4E9A62, 2));
    d.shapes.push_back(ellipse(85, 85, 6, 6, 0x6A4A2C, 1.5));
    return d;
}

Drawing bush(std::string path, std::uint32_t seed, bool berries) {
    Drawing d = picture(std::move(path), 96, 80);
    Seeds s(seed);
    d.shapes.push_back(faded(ellipse(52, 46, 40, 30, 0x1E3A14), 0.3));
    // Each row is x, y and radius; the height is taken as 0.9 of the radius to flatten the lump a
    // little.
    const double lumps[][3] = {{30, 42, 20}, {52, 32, 22}, {68, 46, 19}, {46, 52, 20}};
    for (const auto& l : lumps) d.shapes.push_back(ellipse(l[0], l[1], l[2], l[2] * 0.9, 0x5C9A40, 2.5));
    for (int i = 0; i < 4; ++i)
        d.shapes.push_back(faded(ellipse(s.in(28, 58), s.in(26, 44), 6, 4, 0x8CC866), 0.7));
    // Berries are drawn last, so they lie over the leaves, and leaving them out changes nothing
    // else for a given seed.
    if (berries)
        for (int i = 0; i < 8; ++i) d.shapes.push_back(ellipse(s.in(22, 74), s.in(26, 62), 3.5, 3.5, 0xC0304A, 1));
    return d;
}

Drawing flowers() {
    Drawing d = picture("plantes/fleurs.png", 64, 52);
    Seeds s(21);
    for (int i = 0; i < 6; ++i) d.shapes.push_back(line({s.in(10, 54), s.in(10, 42), s.in(10, 54), s.in(10, 42)}, 3, 0x4F8236));
    // One entry for each of the five flowers below; raising that loop's count means adding colours
    // here.
    static const std::uint32_t PETALS[] = {0xF4A6C8, 0xFFFFFF, 0xFFE27A, 0xB9A6F4, 0xF4A6C8};
    for (int i = 0; i < 5; ++i) flower(d, s.in(12, 52), s.in(12, 40), PETALS[i], s.in(3.5, 5));
    return d;
}

Drawing rock(std::string path, int w, int h, std::vector<double> outline, std::uint32_t colour) {
    Drawing d = picture(std::move(path), w, h);
    std::vector<double> shade;
    // Even entries are x and odd ones y, so the shade is the same outline moved 4 right and 5
    // down.
    for (std::size_t i = 0; i < outline.size(); ++i) shade.push_back(outline[i] + (i % 2 ? 5 : 4));
    d.shapes.push_back(faded(polygon(shade, 0x2A2A24), 0.3));
    d.shapes.push_back(polygon(outline, colour, 2.5));
    return d;
}

Drawing pebbles() {
    Drawing d = picture("rochers/galets.png", 80, 50);
    Seeds s(31);
    for (int i = 0; i < 6; ++i)
        d.shapes.push_back(ellipse(s.in(14, 66), s.in(12, 38), s.in(5, 9), s.in(4, 7), i % 2 ? 0xB4B0A6 : 0x959089, 1.5));
    return d;
}

// A fence piece along x, as long as the 100 units between its posts.
Drawing fencePiece() {
    Drawing d = picture("clotures/barriere.png", 108, 28);
    // The end posts sit at x = 4 and 104, 50 either side of the picture's middle at 54. fences()
    // places pieces 100 apart, so posts of neighbouring pieces fall on the same spot.
    d.shapes.push_back(faded(rect(6, 14, 100, 10, 4, 0x1E3A14), 0.25));
    d.shapes.push_back(rect(4, 6, 100, 6, 3, 0x9A6A3A, 2));
    d.shapes.push_back(rect(4, 16, 100, 6, 3, 0x9A6A3A, 2));
    for (double x : {4.0, 54.0, 104.0}) d.shapes.push_back(ellipse(x, 14, 6, 6, 0x7A5030, 2));
    return d;
}

// Roofs from above: the walls sit under them, 20 to 25 units in from the eaves.
Drawing thatchRoof() {
    Drawing d = picture("maisons/chaumiere.png", 300, 240);
    d.shapes.push_back(faded(rect(16, 18, 284, 222, 30, 0x1E3A14), 0.3));
    // Map walls are a box 250 by 190 about the same middle, x 25 to 275 and y 25 to 215 in this
    // picture. Changing the picture's size or centring means changing the cottage's half sizes
    // too.
    d.shapes.push_back(rect(6, 8, 284, 222, 34, 0xD6AA54, 4));
    // Straw lines come in pairs, stopping at y = 104 and starting again at 136, so they leave room
    // for the ridge from 108 to 132.
    for (int i = 0; i < 12; ++i) {
        const double x = 28 + i * 21;
        d.shapes.push_back(faded(line({x, 20, x + 4, 104}, 2, 0xA87A34), 0.7));
        d.shapes.push_back(faded(line({x + 4, 136, x, 218}, 2, 0xA87A34), 0.7));
    }
    d.shapes.push_back(rect(14, 108, 268, 24, 12, 0xB8863C, 3));  // ridge
    d.shapes.push_back(rect(210, 40, 40, 40, 6, 0x9A968C, 3));    // chimney
    d.shapes.push_back(rect(220, 50, 20, 20, 3, 0x3A302A));
    d.shapes.push_back(rect(128, 224, 44, 14, 4, 0xA4A29A, 2));  // door step
    return d;
}

Drawing tileRoof() {
    Drawing d = picture("maisons/chaumiere-rouge.png", 300, 240);
    d.shapes.push_back(faded(rect(16, 18, 284, 222, 22, 0x1E3A14), 0.3));
    d.shapes.push_back(rect(6, 8, 284, 222, 20, 0xB8543C, 4));
    for (int row = 0; row < 9; ++row) {
        const double y = 26 + row * 23.5;
        // Row 4 would lie at y = 26 + 4 * 23.5 = 120, right where the ridge is drawn, so it is
        // left out.
        if (row == 4) continue;
        std::vector<double> wave;
        // Fifteen points from x = 14 to 287, every other one 4 lower, make the zigzag edge of a
        // row of tiles.
        for (int k = 0; k <= 14; ++k) {
            wave.push_back(14 + k * 19.5);
            wave.push_back(y + (k % 2 ? 4 : 0));
        }
        d.shapes.push_back(faded(line(wave, 2.5, 0x8A3A2A), 0.8));
    }
    d.shapes.push_back(rect(12, 108, 272, 22, 8, 0x9A4030, 3));
    d.shapes.push_back(rect(48, 150, 36, 36, 6, 0x9A968C, 3));
    d.shapes.push_back(rect(57, 159, 18, 18, 3, 0x3A302A));
    d.shapes.push_back(rect(128, 224, 44, 14, 4, 0xA4A29A, 2));
    return d;
}

Drawing shedRoof() {
    Drawing d = picture("maisons/cabane.png", 220, 180);
    d.shapes.push_back(faded(rect(16, 16, 204, 164, 12, 0x1E3A14), 0.3));
    d.shapes.push_back(rect(6, 6, 204, 164, 12, 0x8E6238, 4));
    // Starts at 1 and stops at 8, so the board lines run from x = 32.5 to 190 and none falls on
    // the roof's outline.
    for (int i = 1; i < 9; ++i) d.shapes.push_back(faded(line({10.0 + i * 22.5, 12, 10.0 + i * 22.5, 164}, 2.5, 0x5E3E22), 0.8));
    d.shapes.push_back(rect(8, 80, 200, 16, 6, 0x6E4A2A, 3));
    d.shapes.push_back(rect(92, 166, 36, 12, 3, 0xA4A29A, 2));
    return d;
}

Drawing fire() {
    Drawing d = picture("feu/camp.png", 130, 130);
    // The glow comes first so that the stones, logs and flames are laid over it.
    d.shapes.push_back(glow(65, 65, 62, 0xFFB24A, 0.45));
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * PI * i / 10;
        // The stones circle at 38 from the middle, a little outside the corners of the map's
        // walls, which are at 34.
        d.shapes.push_back(ellipse(65 + 38 * std::cos(a), 65 + 38 * std::sin(a), 10, 8, i % 2 ? 0x9C9890 : 0x86827A, 2));
    }
    d.shapes.push_back(polygon({36, 54, 92, 72, 88, 82, 32, 64}, 0x7A4E2C, 2));
    d.shapes.push_back(polygon({40, 84, 86, 44, 96, 52, 48, 92}, 0x6A4226, 2));
    // The flame is three shapes one inside the other, from orange to pale yellow; only the outer
    // one gets an outline width.
    d.shapes.push_back(polygon({65, 36, 82, 58, 80, 78, 65, 88, 50, 78, 48, 58}, 0xF07A28, 2));
    d.shapes.push_back(polygon({65, 50, 75, 64, 72, 78, 65, 82, 58, 78, 55, 64}, 0xFFC840));
    d.shapes.push_back(ellipse(65, 72, 5, 6, 0xFFF2B0));
    return d;
}

Drawing logSeat() {
    // Drawn lying along x; the map gives it a quarter turn, 60 angle steps, for the seats left and
    // right of the fire. The cut end is on the right, so mirroring moves it to the other end.
    Drawing d = picture("feu/buche.png", 110, 40);
    d.shapes.push_back(faded(rect(10, 12, 96, 26, 12, 0x1E3A14), 0.3));
    d.shapes.push_back(rect(6, 8, 96, 24, 12, 0x8A5A32, 2.5));
    d.shapes.push_back(line({24, 16, 60, 15}, 2, 0x6A4226));
    d.shapes.push_back(line({40, 25, 80, 24}, 2, 0x6A4226));
    d.shapes.push_back(ellipse(92, 20, 9, 11, 0xD8B07A, 2));
    d.shapes.push_back(ring(92, 20, 4.5, 1.5, 0xA07A4A));
    return d;
}

}  // namespace

// Paths here must match the image names used in MeadowMap.cpp letter for letter; nothing in this
// code compares the two. Each function seeds its own generator or uses none, so adding, removing
// or reordering entries leaves the other pictures unchanged.
std::vector<Drawing> drawings() {
    return {
        grass("sol/herbe.png", 1, 0, false),
        grass("sol/herbe-fleurs.png", 2, 9, false),
        grass("sol/herbe-haute.png", 3, 0, true),
        pathPiece("sol/chemin.png", 4),
        pathPiece("sol/chemin2.png", 5),
        pondWater(),
        pondBank(),
        reeds(),
        lilyPad(),
        canopy("arbres/chene.png", 220, 0x4E8E3A, 0x86C25E, 6, 7),
        fir(),
        canopy("arbres/pommier.png", 200, 0x5A9A42, 0x92CC68, 7, 6, 0xD8382E),
        bush("plantes/buisson.png", 8, false),
        bush("plantes/buisson-baies.png", 9, true),
        flowers(),
        rock("rochers/rocher.png", 72, 56, {10, 30, 20, 10, 46, 8, 62, 22, 60, 42, 36, 48, 14, 44}, 0x9E9C94),
        rock("rochers/gros-rocher.png", 130, 100, {8, 50, 24, 18, 62, 8, 104, 16, 122, 48, 112, 80, 70, 92, 26, 84}, 0x8E8C86),
        pebbles(),
        fencePiece(),
        thatchRoof(),
        tileRoof(),
        shedRoof(),
        fire(),
        logSeat(),
    };
}

}  // namespace meadow
