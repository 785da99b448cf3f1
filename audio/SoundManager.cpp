/*
 * Keeps loaded wave samples in one OpenAL buffer per slot and plays them through a pool of OpenAL
 * sources (voices). The pool grows on demand up to kMaxVoices and reuses sources whose sound has
 * ended. Loading fills slots in order. Every play, loop or 3D play goes through startVoice, which
 * checks the slot, takes a voice, binds the slot's buffer and sets the gain from a level. Stop,
 * query and volume calls walk the voice list by slot. releaseAll deletes sources before buffers
 * and acts only when there is an output.
 */
#include "audio/SoundManager.h"

#include "audio/AudioDevice.h"
#include "audio/VolumeLevel.h"
#include "audio/WaveFile.h"
#include "core/Content.h"
#include "core/Frustum.h"

namespace {

// The samples are 16-bit, so only the channel count chooses the format.
ALenum bufferFormat(const WaveSound& sound) { return sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// False when the library refused the samples; the buffer is then deleted again.
bool fillBuffer(ALuint& buffer, const WaveSound& sound) {
    // Clears any earlier error, so the check below reflects alGenBuffers alone.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return false;
    // The byte size is the sample count times two, since the samples are 16-bit interleaved.
    alBufferData(buffer, bufferFormat(sound), sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)),
                 sound.sampleRate);
    if (alGetError() == AL_NO_ERROR) return true;
    alDeleteBuffers(1, &buffer);
    buffer = 0;
    return false;
}

}  // namespace

// A negative capacity is held to zero slots; every slot starts as buffer 0.
SoundManager::SoundManager(int capacity, std::shared_ptr<AudioDevice> output, float volume)
    : output_(std::move(output)), slots_(static_cast<std::size_t>(capacity > 0 ? capacity : 0), 0),
      masterLevel_(volumeLevel(volume)) {
    // Reserving the whole pool keeps push_back in freeVoice from reallocating, because the size
    // never passes kMaxVoices, so Voice pointers already handed out stay valid.
    voices_.reserve(kMaxVoices);
}

SoundManager::~SoundManager() { releaseAll(); }

bool SoundManager::loadSound(Content& content, std::string_view fileName) {
    // The slot count bounds loading; with capacity 0 nothing ever loads.
    if (count_ >= capacity()) return false;
    std::string error;
    const auto sound = readWaveFile(content.mediaPath("sounds", fileName), error);
    if (!sound) {
        content.reportDetail(error);
        return false;
    }
    // Without an output the file is still read and decoded but no buffer is made; the slot still
    // counts.
    if (output_ && !fillBuffer(slots_[static_cast<std::size_t>(count_)], *sound)) {
        content.reportDetail(std::string(fileName) + ": the sound output refused the samples");
        return false;
    }
    ++count_;
    return true;
}

// Without an output no index is playable, which turns every play, stop and query into a no-op.
bool SoundManager::playable(int index) const { return output_ && index >= 0 && index < count_; }

bool SoundManager::voicePlaying(const Voice& voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A paused voice counts as busy, so freeVoice will not take it over.
    return state == AL_PLAYING || state == AL_PAUSED;
}

// A voice whose sound has ended is taken again before a new source is made.
SoundManager::Voice* SoundManager::freeVoice() {
    for (Voice& voice : voices_) {
        if (!voicePlaying(voice)) return &voice;
    }
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return nullptr;
    Voice voice;
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // No position is ever set here, so a relative source sits at the listener and distance is
    // heard only through the gain that distanceLevel gives.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    voices_.push_back(voice);
    return &voices_.back();
}

void SoundManager::startVoice(int index, bool loop, bool onDefaultPath, int level) {
    if (!playable(index)) return;
    Voice* voice = freeVoice();
    if (!voice) return;
    voice->slot = index;
    voice->onDefaultPath = onDefaultPath;
    // A running count that orders voices; playingGain uses it to pick the newest voice of a slot.
    voice->started = ++voicesStarted_;
    // Binding a buffer to a stopped source replaces whatever buffer it held before.
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(slots_[static_cast<std::size_t>(index)]));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, levelGain(level));
    alSourcePlay(voice->source);
}

void SoundManager::playSound(int index) { startVoice(index, false, true, masterLevel_); }

void SoundManager::loopSound(int index) { startVoice(index, true, true, masterLevel_); }

void SoundManager::stopSound(int index) {
    if (!playable(index)) return;
    for (const Voice& voice : voices_) {
        if (voice.slot == index) alSourceStop(voice.source);
    }
}

void SoundManager::stopAllSounds() {
    for (const Voice& voice : voices_) alSourceStop(voice.source);
}

bool SoundManager::isSoundPlaying(int index) const {
    if (!playable(index)) return false;
    for (const Voice& voice : voices_) {
        if (voice.slot == index && voicePlaying(voice)) return true;
    }
    return false;
}

void SoundManager::play3DSound(int index, const Listener& listener, math::Vec3 source, float sourceRadius) {
    // The sphere test squares the reach, so a negative one would be heard as far as its size.
    const float reach = listener.radius + sourceRadius;
    // The negated test also rejects a reach that is not a number. Example: listener radius 10 and
    // source radius 5 give a reach of 15; a source 6 away overlaps and plays at
    // distanceLevel(master, 15, 6).
    if (!(reach >= 0.0f) || !spheresOverlap(listener.position, listener.radius, source, sourceRadius)) return;
    const float distance = math::length(source - listener.position);
    // onDefaultPath is false, so applyVolume later leaves this voice at its distance-lowered gain.
    startVoice(index, false, false, distanceLevel(masterLevel_, reach, distance));
}

void SoundManager::applyVolume(float volume) {
    masterLevel_ = volumeLevel(volume);
    const float gain = levelGain(masterLevel_);
    for (const Voice& voice : voices_) {
        // Voices that have already ended also get the new gain; startVoice sets the gain again
        // when it reuses one.
        if (voice.onDefaultPath) alSourcef(voice.source, AL_GAIN, gain);
    }
}

float SoundManager::playingGain(int index) const {
    const Voice* newest = nullptr;
    for (const Voice& voice : voices_) {
        // Only a voice still playing or paused counts, and the highest started value marks the
        // newest one.
        if (voice.slot == index && voicePlaying(voice) && (!newest || voice.started > newest->started)) {
            newest = &voice;
        }
    }
    ALfloat gain = 0.0f;
    if (newest) alGetSourcef(newest->source, AL_GAIN, &gain);
    return gain;
}

// Sources hold their buffers, so every voice goes before any buffer can.
void SoundManager::releaseAll() {
    // Without an output no sources or buffers were ever made.
    if (!output_) return;
    stopAllSounds();
    for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
    voices_.clear();
    for (ALuint& buffer : slots_) {
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
}
