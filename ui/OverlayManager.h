#pragma once

#include "render/ScreenQuads.h"

class Engine;

// Screen-aligned quads over the finished 3D image: the toon edge pass, the glow composite, or a menu
// texture over the whole viewport for the frame a script asked for it.
class OverlayManager {
public:
    // Builds the viewport and glow quads from the device's viewport; false without a device or when a
    // quad cannot be made. The quads are not rebuilt later.
    bool initialise(const Engine& engine);

    // With the toon switch on, the toon pass whatever `glow` says; otherwise the glow composite when
    // `glow`, else the requested overlay image (nothing when none is requested or its texture is
    // gone).
    void draw(Engine& engine, bool glow);

    const ScreenQuads& quads() const { return quads_; }

private:
    void drawOverlayImage(const Engine& engine);

    ScreenQuads quads_;
};
