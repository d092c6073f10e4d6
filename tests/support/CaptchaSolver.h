#pragma once
#include <cstdint>
#include <span>
#include <string>

class MsgNyx;

// Reads the answer of a captcha message (26, 20), positioned after its code,
// through the server's public font table and glyph grid. Unknown glyphs read "?".
std::string solveCaptcha(MsgNyx& captchaMessage);
// The same, from the picture as the client decodes it (RGBA bytes, row by row).
std::string solveCaptchaPicture(int width, int height, std::span<const std::uint8_t> rgba);
