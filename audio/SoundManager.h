#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <AL/al.h>

#include "math/Vector.h"

class AudioDevice;
class Content;

// Who hears a 3D sound: everything whose reach overlaps the sphere of `radius` around `position`.
struct Listener {
    math::Vec3 position;
    float radius = 0.0f;
};

// The short sounds of a game, loaded once at start-up into a fixed number of slots and addressed by
// slot index. Every play starts a voice of its own, so a sound can overlap itself; stopping a sound
// stops all of its voices. Sounds on the default path follow the master volume, also while they
// play; a 3D sound keeps the level it started with.
//
// Without an output device the slots still load and count, so names and indices mean the same as with
// one, and every play does nothing.
class SoundManager {
public:
    // At most this many voices sound at once; a play beyond them is dropped.
    static constexpr int kMaxVoices = 64;

    SoundManager(int capacity, std::shared_ptr<AudioDevice> output, float volume);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads "sounds/<fileName>" into the next slot and counts it. False when every slot is used (the
    // path is then not even built) or the file is not a playable wave file.
    bool loadSound(Content& content, std::string_view fileName);

    void playSound(int index);
    void loopSound(int index);
    void stopSound(int index);
    void stopAllSounds();
    bool isSoundPlaying(int index) const;
    // Plays the sound at the master level lowered by the distance from the listener to the source,
    // and only when the listener's sphere and the source's sphere overlap.
    void play3DSound(int index, const Listener& listener, math::Vec3 source, float sourceRadius);

    // The master volume factor (0..1) for every later play and for the default path's voices now.
    void applyVolume(float volume);

    int count() const { return count_; }
    int capacity() const { return static_cast<int>(slots_.size()); }
    bool hasOutput() const { return output_ != nullptr; }
    // The gain the newest playing voice of a sound is heard at, 0 when none plays.
    float playingGain(int index) const;

private:
    struct Voice {
        ALuint source = 0;
        int slot = -1;
        bool onDefaultPath = false;
        unsigned long started = 0;  // order of starting, to tell the newest voice of a sound
    };

    bool playable(int index) const;
    Voice* freeVoice();
    void startVoice(int index, bool loop, bool onDefaultPath, int level);
    bool voicePlaying(const Voice& voice) const;
    void releaseAll();

    std::shared_ptr<AudioDevice> output_;
    std::vector<ALuint> slots_;  // the buffer of each loaded slot; 0 without an output
    int count_ = 0;
    std::vector<Voice> voices_;
    unsigned long voicesStarted_ = 0;
    int masterLevel_;
};
