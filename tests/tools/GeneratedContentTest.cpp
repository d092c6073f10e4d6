/*
 * Checks what the two content generators produce: the build's output folder, a fresh run of both
 * tools compared with it, and the same folder fetched from the local server over HTTP. Pictures,
 * sounds and the font are decoded or inspected rather than only looked for. The decoding helpers
 * return a 0 by 0 picture or a negative length when a file is missing or broken, and the
 * expectations work on those values. BUILT must be filled before the tests start, while scratch
 * output goes to the temporary directory under names that hold the process id.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <mpg123.h>

#include "platform/gfx/image/Image.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"
#include "tools/content/rig/Wardrobe.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers notice it by its
// content or size.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns 0 only when the shell reports success. The command goes through a shell, so callers put
// quotes round the paths they insert.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Both generators into one fresh folder, removed when the object goes.
class GeneratedTree {
public:
    explicit GeneratedTree(const std::string& name)
        : root_(fs::temp_directory_path() / ("brl-gen-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(root_);
        // The second generator writes into the same root and runs only when the first succeeded,
        // so ok_ is true just when both returned 0.
        ok_ = run(std::string(BRL_MAKE_CONTENT) + " '" + root_.string() + "' --font '" + BRL_DISPLAY_FONT + "'") == 0 &&
              run(std::string(BRL_MAKE_SOUNDS) + " '" + root_.string() + "'") == 0;
    }
    ~GeneratedTree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }
    bool ok() const { return ok_; }

private:
    fs::path root_;
    bool ok_ = false;
};

// What the build generated (the generators' custom commands): the tree the
// local server serves.
const fs::path BUILT = BRL_GENERATED_CONTENT_DIR;

// A decoded picture with four bytes per pixel, stored row after row. The accessors do not check
// bounds, so a caller has to be sure of the size first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // With width 10, the pixel at (3, 2) starts at byte (2 * 10 + 3) * 4 = 92, and its alpha is
    // byte 95.
    unsigned char alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Share of pixels that are not fully transparent, in a rectangle.
    double covered(int x0, int y0, int x1, int y1) const {
        // x1 and y1 lie outside the rectangle: 10 to 50 covers 40 columns. A pixel with alpha 1
        // counts as much as an opaque one. The rectangle must not be empty, because its area is
        // the divisor.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += alpha(x, y) > 0;
        return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
    }
};

// On failure the result stays 0 by 0 with no pixels and the error text is dropped, so a test sees
// the failure as a wrong size.
Pixels decode(const fs::path& file) {
    const std::string bytes = readAll(file);
    std::string error;
    const auto image = platform::gfx::Image::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
    Pixels p;
    if (image) p = {image->width(), image->height(), image->rgba()};
    return p;
}

// Seconds of audio in an mp3, or a negative number when it does not decode.
double mp3Seconds(const fs::path& file) {
    mpg123_init();
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    double seconds = -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    // Each step needs the one before it, and && stops at the first failure with seconds still at
    // -1. The scan walks the whole file, so the length below is exact instead of an estimate.
    if (h && mpg123_open(h, file.c_str()) == MPG123_OK && mpg123_scan(h) == MPG123_OK &&
        mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        // The length counts samples per channel, so dividing by the rate gives seconds: 441000
        // samples at 44100 Hz are 10 seconds. A negative error value leaves seconds at -1.
        off_t frames = mpg123_length(h);
        if (frames > 0) seconds = static_cast<double>(frames) / rate;
    }
    if (h) mpg123_delete(h);
    return seconds;
}

struct PictureCase {
    const char* path;
    int width, height;
    double minCover;  // share of non-transparent pixels the picture must have
};

// Each expected picture decodes at its size and has something drawn in it.
const PictureCase PICTURES[] = {
    {"ressources/game_logo.png", 1100, 400, 0.3},
    {"ressources/logo/background.png", 1920, 1080, 1.0},
    {"ressources/logo/head.png", 420, 400, 0.4},
    {"ressources/logo/moon.png", 260, 260, 0.4},
    {"ressources/logo/v.png", 130, 150, 0.1},
    {"ressources/logo/a.png", 130, 150, 0.1},
    {"ressources/logo/r.png", 130, 150, 0.1},
    {"ressources/logo/n.png", 130, 150, 0.1},
    {"ressources/logo/o.png", 130, 150, 0.1},
    {"ressources/logo/k.png", 130, 150, 0.1},
    {"ressources/logo/studios.png", 420, 80, 0.1},
    {"ressources/effets/ecume.png", 256, 256, 0.2},
    {"ressources/effets/distorsion.png", 256, 256, 1.0},
    {"ressources/effets/distorsion2.png", 256, 256, 1.0},
    {"ressources/effets/masque-camouflage.png", 256, 256, 1.0},
    {"ressources/effets/particule-camouflage.png", 32, 32, 0.5},
    {"ressources/effets/trainee_ligne.png", 64, 32, 0.5},
    {"ressources/effets/trainee_bout.png", 32, 32, 0.3},
    {"ressources/ombre.png", 128, 64, 0.5},
    {"ressources/bois2.png", 256, 256, 1.0},
    {"ressources/cadre2.png", 300, 300, 0.3},
    {"content/interface/intro/fond.jpg", 2120, 1280, 1.0},
    {"content/interface/intro/herbe.png", 2120, 1280, 0.1},
    {"content/interface/intro/guerrier.png", 1076, 600, 0.1},
    {"content/interface/intro/botaniste.png", 676, 430, 0.1},
    {"content/interface/intro/journaliste.png", 554, 420, 0.1},
    {"content/interface/intro/cuistot.png", 662, 390, 0.1},
    {"content/interface/intro/libellule.png", 260, 230, 0.05},
    {"content/interface/fond-titre.png", 480, 80, 0.5},
    {"content/interface/decoration-titre.png", 344, 100, 0.1},
    {"content/interface/bouton-fermer.png", 64, 64, 0.4},
    {"content/interface/jeu/pastille_menu.png", 64, 64, 0.4},
    {"content/interface/sons/general.png", 64, 64, 0.4},
    {"content/interface/sons/general_coupe.png", 64, 64, 0.4},
    {"content/interface/sons/music.png", 64, 64, 0.4},
    {"content/interface/sons/soundeffects.png", 64, 64, 0.4},
    {"content/interface/sons/fondjauge.png", 161, 37, 0.8},
    {"content/interface/sons/curseur.png", 12, 40, 0.6},
    {"content/interface/steam.png", 463, 164, 0.6},
    {"content/interface/fond-compte-nyxforge.png", 128, 98, 0.6},
    {"content/interface/bouton-site.png", 64, 64, 0.4},
    {"content/interface/bouton-forum.png", 64, 64, 0.4},
    {"content/interface/bouton-wiki.png", 64, 64, 0.4},
    {"content/interface/drapeaux/GB.png", 80, 60, 0.7},
    {"content/interface/drapeaux/gb.png", 80, 60, 0.7},
    {"content/interface/drapeaux/FR.png", 80, 60, 0.7},
    {"content/interface/drapeaux/fr.png", 80, 60, 0.7},
    {"content/interface/drapeaux/US.png", 80, 60, 0.7},
    {"content/interface/drapeaux/us.png", 80, 60, 0.7},
};

TEST(GeneratedContent, EveryPictureDecodesAtItsSizeWithSomethingDrawn) {
    for (const auto& c : PICTURES) {
        SCOPED_TRACE(c.path);
        Pixels p = decode(BUILT / c.path);
        // These are assertions, so the first wrong size ends the test. That also keeps a failed
        // decode, which is 0 by 0, from reaching covered with an empty rectangle.
        ASSERT_EQ(p.width, c.width);
        ASSERT_EQ(p.height, c.height);
        EXPECT_GE(p.covered(0, 0, p.width, p.height), c.minCover);
    }
}

TEST(GeneratedContent, SoundsDecodeWithTheirLengthsAndTheFontIsTrueType) {
    const struct {
        const char* path;
        double minSeconds, maxSeconds;
    } sounds[] = {
        {"ressources/sounds/intro.mp3", 19, 31},  {"content/sons/epee.mp3", 0.2, 2},
        {"content/sons/swoosh.mp3", 0.2, 2},      {"content/sons/bouton1.mp3", 0.01, 1},
        {"content/sons/musique1.mp3", 1, 60},     {"content/sons/ambiance1.mp3", 1, 60},
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.path);
        double seconds = mp3Seconds(BUILT / s.path);
        // A file that does not decode comes back as -1, which is below each minimum in the table.
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
    }
    std::string font = readAll(BUILT / "ressources/polices/grobold.ttf");
    ASSERT_GT(font.size(), 10000u);
    // The explicit length is needed: built from the literal alone, the string would stop at its
    // first zero byte and be empty. The bytes 0, 1, 0, 0 open a font file with TrueType outlines.
    EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4));
}

// Placement that the intro relies on: each figure stands on its pivot, the
// backdrop covers the design area, and textures meant to repeat do so without seams.
TEST(GeneratedContent, PicturesFitWhereTheScreensPutThem) {
    const fs::path intro = BUILT / "content/interface/intro";
    const struct {
        const char* file;
        int pivotX, pivotY;
    } figures[] = {{"guerrier.png", 538, 562}, {"botaniste.png", 338, 402},
                   {"journaliste.png", 277, 389}, {"cuistot.png", 331, 365}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.file);
        Pixels p = decode(intro / f.file);
        // Feet just above the pivot, nothing of the figure far below it.
        EXPECT_GT(p.covered(f.pivotX - 40, f.pivotY - 30, f.pivotX + 40, f.pivotY - 5), 0.5);
        // For guerrier.png, 562 + 25 = 587, so rows 587 to 599 are searched; for cuistot.png, 365
        // + 25 = 390 is the picture's height and no row is left. Alpha up to 199 is accepted,
        // which leaves room for translucent drawing under the feet.
        int below = std::min(p.height, f.pivotY + 25);
        for (int y = below; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) ASSERT_LT(p.alpha(x, y), 200) << x << "," << y;
    }
    Pixels cadre = decode(BUILT / "ressources/cadre2.png");
    EXPECT_EQ(cadre.covered(110, 110, 190, 190), 0.0) << "the nine-slice centre must stay empty";
    Pixels wood = decode(BUILT / "ressources/bois2.png");
    // When the texture repeats, its last column lies beside column 0. The colour steps across that
    // joint are summed and measured against the steps between two neighbouring inner columns, 100
    // and 101, so the limit follows the grain's own contrast. The top and bottom edges are not
    // compared.
    double seam = 0, inside = 0;
    for (int y = 0; y < wood.height; ++y)
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(wood.at(0, y)[c] - wood.at(wood.width - 1, y)[c]);
            inside += std::abs(wood.at(100, y)[c] - wood.at(101, y)[c]);
        }
    EXPECT_LT(seam, inside * 2.5) << "the wood must tile across its left and right edges";
}

// The profile and the equipment chooser name these by slot code, weapon type
// and item code; every wardrobe item needs an icon the frame can sit over.
TEST(GeneratedContent, EquipmentPicturesCoverEverySlotTypeAndItem) {
    const fs::path icons = BUILT / "content/interface/icones";
    auto check = [](const fs::path& file, int size, double minCover) {
        SCOPED_TRACE(file.string());
        Pixels p = decode(file);
        EXPECT_EQ(p.width, size);
        EXPECT_EQ(p.height, size);
        if (p.width == size && p.height == size) EXPECT_GE(p.covered(0, 0, size, size), minCover);
        // A wrong or missing picture reads as opaque, so the checks below stay in range.
        else p = {size, size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 4, 255)};
        return p;
    };
    check(BUILT / "content/interface/talents.png", 24, 0.5);
    check(icons / "fond1.png", 60, 0.9);
    Pixels frame = check(icons / "cadre1.png", 60, 0.2);
    // iconFrame opens the frame from 7 to 53 and lines that edge with a stroke 1.5 wide, so the
    // square from 10 to 50 stays clear of the stroke and its smoothed edge.
    EXPECT_EQ(frame.covered(10, 10, 50, 50), 0.0) << "the item shows through the frame's middle";
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22}) {
        Pixels p = check(icons / ("equipement" + std::to_string(slot) + ".png"), 62, 0.1);
        EXPECT_EQ(p.alpha(0, 0), 0) << "an empty slot is drawn on a clear background";
    }
    for (int type = 1; type <= 6; ++type) check(icons / ("arme" + std::to_string(type) + ".png"), 62, 0.5);
    std::vector<int> codes;
    for (const auto& [code, look] : rig::clothing()) codes.push_back(code);
    for (const auto& w : rig::weapons()) codes.push_back(w.identifiant);
    // Without a lower bound, empty wardrobe lists would let the loop below pass having checked
    // nothing.
    EXPECT_GE(codes.size(), 11u);
    for (int code : codes) check(icons / (std::to_string(code) + ".png"), 48, 0.15);
}

// A second run gives the build's files byte for byte.
TEST(GeneratedContent, EveryRunWritesTheSameBytes) {
    GeneratedTree again("again");
    ASSERT_TRUE(again.ok());
    std::size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(again.root())) {
        if (!e.is_regular_file()) continue;
        fs::path relative = fs::relative(e.path(), again.root());
        SCOPED_TRACE(relative.string());
        ++count;
        // Comparing inside EXPECT_TRUE keeps raw file bytes out of the failure message. A file
        // missing from BUILT reads as empty and so differs from a fresh one that has content.
        EXPECT_TRUE(readAll(e.path()) == readAll(BUILT / relative));
    }
    // The 7 stands for the six sounds and the font checked above; other generated files only raise
    // the count.
    EXPECT_GE(count, std::size(PICTURES) + 7);
}

TEST(GeneratedContent, BadArgumentsFailWithoutWriting) {
    const fs::path root = fs::temp_directory_path() / ("brl-gen-bad-" + std::to_string(::getpid()));
    const fs::path notAFont = root.string() + ".txt";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the generator opens it.
    std::ofstream(notAFont) << "not a font";
    const std::string tool = BRL_MAKE_CONTENT;
    EXPECT_NE(run(tool + " '" + root.string() + "' --font /nonexistent/font.ttf"), 0);
    EXPECT_NE(run(tool + " '" + root.string() + "' --font '" + notAFont.string() + "'"), 0);
    EXPECT_NE(run(tool + " --font '" + std::string(BRL_DISPLAY_FONT) + "'"), 0);
    EXPECT_FALSE(fs::exists(root));
    fs::remove(notAFont);
}

TEST(GeneratedContent, TheLocalServerServesIt) {
    ServerProcess server({"--generated", BUILT.string()});
    // Two targets carry a version query, which must not become part of the file name that is
    // looked up.
    const struct {
        const char* target;
        const char* type;
    } cases[] = {
        {"/ressources/game_logo.png?v=1.2.1", "image/png"},
        {"/ressources/logo/moon.png", "image/png"},
        {"/ressources/effets/trainee_ligne.png", "image/png"},
        {"/ressources/polices/grobold.ttf", "font/ttf"},
        {"/ressources/sounds/intro.mp3", "audio/mpeg"},
        {"/content/interface/intro/fond.jpg?v=1.2.1", "image/jpeg"},
        {"/content/interface/drapeaux/FR.png", "image/png"},
        {"/content/sons/swoosh.mp3", "audio/mpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        HttpResult r = httpRequest(server.httpPort(), c.target);
        EXPECT_EQ(r.status, 200u);
        EXPECT_EQ(r.contentType, c.type);
    }
}

}  // namespace
