#pragma once

#include "math/Matrix.h"

class Engine;

// The sun's view of the frame: from the player's position plus the sun offset, looking at the
// player (the origin when there is no player).
math::Matrix computeLightView(const Engine& engine);

// Draws the registered shadow casters into shadow target one (depth, pass 0) and shadow target two
// (projected, pass 1) for the shadow kinds that are on, then returns to the back buffer. Does nothing,
// and leaves `lightView` as it was, when both kinds are off. Keeps the targets as they are when
// nothing that shapes the shadows changed since they were drawn (see `ShadowCasters`).
void renderShadowPass(Engine& engine);
