#pragma once

#include <array>

#include "core/Frustum.h"
#include "math/Matrix.h"
#include "render/SceneLight.h"

class Camera;
namespace gfx {
class BaseTexture;
}

// The frame's own state as the level, the scripts and the frame write it: the view frustum, fog,
// sun, the sun's view of the shadow maps and which shadow map is drawing.
struct FrameState {
    FrustumPlanes frustumPlanes{};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float fogColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float sunOffset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    math::Matrix lightView = math::matrixIdentity();
    // Light clip space to shadow-map texels: [0] for the depth target's size, [1] for the projected
    // target's.
    std::array<math::Matrix, 2> textureAdjust{};
    int shadowPassIndex = 0;  // 0 while the depth map draws, 1 for the projected map
    bool shadowPass = false;
};

// Everything a draw reads of the frame, gathered in one value so that the effect operations and the
// draws below the game logic never reach the actors or the Engine: the frame state, the camera, the
// shadow switches and maps, the light volume, and the lights the player carries.
struct DrawContext : FrameState {
    const Camera* camera = nullptr;  // never null while a draw runs
    bool depthShadow = false;
    bool projShadow = false;
    bool toonDepth = false;
    std::array<const gfx::BaseTexture*, 2> shadowMaps{};  // depth, projected; null when off
    const gfx::BaseTexture* volumeTexture = nullptr;
    WeaponFlash flash;
    PlayerLight playerLight;  // `present` false without a player
};
