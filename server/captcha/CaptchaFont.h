#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The captcha's bitmap font and the fixed grid its glyphs sit on. Public so
// that a reader (a test, say) can find every glyph cell: glyph i of the answer
// fills the cell at (cellLeft(i), TOP); each font pixel is a SCALE x SCALE
// square, ink on the cell's plain background. Noise lies only outside cells.
namespace captcha_font {

inline constexpr int COLUMNS = 5;
inline constexpr int ROWS = 7;
using Glyph = std::array<std::uint8_t, ROWS>;  // one byte per row, bit 4 = leftmost column

// Symbols an answer is made of: no pairs that look alike (O/0, I/1, S/5, B/8, Z/2).
inline constexpr std::string_view ALPHABET = "ACEFHJKLMNPRTUVWXY234679";

inline constexpr int LENGTH = 5;  // symbols per answer
inline constexpr int SCALE = 3;
inline constexpr int CELL_WIDTH = COLUMNS * SCALE;
inline constexpr int CELL_HEIGHT = ROWS * SCALE;
inline constexpr int GAP = 9;
inline constexpr int MARGIN = 8;
inline constexpr int TOP = 10;
inline constexpr int WIDTH = 2 * MARGIN + LENGTH * CELL_WIDTH + (LENGTH - 1) * GAP;
inline constexpr int HEIGHT = 2 * TOP + CELL_HEIGHT;

constexpr int cellLeft(int index) { return MARGIN + index * (CELL_WIDTH + GAP); }

std::optional<Glyph> glyph(char symbol);
bool insideCell(int x, int y);

}  // namespace captcha_font
