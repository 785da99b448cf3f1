#pragma once

#include <array>
#include <memory>

#include "core/Configuration.h"
#include "math/Matrix.h"

class Content;
class RenderTarget;
struct PrimarySurfaces;

// Start-up steps of the render targets and the primary surfaces. Each throws when it fails, after
// the target has logged its own reason, so the Engine's step reports its message and stops.
void createRenderTarget(std::unique_ptr<RenderTarget>& target);
// Glow targets: the configured glow size and format, with a full mip chain.
void initialiseGlowTarget(Content& content, RenderTarget& target, TargetFormat format);
// Shadow targets: one level of the given configured size and format.
void initialiseShadowTarget(Content& content, RenderTarget& target, TargetFormat format);
// Both texture-adjust matrices: [0] for the shadow target's size, [1] for the projected target's.
std::array<math::Matrix, 2> textureAdjustMatrices(int shadowTargetSize, int projectTargetSize);
void takePrimarySurfaces(PrimarySurfaces& surfaces);
