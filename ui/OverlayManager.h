#pragma once

#include "render/ScreenPasses.h"
#include "render/ScreenQuads.h"

namespace gfx {
class Texture;
}

// What an overlay draw reads of the frame, gathered by the Engine: the full-screen passes, the toon
// switch, and the menu texture a script asked to show over the viewport (null when none was asked
// for or its texture is gone).
struct OverlayDraw {
    ScreenPassSetup passes;
    bool toonDepth = false;
    const gfx::Texture* image = nullptr;
};

// Screen-aligned quads over the finished 3D image: the toon edge pass, the glow composite, or a menu
// texture over the whole viewport for the frame a script asked for it.
class OverlayManager {
public:
    // Builds the viewport quad from the device's viewport and the screen's size, and the glow quad for
    // glow targets of `glowTargetSize`; false without a device or when a quad cannot be made. The
    // quads are not rebuilt later.
    bool initialise(int screenWidth, int screenHeight, int glowTargetSize);

    // With the toon switch on, the toon pass whatever `glow` says; otherwise the glow composite when
    // `glow`, else the overlay image (nothing without one).
    void draw(const OverlayDraw& frame, bool glow);

    const ScreenQuads& quads() const { return quads_; }

private:
    void drawOverlayImage(const gfx::Texture* image);

    ScreenQuads quads_;
};
