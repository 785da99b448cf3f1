#pragma once

#include "math/Vector.h"

class Player;
class SoundManager;

// Plays sound `index` as a 3D sound at `source` when the player can hear it: when the sphere of the
// player's hearing around the player and the sphere of `range` around the source overlap. Nothing
// plays without a player (no level loaded) or without a sound manager.
void playSoundForPlayer(SoundManager* sounds, const Player* player, int index, float range, math::Vec3 source);
