#pragma once

#include <memory>

#include "core/Configuration.h"

class Engine;
class RenderTarget;

// Start-up steps of the render targets and the primary surfaces. Each throws when it fails, after
// the target has logged its own reason, so the Engine's step reports its message and stops.
void createRenderTarget(std::unique_ptr<RenderTarget>& target);
// Glow targets: the configured glow size and format, with a full mip chain.
void initialiseGlowTarget(Engine& engine, RenderTarget& target);
// Shadow targets: one level of the given configured size and format.
void initialiseShadowTarget(Engine& engine, RenderTarget& target, TargetFormat format);
// Both texture-adjust matrices, from the shadow and projected target sizes.
void fillTextureAdjustMatrices(Engine& engine);
void takePrimarySurfaces(Engine& engine);
