/*
 * The frame code calls these free functions for the menu script, the screen passes and the
 * interface draw. Each function checks its parts for null, so a frame without a menu, overlay or
 * fonts skips that piece.
 */
#include "ui/InterfaceFrame.h"

#include "core/GraphicsDevice.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"

void updateMenu(MenuManager* menu) {
    if (menu) menu->update();
}

void renderScreenPasses(const InterfaceFrame& frame) {
    if (!frame.overlay) return;
    if (frame.useGlow) frame.overlay->draw(frame.overlayDraw, true);
    if (frame.overlayDraw.toonDepth) frame.overlay->draw(frame.overlayDraw, true);
}

void renderInterface(const InterfaceFrame& frame, bool& overlayRequest) {
    if (overlayRequest) {
        if (frame.overlay) frame.overlay->draw(frame.overlayDraw, false);
        // Cleared even when there is no overlay, so a request never waits for a later frame.
        overlayRequest = false;
    }
    if (frame.menu) frame.menu->render(frame.effects, frame.screenWidth, frame.screenHeight);
    // Drawn after the menu images so the text sits above them.
    if (frame.fontQue && frame.fonts) frame.fontQue->render(*frame.fonts, GraphicsDevice::instance().device());
}
