/*
 * Reads a captcha by comparing its picture with the font table that the server draws from. Both
 * entry points turn their input into a Picture of the exact grid size, then readPicture samples
 * each cell into a Glyph and looks it up in the alphabet. A picture of another size throws instead
 * of giving a wrong answer.
 */
#include "support/CaptchaSolver.h"

#include <stdexcept>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"
#include "server/captcha/CaptchaFont.h"

namespace {

using namespace captcha_font;

// Pixels are stored row by row: with a width of 10, the point (3, 2) is at index 23.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool dark(int x, int y) const {
        std::uint32_t p = pixels.at(static_cast<std::size_t>(y * width + x));
        // Adds the three low bytes and ignores the top one, so the order of the colour channels
        // does not matter. Three channels of 127 give 381 and count as dark; three of 128 give 384
        // and do not.
        unsigned sum = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
        return sum < 3 * 128;
    }
};

Picture unpack(MsgNyx& message) {
    ChaineOctet raw(message.lTableauOctetsCompresse());
    Picture picture;
    picture.width = raw.l16();
    picture.height = raw.l16();
    int count = raw.l16();
    for (int i = 0; i < count; ++i) picture.pixels.push_back(static_cast<std::uint32_t>(raw.l32s()));
    if (picture.width != WIDTH || picture.height != HEIGHT || count != WIDTH * HEIGHT)
        throw std::runtime_error("captcha picture does not have the font's grid size");
    return picture;
}

// Samples the centre of each font pixel of one cell.
Glyph readCell(const Picture& picture, int index) {
    Glyph cell{};
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLUMNS; ++col)
            if (picture.dark(cellLeft(index) + col * SCALE + SCALE / 2, TOP + row * SCALE + SCALE / 2))
                cell[row] |= static_cast<std::uint8_t>(0x10 >> col);
    return cell;
}

char symbolOf(const Glyph& cell) {
    // The match is exact: a single differing bit is enough to give "?".
    for (char symbol : ALPHABET)
        if (glyph(symbol) == cell) return symbol;
    return '?';
}

std::string readPicture(const Picture& picture) {
    std::string answer;
    for (int i = 0; i < LENGTH; ++i) answer += symbolOf(readCell(picture, i));
    return answer;
}

}  // namespace

std::string solveCaptcha(MsgNyx& captchaMessage) { return readPicture(unpack(captchaMessage)); }

std::string solveCaptchaPicture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width != WIDTH || height != HEIGHT || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("captcha picture does not have the font's grid size");
    Picture picture{width, height, {}};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        picture.pixels.push_back(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | std::uint32_t{rgba[i + 3]} << 24);
    return readPicture(picture);
}
