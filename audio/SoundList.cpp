#include "audio/SoundList.h"

#include <string>

#include "audio/AudioDevice.h"
#include "audio/SoundListFile.h"
#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/HashManager.h"
#include "engine/TokenReader.h"

std::unique_ptr<SoundManager> createSoundManager(Engine& engine) {
    std::string error;
    auto output = AudioDevice::open(error);
    if (!output) {
        engine.log("No Sound Device Found.");
        engine.reportDetail(error);
    }
    return std::make_unique<SoundManager>(engine.config.maxSounds, std::move(output), engine.config.volume);
}

bool loadSoundByName(Engine& engine, std::string_view name) {
    SoundManager& sounds = *engine.soundManager;
    engine.hashManager->sounds.insert(name, sounds.count());
    const std::string fileName = std::string(name) + ".wav";
    if (sounds.loadSound(engine, fileName)) return true;
    engine.log("Could Not Load Sound:", fileName);
    return false;
}

bool loadSoundList(Engine& engine, std::string_view fileName) {
    TokenReader reader;
    if (!reader.open(engine.buildMediaPath("data", fileName))) return false;
    readSoundNames(reader, [&engine](std::string_view name) { loadSoundByName(engine, name); });
    return true;
}

int soundIndex(const Engine& engine, std::string_view name) {
    return engine.hashManager ? engine.hashManager->sounds.lookup(name) : -1;
}
