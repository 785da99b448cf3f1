/*
 * Value noise that tiles. Hashed lattice values at wrapped integer cells are blended with a
 * quintic fade, and periodicFbm stacks octaves of it. Wrapping the cell index before hashing makes
 * cell period.x read the same value as cell 0. Because periodicFbm doubles the coordinates and the
 * period together, every octave repeats at the same input distance.
 */
#include "ValueNoise.h"

#include "LatticeHash.h"
#include "Shaping.h"

#include <cmath>

namespace content {
namespace {

std::int32_t wrap(std::int64_t cell, int period)
{
    // The % operator truncates towards zero, so cell -1 with period 4 gives -1, corrected to 3.
    // period must be positive.
    const std::int64_t rest = cell % period;
    return static_cast<std::int32_t>(rest < 0 ? rest + period : rest);
}

} // namespace

double periodicNoise(std::uint32_t seed, double x, double y, Period period)
{
    const double floorX = std::floor(x);
    const double floorY = std::floor(y);
    const auto cellX = static_cast<std::int64_t>(floorX);
    const auto cellY = static_cast<std::int64_t>(floorY);
    const std::int32_t x0 = wrap(cellX, period.x);
    // With period 4, cell 3 blends towards x1 = 0, so the last cell joins the first.
    const std::int32_t x1 = wrap(cellX + 1, period.x);
    const std::int32_t y0 = wrap(cellY, period.y);
    const std::int32_t y1 = wrap(cellY + 1, period.y);
    const double fadeX = quinticFade(x - floorX);
    const double fadeY = quinticFade(y - floorY);
    const double top = lerp(latticeValue(seed, x0, y0), latticeValue(seed, x1, y0), fadeX);
    const double bottom = lerp(latticeValue(seed, x0, y1), latticeValue(seed, x1, y1), fadeX);
    return lerp(top, bottom, fadeY);
}

double periodicFbm(std::uint32_t seed, double x, double y, Period basePeriod, int octaves, double gain)
{
    double sum = 0.0;
    double weight = 1.0;
    double totalWeight = 0.0;
    Period period = basePeriod;
    for (int octave = 0; octave < octaves; ++octave) {
        // Unsigned wraparound; each octave gets its own seed, so octaves are not scaled copies of
        // one another.
        const auto octaveSeed = seed + static_cast<std::uint32_t>(octave) * 0x632be5abu;
        sum += weight * periodicNoise(octaveSeed, x, y, period);
        totalWeight += weight;
        weight *= gain;
        x *= 2.0;
        y *= 2.0;
        period = {period.x * 2, period.y * 2};
    }
    // With gain 0.5 and 3 octaves the weights are 1, 0.5 and 0.25, totalling 1.75. octaves must be
    // at least 1.
    return sum / totalWeight;
}

} // namespace content
