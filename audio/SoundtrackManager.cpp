/*
 * Streams music tracks from files. An output is opened and the gain is fixed lazily on the first
 * load. After that, each playable file adds one MusicStream that shares that output and gain.
 * Play, pause and stop are forwarded to every track in load order.
 */
#include "audio/SoundtrackManager.h"

#include <string>

#include "audio/AudioDevice.h"
#include "audio/MusicDecoder.h"
#include "audio/MusicStream.h"
#include "audio/VolumeLevel.h"
#include "core/Configuration.h"
#include "core/Content.h"

SoundtrackManager::SoundtrackManager() = default;

// Every track stops before the output it plays on can go.
SoundtrackManager::~SoundtrackManager() {
    stopSoundtrack();
    tracks_.clear();
}

// The volume is taken here, once: later changes of the master volume do not reach the music.
void SoundtrackManager::create(Content& content) {
    std::string error;
    output_ = AudioDevice::open(error);
    // A missing output is only reported; tracks are still made, with a null output.
    if (!output_) content.reportDetail(error);
    gain_ = levelGain(volumeLevel(content.configuration().volume));
    created_ = true;
}

bool SoundtrackManager::loadSoundtrack(Content& content, std::string_view fileName) {
    // create runs once, even when the first file fails to decode, since created_ is set either
    // way.
    if (!created_) create(content);
    const std::string path = content.mediaPath("stream", fileName);
    std::string error;
    auto decoder = MusicDecoder::open(path, error);
    if (!decoder) {
        content.log("Failed To Load Soundtrack:", path);
        content.reportDetail(error);
        return true;
    }
    tracks_.push_back(std::make_unique<MusicStream>(std::move(decoder), output_, gain_));
    return true;
}

void SoundtrackManager::playSoundtrack() {
    for (const auto& track : tracks_) track->play();
}

void SoundtrackManager::pauseSoundtrack() {
    for (const auto& track : tracks_) track->pause();
}

void SoundtrackManager::stopSoundtrack() {
    for (const auto& track : tracks_) track->stop();
}

// True as soon as any one track plays.
bool SoundtrackManager::isPlaying() const {
    for (const auto& track : tracks_) {
        if (track->isPlaying()) return true;
    }
    return false;
}
