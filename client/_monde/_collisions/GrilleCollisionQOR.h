#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The uniform grid of square cells behind the collision queries: addressing,
// and the two walks (along a segment, around a point). Header-only so that the
// per-frame walks inline their callbacks and allocate nothing.
class GrilleCollisionQOR {
public:
    static constexpr double POSITION_MIN = -32768;
    static constexpr double TAILLE_PORTION = 100;

    // Cell index of a coordinate; |v| must stay within a few million (the
    // manager refuses coordinates beyond its limit).
    static int indicePortion(double v) {
        return static_cast<int>(std::floor((std::floor(v) - POSITION_MIN) / TAILLE_PORTION));
    }
    // (i << 16) | j; j is masked to 16 bits so that a negative row does not wipe
    // the column. Keys of far-apart cells may alias: that only costs extra tests.
    static std::int32_t clePortion(int i, int j) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(i) << 16) | (static_cast<std::uint32_t>(j) & 0xFFFFu));
    }
    static double debutPortion(int i) { return i * TAILLE_PORTION + POSITION_MIN; }

    // Indices of the cells that hold something; grows only.
    struct Boite {
        int iMin = std::numeric_limits<int>::max(), iMax = std::numeric_limits<int>::min();
        int jMin = std::numeric_limits<int>::max(), jMax = std::numeric_limits<int>::min();

        bool vide() const { return iMin > iMax; }
        bool contient(int i, int j) const { return i >= iMin && i <= iMax && j >= jMin && j <= jMax; }
        void etendre(int i, int j) {
            iMin = std::min(iMin, i), iMax = std::max(iMax, i);
            jMin = std::min(jMin, j), jMax = std::max(jMax, j);
        }
        // Rings needed around (i, j) to reach every cell of the box.
        int anneauxPourCouvrir(int i, int j) const {
            return std::max({std::abs(i - iMin), std::abs(i - iMax), std::abs(j - jMin), std::abs(j - jMax)});
        }
    };

    // Visits, in path order, every cell that the segment (x, y) -> (x + dx,
    // y + dy) passes through: rappel(i, j, tSortie) -> bool, tSortie being the
    // fraction of the segment at which it leaves the cell (at most 1). A false
    // return stops the walk. Ties at a corner step along x first.
    template <class Rappel>
    static void parcourirSegment(double x, double y, double dx, double dy, Rappel&& rappel) {
        int i = indicePortion(x), j = indicePortion(y);
        const bool seule = i == indicePortion(x + dx) && j == indicePortion(y + dy);
        Frontiere fx = frontiere(i, x, dx), fy = frontiere(j, y, dy);
        if (!rappel(i, j, seule ? 1.0 : std::min({fx.t, fy.t, 1.0})) || seule) return;
        while (fx.t <= 1 || fy.t <= 1) {
            if (fx.t <= fy.t) {
                fx.avancer(i, x, dx);
            } else {
                fy.avancer(j, y, dy);
            }
            if (!rappel(i, j, std::min({fx.t, fy.t, 1.0}))) return;
        }
    }

    // Visits the cell (i, j), then each ring k = 1..n around it: the rows j - k
    // and j + k in pairs by increasing column, then the columns i - k and i + k
    // in pairs by increasing row. Only cells inside the box are visited:
    // rappel(i, j).
    template <class Rappel>
    static void parcourirVoisinage(int i, int j, int n, const Boite& boite, Rappel&& rappel) {
        auto visiter = [&](int a, int b) {
            if (boite.contient(a, b)) rappel(a, b);
        };
        visiter(i, j);
        for (int k = 1; k <= n; ++k) {
            for (int c = std::max(i - k, boite.iMin), fin = std::min(i + k, boite.iMax); c <= fin; ++c) {
                visiter(c, j - k);
                visiter(c, j + k);
            }
            for (int r = std::max(j - k + 1, boite.jMin), fin = std::min(j + k - 1, boite.jMax); r <= fin; ++r) {
                visiter(i - k, r);
                visiter(i + k, r);
            }
        }
    }

private:
    // The next border crossed along one axis and the path fraction at which it is.
    struct Frontiere {
        int pas;
        double bord, t;

        void avancer(int& indice, double origine, double d) {
            indice += pas;
            bord += pas * TAILLE_PORTION;
            t = (bord - origine) / d;
        }
    };

    static Frontiere frontiere(int indice, double origine, double d) {
        const int pas = (d > 0) - (d < 0);
        const double bord = debutPortion(indice) + (TAILLE_PORTION + pas * TAILLE_PORTION) / 2;
        return {pas, bord, pas ? (bord - origine) / d : std::numeric_limits<double>::infinity()};
    }
};
