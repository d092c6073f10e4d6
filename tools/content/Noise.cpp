/*
 * Fills a square lattice with random values from Dice and blends between its corners; fractal
 * layers several such lookups, and the lattice indices wrap so the result repeats.
 */
#include "tools/content/Noise.h"

#include <cmath>

Noise::Noise(std::uint32_t seed, int period) : period_(period), values_(static_cast<std::size_t>(period) * period) {
    Dice dice(seed);
    for (double& v : values_) v = dice.next();
}

double Noise::lattice(int x, int y) const {
    // Adding the period before the second % handles negative indices: with period 16, -1 becomes
    // 15.
    int px = ((x % period_) + period_) % period_, py = ((y % period_) + period_) % period_;
    return values_[static_cast<std::size_t>(py) * period_ + px];
}

double Noise::at(double x, double y) const {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * sx;
    double bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

double Noise::fractal(double x, double y, int octaves) const {
    // Dividing by the summed weights keeps the range: three octaves weigh 1.75. octaves must be at
    // least 1.
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += at(x, y) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5;
    }
    return sum / total;
}

double Dice::next() {
    // Unsigned overflow wraps modulo 2^32 by design; the low eight bits, the least random in such
    // a generator, are dropped.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
}
