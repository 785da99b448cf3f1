#include "SkyFaces.h"

#include "Shaping.h"
#include "ValueNoise.h"

#include <cmath>

namespace content {
namespace {

constexpr int skyFaceSize = 256;
constexpr std::uint32_t cloudSeed = 0x636c6f75u;
constexpr std::uint32_t shadeSeed = 0x73686164u;
// Large enough that no view of the sky shows the clouds repeating.
constexpr Period cloudPeriod{4096, 4096};

struct Direction {
    double x;
    double y;
    double z;
};

// The direction from the cube's centre through the centre of texel (column, row) of a face, with
// row 0 at the top of the face image.
Direction texelDirection(CubeFace face, int column, int row)
{
    const double s = 2.0 * (column + 0.5) / skyFaceSize - 1.0;
    const double t = 2.0 * (row + 0.5) / skyFaceSize - 1.0;
    switch (face) {
    case CubeFace::PositiveX: return {1.0, -t, -s};
    case CubeFace::NegativeX: return {-1.0, -t, s};
    case CubeFace::PositiveY: return {s, 1.0, t};
    case CubeFace::NegativeY: return {s, -1.0, -t};
    case CubeFace::PositiveZ: return {s, -t, 1.0};
    case CubeFace::NegativeZ: return {-s, -t, -1.0};
    }
    return {0.0, 0.0, 1.0};
}

Direction normalised(const Direction& d)
{
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}

// Sky colour without clouds, by elevation: -1 straight down, 0 at the horizon, 1 straight up.
Colour clearSky(double elevation)
{
    const Colour horizon{0.80, 0.87, 0.94};
    if (elevation < 0.0) {
        const double depth = -elevation;
        return mix(horizon, {0.50, 0.56, 0.62}, depth * (2.0 - depth));
    }
    const Colour zenith{0.16, 0.36, 0.72};
    return mix(horizon, zenith, std::sqrt(elevation));
}

// Clouds lie on a flat layer overhead: each direction reads the layer where it would cross it, which
// stretches them towards the horizon as a real cloud deck does.
Colour withClouds(const Colour& sky, const Direction& d)
{
    const double nearHorizonFade = smoothstep(0.03, 0.3, d.y);
    if (nearHorizonFade == 0.0)
        return sky;
    const double x = 3.0 * d.x / d.y;
    const double z = 3.0 * d.z / d.y;
    const double density = smoothstep(0.5, 0.78, periodicFbm(cloudSeed, x, z, cloudPeriod, 5, 0.5));
    const double underside = periodicFbm(shadeSeed, x * 2.0, z * 2.0, cloudPeriod, 3, 0.5);
    const Colour cloud = mix({0.98, 0.98, 0.99}, {0.74, 0.77, 0.82}, underside * density);
    return mix(sky, cloud, 0.9 * density * nearHorizonFade);
}

} // namespace

Image makeSkyFace(CubeFace face)
{
    Image image(skyFaceSize, skyFaceSize, 3);
    for (int row = 0; row < skyFaceSize; ++row)
        for (int column = 0; column < skyFaceSize; ++column) {
            const Direction d = normalised(texelDirection(face, column, row));
            image.setColour(column, row, withClouds(clearSky(d.y), d));
        }
    return image;
}

} // namespace content
