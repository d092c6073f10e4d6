/*
 * Draws a random answer as bitmap glyphs over a speckled background and compresses the result for
 * the captcha message. The ink is picked from a darker range than the paper, which keeps the
 * glyphs readable.
 */
#include "server/captcha/CaptchaMaker.h"

#include "corvelle/reseau/ChaineOctet.h"
#include "server/app/Deflate.h"
#include "server/app/Random.h"
#include "server/captcha/CaptchaFont.h"

namespace {

using namespace captcha_font;

struct Rgb { std::uint32_t r, g, b; };

// Red takes the lowest byte and alpha is fully opaque: r=1, g=2, b=3 gives 0xFF030201.
std::uint32_t pack(Rgb c) { return c.r | (c.g << 8) | (c.b << 16) | (0xFFu << 24); }

Rgb randomIn(std::uint32_t low, std::uint32_t high) {
    // Both ends are included, so 200 to 255 draws from 56 values.
    auto pick = [&] { return low + server_random::below(high - low + 1); };
    return {pick(), pick(), pick()};
}

std::string randomAnswer() {
    std::string answer;
    for (int i = 0; i < LENGTH; ++i) answer += ALPHABET[server_random::below(ALPHABET.size())];
    return answer;
}

// Speckles and dark dots everywhere but in the glyph cells, so that the grid
// stays exact while the picture as a whole is noisy.
std::vector<std::uint32_t> noisyBackground(Rgb paper) {
    std::vector<std::uint32_t> pixels(WIDTH * HEIGHT, pack(paper));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (!insideCell(x, y) && server_random::below(100) < 35) pixels[y * WIDTH + x] = pack(randomIn(0, 255));
    return pixels;
}

void drawGlyph(std::vector<std::uint32_t>& pixels, int index, const Glyph& g, Rgb ink) {
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLUMNS; ++col) {
            // 0x10 is the leftmost column, so a row byte of 0x11 inks columns 0 and 4.
            if (!(g[row] & (0x10 >> col))) continue;
            for (int dy = 0; dy < SCALE; ++dy)
                for (int dx = 0; dx < SCALE; ++dx)
                    pixels[(TOP + row * SCALE + dy) * WIDTH + cellLeft(index) + col * SCALE + dx] = pack(ink);
        }
}

}  // namespace

Captcha makeCaptcha() {
    // The grid is 127 by 41, which makes 5207 pixels.
    static_assert(WIDTH * HEIGHT <= 0xFFFF, "the pixel count travels in 16 bits");
    Captcha captcha{randomAnswer(), {}};
    auto pixels = noisyBackground(randomIn(200, 255));
    // The glyph is dereferenced unchecked, so every symbol in ALPHABET must have one in the font.
    for (int i = 0; i < LENGTH; ++i) drawGlyph(pixels, i, *glyph(captcha.answer[i]), randomIn(0, 90));

    ChaineOctet raw;
    raw.e16(WIDTH).e16(HEIGHT).e16(WIDTH * HEIGHT);
    for (auto p : pixels) raw.e32(p);
    captcha.compressedPicture = deflateBytes(raw.octets());
    return captcha;
}
