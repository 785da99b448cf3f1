#include "audio/PlayerHearing.h"

#include "actors/Player.h"
#include "audio/SoundManager.h"
#include "engine/Engine.h"

void playSoundForPlayer(Engine& engine, int index, float range, math::Vec3 source) {
    if (!engine.soundManager || !engine.player) return;
    const Listener listener{engine.player->position(), engine.player->hearing};
    engine.soundManager->play3DSound(index, listener, source, range);
}
