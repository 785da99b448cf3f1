#pragma once

#include "Image.h"

namespace content {

// 32 x 32 RGBA: four white ticks around an open centre with a dot, each outlined in black so it
// reads against sky and ground alike.
Image makeCrosshair();

// 128 x 128 RGBA: red that deepens towards the edges, laid over the whole screen when the player is hit.
Image makeHurtFlash();

// 256 x 64 RGBA: a dark translucent panel with a faint light rim, under the health and ammunition text.
Image makeHudPanel();

} // namespace content
