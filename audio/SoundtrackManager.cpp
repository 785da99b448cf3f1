#include "audio/SoundtrackManager.h"

#include <string>

#include "audio/AudioDevice.h"
#include "audio/MusicDecoder.h"
#include "audio/MusicStream.h"
#include "audio/VolumeLevel.h"
#include "engine/Engine.h"

SoundtrackManager::SoundtrackManager() = default;

// Every track stops before the output it plays on can go.
SoundtrackManager::~SoundtrackManager() {
    stopSoundtrack();
    tracks_.clear();
}

// The volume is taken here, once: later changes of the master volume do not reach the music.
void SoundtrackManager::create(Engine& engine) {
    std::string error;
    output_ = AudioDevice::open(error);
    if (!output_) engine.reportDetail(error);
    gain_ = levelGain(volumeLevel(engine.config.volume));
    created_ = true;
}

bool SoundtrackManager::loadSoundtrack(Engine& engine, std::string_view fileName) {
    if (!created_) create(engine);
    const std::string path = engine.buildMediaPath("stream", fileName);
    std::string error;
    auto decoder = MusicDecoder::open(path, error);
    if (!decoder) {
        engine.log("Failed To Load Soundtrack:", path);
        engine.reportDetail(error);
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

bool SoundtrackManager::isPlaying() const {
    for (const auto& track : tracks_) {
        if (track->isPlaying()) return true;
    }
    return false;
}
