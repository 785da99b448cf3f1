#pragma once

#include <cstdint>

namespace content {

// Lattice size after which noise repeats, per axis.
struct Period {
    int x;
    int y;
};

// Smooth value noise in 0..1 at (x, y) in lattice units, repeating every period.x cells along x and
// period.y cells along y; that repetition is what lets a texture tile without a seam.
double periodicNoise(std::uint32_t seed, double x, double y, Period period);

// Fractal sum of `octaves` layers of periodicNoise, each at twice the frequency (and twice the
// period, so the sum still repeats over the base period) and `gain` times the weight of the one
// before. Normalised back to 0..1.
double periodicFbm(std::uint32_t seed, double x, double y, Period basePeriod, int octaves, double gain);

} // namespace content
