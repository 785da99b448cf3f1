#include "Heightmap.h"

#include "Shaping.h"
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {
namespace {

// Side of the height map in texels. The terrain reaches samples 0..896 of it; the rest only has to exist.
constexpr int heightmapSize = 960;
constexpr int heightmapReach = 896;
constexpr std::uint32_t hillSeed = 0x48696c6cu;
constexpr std::uint32_t floorSeed = 0x466c6f6fu;
constexpr std::uint32_t meanderSeed = 0x4d65616eu;
constexpr double valleyHalfWidth = 120.0;
constexpr double rimWidth = 90.0;
constexpr double lowestByte = 4.0;
constexpr double highestByte = 251.0;

double hills(int row, int column)
{
    const double cell = 150.0;
    const double noise = periodicFbm(hillSeed, column / cell, row / cell, {64, 64}, 5, 0.5);
    return 0.35 + 0.65 * smoothstep(0.2, 0.8, noise);
}

// A flat floor with a gentle swell, so the valley is walkable but not a table.
double valleyFloor(int row, int column)
{
    return 0.06 + 0.08 * periodicFbm(floorSeed, column / 200.0, row / 200.0, {64, 64}, 2, 0.5);
}

// Column of the valley floor's centre line at a row.
double valleyCentre(int row)
{
    const double meander = periodicNoise(meanderSeed, row / 220.0, 0.5, {64, 64});
    return heightmapReach / 2.0 + 90.0 * (2.0 * meander - 1.0);
}

// How far a texel lies inside the valley: 0 on the centre line, 1 on the hills.
double valleyWall(int row, int column)
{
    const double distance = std::fabs(column - valleyCentre(row));
    return smoothstep(0.25, 1.0, distance / valleyHalfWidth);
}

// Raised ground along the borders of the reachable area, so the land ends in hills instead of a cliff.
double rim(int row, int column)
{
    const int toEdge = std::min(std::min(row, column), std::min(heightmapReach - row, heightmapReach - column));
    return 0.45 * (1.0 - smoothstep(0.0, rimWidth, toEdge));
}

double unscaledHeight(int row, int column)
{
    const double valley = lerp(valleyFloor(row, column), hills(row, column), valleyWall(row, column));
    return valley + rim(row, column);
}

} // namespace

Image makeHeightmap()
{
    std::vector<double> heights(static_cast<std::size_t>(heightmapSize) * heightmapSize);
    for (int row = 0; row < heightmapSize; ++row)
        for (int column = 0; column < heightmapSize; ++column)
            heights[static_cast<std::size_t>(row) * heightmapSize + column] = unscaledHeight(row, column);

    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    const double low = *lowest;
    const double range = *highest - low;
    Image image(heightmapSize, heightmapSize, 1);
    for (int row = 0; row < heightmapSize; ++row)
        for (int column = 0; column < heightmapSize; ++column) {
            const double unit = (heights[static_cast<std::size_t>(row) * heightmapSize + column] - low) / range;
            image.setGrey(column, row, (lowestByte + unit * (highestByte - lowestByte)) / 255.0);
        }
    return image;
}

} // namespace content
