#pragma once

#include <memory>

#include "render/PrimarySurfaces.h"

class Content;
class RenderTarget;

namespace gfx {
class Device;
}

// The render scale: the 3D scene is drawn into a target smaller than the window and scaled up into the
// back buffer before the full-screen passes and the interface, which stay at the window's size. While
// the scene is drawn the engine's primary surfaces are the target's, so every pass that returns to "the
// back buffer" or copies from it (shadows, glow, the scope) works at the scene's size.
class SceneTarget {
public:
    explicit SceneTarget(std::unique_ptr<RenderTarget> target);
    ~SceneTarget();

    // Makes the scene target the render target and `primary` (the engine's primary surfaces), and
    // clears it as the frame is cleared.
    void begin(PrimarySurfaces& primary, gfx::Device& device);
    // Scales the scene into the window's back buffer and returns `primary` to it.
    void end(PrimarySurfaces& primary, gfx::Device& device);

    const RenderTarget& target() const { return *target_; }

private:
    std::unique_ptr<RenderTarget> target_;
    PrimarySurfaces window_;
};

// The scene target for the configured render scale and the window's size: none at full size, and
// none (drawing at full size, with "Could Not Create Scene Target." in the log) when the device
// cannot make it.
std::unique_ptr<SceneTarget> createSceneTarget(Content& content, gfx::Device& device, float renderScale,
                                               int windowWidth, int windowHeight);
