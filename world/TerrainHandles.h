#pragma once

#include "gfx/Effect.h"

struct ShadowSwitches;

// The parameters of "terrain.fx" the terrain sets. A name the file does not declare keeps a null
// handle, and setting it does nothing.
struct TerrainHandles {
    gfx::EffectHandle worldViewProjection;  // "matWorldViewProj"
    gfx::EffectHandle firstTexture;         // "Tex0"
    gfx::EffectHandle thirdTexture;         // "Tex1"
    gfx::EffectHandle secondTexture;        // "Tex2"
    gfx::EffectHandle firstNormalMap;       // "bTex0"
    gfx::EffectHandle thirdNormalMap;       // "bTex1"
    gfx::EffectHandle secondNormalMap;      // "bTex2"
    gfx::EffectHandle fourthTexture;        // "Tex3"
    gfx::EffectHandle volumeTexture;        // "volTex"
    gfx::EffectHandle lightPosition;        // "lightPos"
    gfx::EffectHandle eyePosition;          // "eyePos"
    gfx::EffectHandle lightCount;           // "numLights"
    gfx::EffectHandle world;                // "matWorld"
    gfx::EffectHandle heights;              // "fxHeight"
    gfx::EffectHandle squareSpacing;        // "squareSpace"
    gfx::EffectHandle projectedShadow;      // "projTexture", only with projected shadows
    gfx::EffectHandle depthTexture;         // "depthTexture", only with depth shadows and no toon depth
    gfx::EffectHandle textureAdjust;        // "texAdjMat"
    gfx::EffectHandle fogStart;             // "fogStart"
    gfx::EffectHandle fogEnd;               // "fogEnd"
    gfx::EffectHandle fogColour;            // "fogColor"

    // Fetches every name, in the terrain's order, under the shadow switches in force.
    void fetch(const gfx::Effect& effect, const ShadowSwitches& switches);
};
