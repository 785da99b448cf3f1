#include "ParticleImages.h"

#include "Shaping.h"
#include "ValueNoise.h"

#include <cmath>

namespace content {
namespace {

constexpr int particleSize = 64;

struct PuffStyle {
    Colour centre;
    Colour rim;
    std::uint32_t seed;
    double raggedness;  // how far noise eats into the rim, as a share of the radius
};

// Distance of pixel (x, y) from the image centre, 1 at the inscribed circle.
double radialDistance(int x, int y)
{
    const double half = particleSize / 2.0;
    const double dx = (x + 0.5 - half) / half;
    const double dy = (y + 0.5 - half) / half;
    return std::sqrt(dx * dx + dy * dy);
}

Image makePuff(const PuffStyle& style)
{
    Image image(particleSize, particleSize, 4);
    const Period period{8, 8};
    for (int y = 0; y < particleSize; ++y) {
        for (int x = 0; x < particleSize; ++x) {
            const double noise = periodicFbm(style.seed, x / 8.0, y / 8.0, period, 3, 0.5);
            const double distance = radialDistance(x, y) + (noise - 0.5) * style.raggedness;
            const double density = 1.0 - smoothstep(0.15, 0.95, distance);
            const Colour colour = mix(style.centre, style.rim, clamp01(distance));
            image.setColour(x, y, scaled(colour, 0.75 + 0.25 * noise), density * (0.6 + 0.4 * noise));
        }
    }
    return image;
}

} // namespace

Image makeSmokeParticle()
{
    return makePuff({{0.78, 0.78, 0.80}, {0.52, 0.52, 0.56}, 0x5A0C3E11u, 0.35});
}

Image makeDustParticle()
{
    return makePuff({{0.72, 0.60, 0.44}, {0.50, 0.40, 0.28}, 0xD057B10Cu, 0.6});
}

// A white core fading through yellow to an orange glow; no noise, a spark is a point of light.
Image makeSparkParticle()
{
    Image image(particleSize, particleSize, 4);
    for (int y = 0; y < particleSize; ++y) {
        for (int x = 0; x < particleSize; ++x) {
            const double distance = radialDistance(x, y);
            const double core = 1.0 - smoothstep(0.0, 0.3, distance);
            const double glow = 1.0 - smoothstep(0.1, 1.0, distance);
            const Colour colour = mix(Colour{1.0, 0.55, 0.15}, Colour{1.0, 0.97, 0.85}, core);
            image.setColour(x, y, colour, clamp01(core + glow * glow * 0.8));
        }
    }
    return image;
}

} // namespace content
