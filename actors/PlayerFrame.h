#pragma once

class Engine;

// The game frame's call into the player: after the pawns, one step of the player's movement with the
// smoothed frame time, resolved by the collision manager, standing on the first terrain. Skipped
// while the camera is fixed, and in a level without a player.
void updatePlayer(Engine& engine);
