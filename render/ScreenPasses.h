#pragma once

class Engine;
class ScreenQuads;

// The glow post-process: a horizontal blur of the bright parts of the finished scene (glow target
// two) into glow target three, a vertical blur of that into glow target one, and the result added
// over the back buffer. Reading and writing one target in the same draw is never needed.
void renderGlowPass(Engine& engine, const ScreenQuads& quads);

// The toon edge pass: ink where the depth seen from the camera (shadow target one) jumps.
void renderToonPass(Engine& engine, const ScreenQuads& quads);
