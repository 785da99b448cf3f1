#pragma once

#include <string>
#include <vector>

#include "WaveBytes.h"
#include "audio/AudioDevice.h"
#include "audio/SoundList.h"
#include "audio/SoundManager.h"
#include "audio/VolumeLevel.h"
#include "engine/EngineFixture.h"
#include "core/HashManager.h"

// An engine with its name tables and a sound manager on the null output, which mixes in real time
// and discards, so voices start, play for their length and end as on a real device.
class SoundFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useSilentAudioOutput();
        std::filesystem::create_directories(root / "sounds");
        engine = std::make_unique<Engine>(root.string());
        engine->hashManager = std::make_unique<HashManager>();
        engine->soundManager = createSoundManager(*engine);
        ASSERT_TRUE(engine->soundManager->hasOutput());
    }
    void TearDown() override {
        engine.reset();
        EngineFixture::TearDown();
    }

    SoundManager& sounds() { return *engine->soundManager; }

    // A wave file of `seconds` of mono 16-bit samples under sounds/.
    void writeSound(const std::string& name, float seconds = 1.0f) {
        WaveLayout layout;
        layout.frames = static_cast<std::uint32_t>(seconds * static_cast<float>(layout.sampleRate));
        writeBytes(root / "sounds" / (name + ".wav"), waveBytes(layout));
    }

    // Writes the sound list and reads it.
    bool loadList(const std::string& text) {
        writeFile("data/sounds.orv", text);
        return loadSoundList(*engine, *engine->soundManager, "sounds.orv");
    }

    int index(const std::string& name) const { return soundIndex(engine->hashManager.get(), name); }

    std::vector<std::string> log() const { return engine->messageLog.lines(); }

    std::unique_ptr<Engine> engine;
};
