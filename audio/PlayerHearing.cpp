/*
 * Plays sound `index` at `source` as heard from the player's position and hearing; does nothing
 * without sounds or player.
 */
#include "audio/PlayerHearing.h"

#include "actors/Player.h"
#include "audio/SoundManager.h"

void playSoundForPlayer(SoundManager* sounds, const Player* player, int index, float range, math::Vec3 source) {
    if (!sounds || !player) return;
    const Listener listener{player->position(), player->hearing};
    sounds->play3DSound(index, listener, source, range);
}
