#pragma once

class Effect;
class Engine;

// The game frame's calls for the world segments (static scenery).

// Visibility step: for every group whose padded box the view planes see, each enabled segment goes
// to the visible list when its own box is in view, and to the shadow list when it lies near enough
// to the player to throw a shadow the player can see. Closes both lists.
void collectWorldSegments(Engine& engine);

// World render, after the terrains: the visible segments with the bump-mapping effect, once per
// pass, each at the detail its distance from the player calls for. Nothing in the shadow pass.
void drawWorldSegments(const Engine& engine);

// Shadow pass: the shadow list with the shadow-map effect the pass has begun, at 0.75 of the faces.
void drawShadowWorldSegments(const Engine& engine, Effect& shadowMap);
