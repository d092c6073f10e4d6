/*
 * Generates captchas, passes their pictures through a message and has the solver read them back,
 * which must give the answer. A second test makes sure the glyphs differ, since two symbols with
 * the same glyph could not be told apart.
 */
#include <set>

#include <gtest/gtest.h>

#include "corvelle/reseau/MsgNyx.h"
#include "server/captcha/CaptchaFont.h"
#include "server/captcha/CaptchaMaker.h"
#include "support/CaptchaSolver.h"

namespace {

MsgNyx asMessage(const Captcha& captcha) {
    auto m = MsgNyx::nv(0x1A14);
    m.e32(captcha.compressedPicture.size()).eOctets(captcha.compressedPicture);
    MsgNyx read(std::vector<std::uint8_t>(m.octets().begin(), m.octets().end()));
    // Moves past the leading 16 bits, so that the solver starts at the picture's size.
    read.l16();
    return read;
}

// The noise never reaches the glyph cells, so reading the grid gives the answer back.
TEST(Captcha, PictureReadsBackAsItsAnswer) {
    std::set<std::string> answers;
    for (int i = 0; i < 40; ++i) {
        Captcha captcha = makeCaptcha();
        SCOPED_TRACE(captcha.answer);
        ASSERT_EQ(captcha.answer.size(), static_cast<std::size_t>(captcha_font::LENGTH));
        MsgNyx message = asMessage(captcha);
        EXPECT_EQ(solveCaptcha(message), captcha.answer);
        answers.insert(captcha.answer);
    }
    // Leaves room for a few chance repeats among the 40 draws.
    EXPECT_GT(answers.size(), 30u) << "answers must not repeat";
}

TEST(Captcha, GlyphsAreDistinct) {
    // The set drops equal glyphs, so one shared glyph makes it smaller than the alphabet.
    std::set<captcha_font::Glyph> glyphs;
    for (char symbol : captcha_font::ALPHABET) glyphs.insert(*captcha_font::glyph(symbol));
    EXPECT_EQ(glyphs.size(), captcha_font::ALPHABET.size());
}

}  // namespace
