// Every file the launcher, the loading screen, the logo, the intro and the
// login screen fetch, at the addresses the client builds, from the real server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HttpGet.h"
#include "support/ServerProcess.h"

namespace {

// A kind selects both the expected content type and the check of the bytes. A new value needs a
// case in typeOf and in looksLike.
enum class Kind { Png, Jpeg, Mp3, Text, Binary };

struct Resource {
    // The path and the query exactly as they are sent, such as "/ressources/data.bin?v1.2.1".
    std::string target;
    Kind kind;
};

// The text is compared with the whole header, so the charset of a text file is part of what is
// checked.
const char* typeOf(Kind kind) {
    switch (kind) {
        case Kind::Png: return "image/png";
        case Kind::Jpeg: return "image/jpeg";
        case Kind::Mp3: return "audio/mpeg";
        case Kind::Text: return "text/plain; charset=utf-8";
        case Kind::Binary: return "application/octet-stream";
    }
    return "";
}

// The file's own signature, so that a mislabelled or empty file fails too.
bool looksLike(const std::string& body, Kind kind) {
    // rfind with position 0 can only match at the start, which makes it a prefix test. An empty
    // body matches no prefix and fails.
    switch (kind) {
        case Kind::Png: return body.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
        case Kind::Jpeg: return body.rfind("\xFF\xD8\xFF", 0) == 0;
        // An MP3 opens either with an ID3 tag or directly with an audio frame, whose first byte is
        // 0xFF. The size is tested before body[0] is read.
        case Kind::Mp3: return body.rfind("ID3", 0) == 0 || (body.size() > 1 && body[0] == '\xFF');
        // Text has no signature, so it must hold something and contain no zero byte.
        case Kind::Text: return !body.empty() && body.find('\0') == std::string::npos;
        case Kind::Binary: return body.size() > 2;
    }
    return false;
}

// Builds the list group by group, with the query each group is asked with: "lumiere" gives
// "/ressources/shaders/lumiere.frag" without one, while "herbe" gives
// "/content/interface/intro/herbe.png?v=1.2.1".
std::vector<Resource> frontResources() {
    std::vector<Resource> r;
    for (std::string shader : {"lumiere", "test", "eau", "camouflage", "transparence", "flammes"})
        r.push_back({"/ressources/shaders/" + shader + ".frag", Kind::Text});
    for (std::string effect : {"ecume", "distorsion", "distorsion2", "masque-camouflage", "particule-camouflage",
                               "trainee_ligne", "trainee_bout"})
        r.push_back({"/ressources/effets/" + effect + ".png", Kind::Png});
    r.push_back({"/ressources/ombre.png", Kind::Png});
    r.push_back({"/ressources/data.bin?v1.2.1", Kind::Binary});
    r.push_back({"/ressources/game_logo.png", Kind::Png});
    for (std::string piece : {"background", "head", "moon", "v", "a", "r", "n", "o", "k", "studios"})
        r.push_back({"/ressources/logo/" + piece + ".png", Kind::Png});
    r.push_back({"/ressources/sounds/intro.mp3", Kind::Mp3});
    r.push_back({"/ressources/bois2.png", Kind::Png});
    r.push_back({"/ressources/cadre2.png", Kind::Png});
    r.push_back({"/content/interface/intro/fond.jpg?v=1.2.1", Kind::Jpeg});
    for (std::string picture : {"herbe", "guerrier", "botaniste", "journaliste", "cuistot", "libellule"})
        r.push_back({"/content/interface/intro/" + picture + ".png?v=1.2.1", Kind::Png});
    for (std::string sound : {"bouton1", "epee", "swoosh"}) r.push_back({"/content/sons/" + sound + ".mp3", Kind::Mp3});
    for (std::string picture : {"jeu/pastille_menu", "sons/general", "sons/general_coupe", "steam",
                                "fond-compte-nyxforge"})
        r.push_back({"/content/interface/" + picture + ".png?v=1.2.1", Kind::Png});
    for (std::string picture : {"fond-titre", "decoration-titre", "bouton-fermer"})
        r.push_back({"/brlqor/interface/" + picture + ".png", Kind::Png});
    r.push_back({"/content/fx/transparence_picto/masque.png?v=1.2.1", Kind::Png});
    // The language list names flags as the server sends them; the title bar in upper case.
    for (std::string country : {"gb", "us", "fr"}) {
        r.push_back({"/content/interface/drapeaux/" + country + ".png?v=1.2.1", Kind::Png});
        std::string upper = country;
        // Works for the letters a to z only: 'g' is 103, and 103 - 97 + 65 is 71, 'G'. The country
        // codes above must stay in lower case.
        for (char& c : upper) c = char(c - 'a' + 'A');
        r.push_back({"/brlqor/interface/drapeaux/" + upper + ".png", Kind::Png});
    }
    for (std::string language : {"en", "us", "fr"}) r.push_back({"/trad/brlqor-" + language + ".txt?v=20803", Kind::Text});
    return r;
}

TEST(FrontContent, EveryFileTheFrontScreensFetchIsServed) {
    ServerProcess server;
    for (const Resource& resource : frontResources()) {
        // Adds the address to every failure message of this round. The checks below are EXPECT, so
        // one bad file does not hide the next ones.
        SCOPED_TRACE(resource.target);
        HttpResult result = httpRequest(server.httpPort(), resource.target);
        EXPECT_EQ(result.status, 200u);
        EXPECT_EQ(result.contentType, typeOf(resource.kind));
        EXPECT_TRUE(looksLike(result.body, resource.kind));
    }
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& png) {
    // Reads four bytes, highest first: 00 00 00 28 gives 40. The cast to uint8_t is needed because
    // a char of 0x80 or more may be negative and would fill the upper bits with ones.
    auto at = [&](std::size_t i) {
        return int(std::uint8_t(png[i])) << 24 | int(std::uint8_t(png[i + 1])) << 16 |
               int(std::uint8_t(png[i + 2])) << 8 | int(std::uint8_t(png[i + 3]));
    };
    // The signature takes 8 bytes, then the length and the type of the first chunk take 4 each, so
    // the width starts at 16 and the height at 20. Anything under 24 bytes gives 0 x 0 and is
    // never indexed.
    return png.size() < 24 ? std::pair{0, 0} : std::pair{at(16), at(20)};
}

// The client shows flags at 40 x 30, 32 x 24 and 28 x 20: a 4:3 picture.
TEST(FrontContent, FlagsAreFourByThree) {
    ServerProcess server;
    for (std::string flag : {"GB", "US", "FR"}) {
        SCOPED_TRACE(flag);
        auto [w, h] = pngSize(httpRequest(server.httpPort(), "/brlqor/interface/drapeaux/" + flag + ".png").body);
        // A size of 0 x 0 would pass the ratio test below, as 0 equals 0, so the width is checked
        // first.
        EXPECT_GT(w, 0);
        // Multiplying across avoids a rounded division: 40 x 30 gives 120 on both sides, while 40
        // x 40 gives 120 and 160.
        EXPECT_EQ(w * 3, h * 4);
    }
}

}  // namespace
