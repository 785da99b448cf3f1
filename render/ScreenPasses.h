#pragma once

#include <array>

#include "render/PrimarySurfaces.h"

class Camera;
class Effect;
class RenderTarget;
class ScreenQuads;

namespace gfx {
class BaseTexture;
}

// What the full-screen passes draw with, gathered by the Engine for each pass. A pass whose effect,
// camera or targets are missing draws nothing.
struct ScreenPassSetup {
    const Camera* camera = nullptr;
    Effect* glow = nullptr;
    Effect* toon = nullptr;
    std::array<const RenderTarget*, 3> glowTargets{};
    const gfx::BaseTexture* depthMap = nullptr;  // shadow target one, which the toon pass reads
    PrimarySurfaces primarySurfaces;             // where the glow composite lands
};

// The glow post-process: a horizontal blur of the bright parts of the finished scene (glow target
// two) into glow target three, a vertical blur of that into glow target one, and the result added
// over the back buffer. Reading and writing one target in the same draw is never needed.
void renderGlowPass(const ScreenPassSetup& setup, const ScreenQuads& quads);

// The toon edge pass: ink where the depth seen from the camera (shadow target one) jumps.
void renderToonPass(const ScreenPassSetup& setup, const ScreenQuads& quads);
