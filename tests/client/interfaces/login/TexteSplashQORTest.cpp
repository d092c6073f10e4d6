/*
 * Checks the splash text by running the scrambler on marked strings and comparing each result with
 * a mask, then by sampling the joke list and the pulse curve. The expected plain text is rebuilt
 * in the test by dropping the markers, so length, fixed characters and character kinds are checked
 * against a source independent of the scrambler.
 */
#include "client/interfaces/login/TexteSplashQOR.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Letters and digits match by kind, so 'A' and 'Q' agree. Other characters have kind 0 and must be
// identical, so a space never passes for '!'.
bool memeGenre(char a, char b) {
    auto genre = [](char c) { return std::isupper(c) ? 1 : std::islower(c) ? 2 : std::isdigit(c) ? 3 : 0; };
    return genre(a) == genre(b) && (genre(a) != 0 || a == b);
}

TEST(TexteSplashQOR, ShufflesOnlyBetweenTheMarkersKeepingEachCharactersKind) {
    const struct {
        const char* source;
        const char* forme;  // '*' where a character may change
    } cas[] = {
        {"Made with 1% cheese!", "Made with 1% cheese!"},
        {"Powered by &ksecret&r seeds!", "Powered by ****** seeds!"},
        {"&kAb9 z&r and &kQ", "*** * and *"},
        {"&r&k", ""},
    };
    // The fixed seed makes the twenty draws repeat from run to run.
    std::mt19937 alea(7);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.source);
        std::string sans;  // the source without its markers
        for (std::string_view s = c.source; !s.empty();) {
            if (s.starts_with("&k") || s.starts_with("&r")) {
                s.remove_prefix(2);
            } else {
                sans += s.front();
                s.remove_prefix(1);
            }
        }
        bool change = false;
        for (int essai = 0; essai < 20; ++essai) {
            const std::string r = TexteSplashQOR::brouiller(c.source, alea);
            ASSERT_EQ(r.size(), std::string_view(c.forme).size());
            for (std::size_t i = 0; i < r.size(); ++i) {
                if (c.forme[i] != '*') {
                    EXPECT_EQ(r[i], c.forme[i]);
                }
                EXPECT_TRUE(memeGenre(r[i], sans[i])) << r;
            }
            change = change || r != sans;
        }
        // One draw may return the original text by chance, so a change is required once over the
        // twenty tries, and forbidden where the mask has no star.
        EXPECT_EQ(change, std::string_view(c.forme).find('*') != std::string_view::npos);
    }
}

TEST(TexteSplashQOR, SevenJokesAndAGentlePulse) {
    ASSERT_EQ(TexteSplashQOR::textes().size(), 7u);
    EXPECT_EQ(TexteSplashQOR::textes()[0], "Made with 1% cheese!");
    EXPECT_EQ(TexteSplashQOR::textes()[1], "LAB RATS EVERYWHERE!!!");
    EXPECT_DOUBLE_EQ(TexteSplashQOR::echelle(0), 1);
    EXPECT_NEAR(TexteSplashQOR::echelle(471), 1.08, 1e-4);  // 300 x pi / 2
    EXPECT_NEAR(TexteSplashQOR::echelle(1414), 0.92, 1e-4);
}

}  // namespace
