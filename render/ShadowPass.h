#pragma once

#include <array>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "render/PrimarySurfaces.h"

class Camera;
class Effect;
class RenderTarget;
class ShadowReuse;
struct FrameState;
struct ShadowCasters;

// The switches that choose which shadow maps are drawn and which casters go into them.
struct ShadowPassSwitches {
    bool depthShadow = false;
    bool projShadow = false;
    bool worldShadows = false;
    bool toonDepth = false;
    bool indoors = false;       // trees cast no shadow indoors
    bool renderWeapon = false;  // the weapon in hand casts into the toon depth map
};

// What the shadow pass draws with, gathered by the Engine for each pass.
struct ShadowPassSetup {
    const ShadowCasters& casters;
    ShadowPassSwitches switches;
    Effect* shadowMap = nullptr;                   // null: no pass
    std::array<const RenderTarget*, 2> targets{};  // depth map, projected map; a missing one is not bound
    PrimarySurfaces primarySurfaces;               // returned to once the maps are drawn
    const Camera* camera = nullptr;                // trees are culled to its view
    math::Vec3 focus;                              // the player's position; the origin without a player
};

// The sun's view of the frame: from `focus` plus the frame's sun offset, looking at `focus`.
math::Matrix computeLightView(const math::Vec3& focus, const FrameState& frame);

// Draws the registered shadow casters into shadow target one (depth, pass 0) and shadow target two
// (projected, pass 1) for the shadow kinds that are on, then returns to the primary surfaces. Writes
// the sun's view and the pass in progress into `frame`, where the casters' draws read them. Does
// nothing, and leaves `lightView` as it was, when both kinds are off. Keeps the targets as they are
// when nothing that shapes the shadows changed since they were drawn (see `ShadowCasters`).
void renderShadowPass(const ShadowPassSetup& setup, FrameState& frame, ShadowReuse& reuse);
