#pragma once

struct Projectile;
class Engine;

// The hit test of one live projectile at its new position, in the order things are hit: pawns (only
// the player's projectiles), trees, the terrain (or the water where it stands at the same height),
// world segments, physics objects, the sea beyond the terrain, and the player (only the pawns'
// projectiles). The first hit applies its reactions and answers true;
// the projectile may be moved onto the surface it struck. The player's projectiles alert the AI
// pawns that hear them pass, hit or miss.
bool projectileHits(Engine& engine, Projectile& projectile);

// What every hit shows: the projectile's hit effect and sound where it is, and its blast.
void applyHitReaction(Engine& engine, const Projectile& projectile);
