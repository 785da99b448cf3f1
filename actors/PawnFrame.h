#pragma once

class Effect;
class Engine;

// The game frame's calls into the pawns.

// Update step: every pawn in index order, each made the engine's current pawn for its update.
void updatePawns(Engine& engine);

// Visibility step: the pawns whose doubled sphere the view planes see, and the pawns close enough to
// the player to cast a shadow. Both lists are closed. A pawn outside the view is not on screen.
void collectVisiblePawns(Engine& engine);

// World render: each visible pawn, current while it draws, once per pass of the pawn effect inside an
// occlusion query whose result says whether the pawn is on screen. Nothing in the shadow pass.
void drawPawns(Engine& engine);

// Shadow pass: the pawns of the shadow list with the shadow-map effect already begun.
void drawShadowPawns(Engine& engine, Effect& shadowMap);
