#include "ui/InterfaceFrame.h"

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"

void updateMenu(Engine& engine) {
    if (engine.menuManager) engine.menuManager->update();
}

void renderScreenPasses(Engine& engine) {
    if (!engine.overlayManager) return;
    if (engine.config.useGlow) engine.overlayManager->draw(engine, true);
    if (engine.config.toonDepth) engine.overlayManager->draw(engine, true);
}

void renderInterface(Engine& engine) {
    if (engine.overlayRequest) {
        if (engine.overlayManager) engine.overlayManager->draw(engine, false);
        engine.overlayRequest = false;
    }
    if (engine.menuManager) engine.menuManager->render(engine);
    if (engine.fontQue && engine.fonts) engine.fontQue->render(*engine.fonts, GraphicsDevice::instance().device());
}
