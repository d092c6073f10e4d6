#pragma once
#include <cstdint>
#include <vector>

// Smooth value noise on a lattice that wraps every `period` cells, so textures
// built from it tile seamlessly. Fixed seed in, same values out, on every build.
class Noise {
public:
    Noise(std::uint32_t seed, int period);

    // Smooth noise in [0, 1] at lattice coordinates (x, y).
    double at(double x, double y) const;
    // Sum of `octaves` layers, each at twice the frequency and half the weight; in [0, 1].
    double fractal(double x, double y, int octaves) const;

private:
    double lattice(int x, int y) const;

    int period_;
    std::vector<double> values_;
};

// A small deterministic generator (LCG) for scattering details.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};
