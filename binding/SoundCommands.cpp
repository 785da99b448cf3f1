// Sound effects by slot index and by name, the master volume and the music. A name that is not in
// the sound table, like an empty slot, plays nothing and is never playing.
#include <cmath>

#include "actors/PawnList.h"
#include "audio/PlayerHearing.h"
#include "audio/SoundList.h"
#include "audio/SoundManager.h"
#include "audio/SoundtrackManager.h"
#include "binding/Commands.h"
#include "engine/Engine.h"

namespace {

// Null when the engine has no sound manager; every command checks it, so sound commands without
// audio do nothing and the queries answer false.
SoundManager* sounds(CommandCall& call) { return call.engine.soundManager.get(); }

void playSoundNum(CommandCall& call) {
    const int index = call.intArg(0);
    if (SoundManager* manager = sounds(call)) manager->playSound(index);
}

void loopSound(CommandCall& call) {
    const int index = call.intArg(0);
    if (SoundManager* manager = sounds(call)) manager->loopSound(index);
}

void stopSoundNum(CommandCall& call) {
    const int index = call.intArg(0);
    if (SoundManager* manager = sounds(call)) manager->stopSound(index);
}

void numSoundPlaying(CommandCall& call) {
    const int index = call.intArg(0);
    const SoundManager* manager = sounds(call);
    call.result = skValue(manager && manager->isSoundPlaying(index));
}

// An unknown name looks up as -1 and plays nothing, the same as when there is no manager.
void playSound(CommandCall& call) {
    const int index = soundIndex(call.engine.hashManager.get(), call.nameArg(0));
    if (SoundManager* manager = sounds(call); manager && index != -1) manager->playSound(index);
}

void stopSound(CommandCall& call) {
    const int index = soundIndex(call.engine.hashManager.get(), call.nameArg(0));
    if (SoundManager* manager = sounds(call); manager && index != -1) manager->stopSound(index);
}

void soundPlaying(CommandCall& call) {
    const int index = soundIndex(call.engine.hashManager.get(), call.nameArg(0));
    const SoundManager* manager = sounds(call);
    // False when there is no manager or no sound of that name.
    call.result = skValue(manager && index != -1 && manager->isSoundPlaying(index));
}

// The current pawn makes the sound; its range counts in whole units, cut towards zero.
void play3DSound(CommandCall& call) {
    const int index = call.intArg(0);
    const float range = call.floatArg(1);
    const Pawn* pawn = currentPawn(call.engine);
    // Without a current pawn nothing plays at all.
    if (!pawn) return;
    playSoundForPlayer(call.engine.soundManager.get(), call.engine.player.get(), index,
                       std::isnan(range) ? 0.0f : std::trunc(range), pawn->position());
}

// Answers -1 for a name that is not in the sound table, the value playSound and stopSound skip.
void getSoundNum(CommandCall& call) { call.result = skValue(soundIndex(call.engine.hashManager.get(), call.nameArg(0))); }

// Anything below silence, and a value that is not a number, is silence.
void setVolume(CommandCall& call) {
    const float volume = call.floatArg(0);
    // Both tests are false for NaN, so it stores 0. For example, 1.5 stores 1, 0.4 stores 0.4 and
    // -2 stores 0. The stored value is what "getVolume" later returns.
    call.engine.config.volume = volume > 1.0f ? 1.0f : volume > 0.0f ? volume : 0.0f;
    if (SoundManager* manager = sounds(call)) manager->applyVolume(call.engine.config.volume);
}

void getVolume(CommandCall& call) { call.result = skValue(call.engine.config.volume); }

void setTrack(CommandCall& call) {
    const std::string file = call.nameArg(0);
    // Only loads the track; playing is left to playTrack.
    if (call.engine.soundtrack) call.engine.soundtrack->loadSoundtrack(call.engine, file);
}

void playTrack(CommandCall& call) {
    if (call.engine.soundtrack) call.engine.soundtrack->playSoundtrack();
}

void stopTrack(CommandCall& call) {
    if (call.engine.soundtrack) call.engine.soundtrack->stopSoundtrack();
}

}  // namespace

// Each slot is the command's number in the script command table; assigning a slot replaces what
// any earlier add function put there.
void addSoundCommands(CommandTable& table) {
    table[4] = playSound;
    table[16] = playSoundNum;
    table[17] = soundPlaying;
    table[30] = numSoundPlaying;
    table[69] = setTrack;
    table[70] = playTrack;
    table[74] = play3DSound;
    table[75] = loopSound;
    table[107] = setVolume;
    table[118] = stopSound;
    table[119] = stopSoundNum;
    table[120] = getSoundNum;
    table[133] = getVolume;
    table[135] = stopTrack;
}
