/*
 * Keeps the clothing and weapon pieces in two constant tables and derives both the pictures to
 * draw and the look records from them. Since each row supplies the path, size and pivot for its
 * picture and the slot, code and pivot for its look piece, the two outputs agree. An element is
 * put together by gathering the rows that share its code, so one garment can cover several slots.
 */
#include "tools/content/rig/Wardrobe.h"

#include "tools/content/rig/MouseRig.h"

namespace rig {

namespace {

constexpr std::uint32_t DARK = 0x3A2620, GOLD = 0xD8B040, STEEL = 0xD8E0E8, WOOD = 0x8A5A30;

struct Piece {
    int code;
    std::string_view slot;
    int width, height, pivotX, pivotY;
    std::vector<Shape> shapes;
    int ordre = 0;

    // The path is built from the code and slot, so that pair must be unique across both tables or
    // two drawings would claim one file. Code 105 has two rows, which become
    // equipement/105/corps.png and equipement/105/cou.png.
    Drawing drawing() const { return {piecePath(code, slot), width, height, pivotX, pivotY, shapes}; }
    MorceauLook morceau() const { return {std::string(slot), code, pivotX, pivotY, ordre}; }
};

// Shared by 202 and 212: the hand is part of the path and the look piece, so each hand needs its
// own row and code even though the shapes are the same.
std::vector<Shape> dagger() {
    return {rect(5, 1, 4, 6, 2, WOOD, 1.5), rect(1, 7, 12, 3, 1.5, GOLD, 1.5), polygon({4, 10, 10, 10, 9, 28, 7, 34, 5, 28}, STEEL, 1.5)};
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Rows of one code must stand next to each other, because clothing() compares only with the
// last code it added.
const std::vector<Piece>& clothingPieces() {
    static const std::vector<Piece> pieces = {
        {101, slot::HEAD, 60, 30, 30, 26, {ellipse(30, 22, 27, 5.5, 0xE6C36A, 2), rect(16, 4, 28, 18, 8, 0xE6C36A, 2), rect(16, 15, 28, 5, 2, 0xB04030)}},
        {102, slot::HEAD, 44, 36, 22, 31, {ellipse(22, 24, 17, 12, 0xC8403A, 2), rect(4, 24, 36, 8, 3, 0xF4F0E8, 1.5), ellipse(22, 8, 5, 5, 0xF4F0E8, 1.5)}},
        {103, slot::GLASSES, 32, 18, 12, 9, {ring(8, 9, 5.5, 2, DARK), ring(22, 9, 5.5, 2, DARK), line({13.5, 9, 16.5, 9}, 2, DARK)}},
        {104, slot::NECK, 34, 24, 17, 6, {rect(3, 2, 28, 9, 4, 0x3A78C8, 2), rect(18, 8, 8, 13, 3, 0x3A78C8, 2)}},
        {105, slot::BODY, 40, 38, 20, 20, {rect(4, 4, 32, 30, 10, 0x6A9A4A, 2), rect(4, 22, 32, 5, 2, 0x5A3A20)}},
        {105, slot::NECK, 28, 14, 14, 6, {ellipse(14, 7, 11, 4, 0x8AB86A, 1.5)}, 1},
        {106, slot::BODY, 40, 38, 20, 20, {polygon({6, 6, 16, 4, 20, 20, 24, 4, 34, 6, 34, 32, 6, 32}, 0x8A4A8A, 2), ellipse(14, 24, 2, 2, GOLD)}},
    };
    return pieces;
}

const std::vector<Piece>& weaponPieces() {
    static const std::vector<Piece> pieces = {
        {201, slot::RIGHT_HAND, 16, 58, 8, 8, {rect(6, 1, 4, 8, 2, WOOD, 1.5), rect(1, 9, 14, 4, 2, GOLD, 1.5), polygon({5, 13, 11, 13, 11, 46, 8, 55, 5, 46}, STEEL, 1.5)}},
        {202, slot::RIGHT_HAND, 14, 38, 7, 5, dagger()},
        {212, slot::LEFT_HAND, 14, 38, 7, 5, dagger()},
        {203, slot::LEFT_HAND, 42, 48, 21, 24, {polygon({4, 6, 21, 2, 38, 6, 36, 28, 21, 45, 6, 28}, WOOD, 2.5), ellipse(21, 22, 6, 6, GOLD, 1.5)}},
        {204, slot::RIGHT_HAND, 26, 66, 8, 33, {line({8, 4, 18, 18, 21, 33, 18, 48, 8, 62}, 4, WOOD), line({8, 4, 8, 62}, 1, 0xF4F0E8)}},
    };
    return pieces;
}

// Pieces are listed in table order. A code with no row gives an element without pieces, not an
// error.
ElementLook elementOf(int code, const std::vector<Piece>& pieces) {
    ElementLook e;
    e.identifiant = code;
    for (const auto& p : pieces)
        if (p.code == code) e.listeMorceaux.push_back(p.morceau());
    return e;
}

// The code must have a row in weaponPieces(), or the weapon gets an empty appearance.
DonneeArme weapon(int type, int code, std::vector<int> attacks, std::int32_t incantation = 0) {
    DonneeArme a;
    a.type = type;
    a.identifiant = code;
    a.tempsIncantation = incantation;
    a.listeAnimAttaque = std::move(attacks);
    a.apparence = elementOf(code, weaponPieces());
    return a;
}

}  // namespace

std::string piecePath(int code, std::string_view slot) {
    return "equipement/" + std::to_string(code) + "/" + std::string(slot) + ".png";
}

std::vector<Drawing> wardrobeDrawings() {
    std::vector<Drawing> out;
    for (const auto* pieces : {&clothingPieces(), &weaponPieces()})
        for (const auto& p : *pieces) out.push_back(p.drawing());
    return out;
}

std::vector<std::pair<int, ElementLook>> clothing() {
    std::vector<std::pair<int, ElementLook>> out;
    // The seven rows give six entries: the second row of 105 is skipped here, as elementOf already
    // gathered it with the first.
    for (const auto& p : clothingPieces())
        if (out.empty() || out.back().first != p.code) out.emplace_back(p.code, elementOf(p.code, clothingPieces()));
    return out;
}

std::vector<DonneeArme> weapons() {
    // The empty lists mean no attack animations; only 204 sets tempsIncantation.
    return {weapon(1, 201, {1, 2, 3}), weapon(3, 202, {1, 2}), weapon(3, 212, {1, 2}), weapon(4, 203, {}),
            weapon(5, 204, {}, 800)};
}

}  // namespace rig
