#pragma once

#include "ui/OverlayManager.h"

class EffectsManager;
class FontList;
class FontQue;
class MenuManager;

// The interface's parts and what their draws read of the frame, gathered by the Engine when it draws
// them; a part that does not exist is null.
struct InterfaceFrame {
    MenuManager* menu = nullptr;
    OverlayManager* overlay = nullptr;
    FontQue* fontQue = nullptr;
    FontList* fonts = nullptr;
    OverlayDraw overlayDraw;
    bool useGlow = false;
    const EffectsManager* effects = nullptr;  // holds the menu effect
    int screenWidth = 0;
    int screenHeight = 0;
};

// The interface's share of a frame, for the frame code to call.

// Runs the menu script: every frame in menu mode before the frame render, and once in each game
// update after the physics step.
void updateMenu(MenuManager* menu);

// Game mode, right after the world render: the glow composite when glow is on, then the same call
// again when the toon switch is on (which then draws the toon pass in its place).
void renderScreenPasses(const InterfaceFrame& frame);

// Both modes, last before the scene ends: the overlay image when one was requested (`overlayRequest`
// is then cleared, so it shows for one frame), the menu's images, and the queued text on top.
void renderInterface(const InterfaceFrame& frame, bool& overlayRequest);
