#include "GroundTextures.h"

#include "Shaping.h"
#include "ValueNoise.h"

#include <cmath>

namespace content {
namespace {

constexpr int groundTextureSize = 256;

// Tile coordinates 0..1; every noise below has a whole number of cells across the tile, so the
// texture's left edge continues its right edge and its top continues its bottom.
template <typename Shader>
Image shadeTile(Shader shade)
{
    Image image(groundTextureSize, groundTextureSize, 3);
    for (int y = 0; y < groundTextureSize; ++y)
        for (int x = 0; x < groundTextureSize; ++x) {
            const double u = x / double(groundTextureSize);
            const double v = y / double(groundTextureSize);
            image.setColour(x, y, shade(u, v));
        }
    return image;
}

double tileFbm(std::uint32_t seed, double u, double v, Period cells, int octaves, double gain)
{
    return periodicFbm(seed, u * cells.x, v * cells.y, cells, octaves, gain);
}

// 1 on the crest of a fold in the noise (where it crosses its middle value), 0 at its extremes:
// thin winding lines, the look of cracks.
double fold(double noise)
{
    return 1.0 - std::fabs(2.0 * noise - 1.0);
}

// Independent noise per texel: fine grain that the tile's lattice cannot show as a grid.
double grain(std::uint32_t seed, double u, double v)
{
    return tileFbm(seed, u, v, {groundTextureSize, groundTextureSize}, 1, 0.5);
}

Colour grass(double u, double v)
{
    const double patches = tileFbm(0x67726173u, u, v, {4, 4}, 5, 0.55);
    const double blades = tileFbm(0x626c6164u, u, v, {128, 24}, 2, 0.5);
    const double dryness = smoothstep(0.45, 0.8, tileFbm(0x64727975u, u, v, {3, 3}, 3, 0.5));
    const Colour lush = mix({0.10, 0.24, 0.05}, {0.30, 0.50, 0.12}, patches);
    const Colour green = mix(lush, {0.46, 0.50, 0.20}, 0.6 * dryness);
    return scaled(green, 0.7 + 0.6 * blades);
}

Colour rock(double u, double v)
{
    const double body = tileFbm(0x726f636bu, u, v, {4, 4}, 6, 0.55);
    const double cracks = smoothstep(0.88, 0.98, fold(tileFbm(0x63726163u, u, v, {5, 5}, 4, 0.45)));
    const double strata = tileFbm(0x73747261u, u, v, {2, 12}, 3, 0.5);
    const Colour stone = mix({0.40, 0.39, 0.37}, {0.55, 0.50, 0.43}, strata);
    const double light = 0.55 + 0.8 * body - 0.45 * cracks + 0.12 * (grain(0x67726169u, u, v) - 0.5);
    return scaled(stone, light);
}

Colour dirt(double u, double v)
{
    const double clods = tileFbm(0x6469727au, u, v, {6, 6}, 5, 0.6);
    const double pebbles = smoothstep(0.74, 0.84, tileFbm(0x7065626cu, u, v, {24, 24}, 3, 0.45));
    const Colour earth = mix({0.26, 0.17, 0.09}, {0.48, 0.34, 0.20}, clods);
    const Colour withStones = mix(earth, {0.55, 0.48, 0.40}, 0.75 * pebbles);
    const double crumbs = tileFbm(0x6372756du, u, v, {32, 32}, 2, 0.5);
    return scaled(withStones, 0.75 + 0.35 * crumbs + 0.2 * grain(0x7365616cu, u, v));
}

Colour sand(double u, double v)
{
    const double drift = tileFbm(0x64726966u, u, v, {3, 3}, 3, 0.5);
    // Whole numbers of waves along both axes keep the ripples tiling; the drift bends them.
    const double ripples = wave(10.0 * v + 1.0 * u + 1.5 * drift);
    const Colour dune = mix({0.80, 0.70, 0.50}, {0.92, 0.85, 0.66}, drift);
    return scaled(dune, 0.93 + 0.07 * ripples + 0.05 * (grain(0x73616e64u, u, v) - 0.5));
}

} // namespace

Image makeGrass()
{
    return shadeTile(grass);
}

Image makeRock()
{
    return shadeTile(rock);
}

Image makeDirt()
{
    return shadeTile(dirt);
}

Image makeSand()
{
    return shadeTile(sand);
}

} // namespace content
