#pragma once

class Engine;

// The game frame's call into the player: after the pawns, the player's move for the smoothed frame
// time, each of its steps resolved by the collision manager against what lies around it, standing on
// the first terrain. Skipped while the camera is fixed, and in a level without a player.
void updatePlayer(Engine& engine);
