#pragma once

class Engine;

// The interface's share of a frame, for the frame code to call.

// Runs the menu script: every frame in menu mode before the frame render, and once in each game
// update after the physics step.
void updateMenu(Engine& engine);

// Game mode, right after the world render: the glow composite when glow is on, then the same call
// again when the toon switch is on (which then draws the toon pass in its place).
void renderScreenPasses(Engine& engine);

// Both modes, last before the scene ends: the overlay image when one was requested (the request is
// then cleared, so it shows for one frame), the menu's images, and the queued text on top.
void renderInterface(Engine& engine);
