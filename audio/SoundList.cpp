/*
 * Builds the sound manager from the configuration and fills its slots from a sound list. Each
 * sound's name is also kept in the shared name tables, so a later lookup by name gives its slot
 * index. createSoundManager must run before any load. Because a name is entered at count() just
 * before its load, names and slots advance together.
 */
#include "audio/SoundList.h"

#include <string>

#include "audio/AudioDevice.h"
#include "audio/SoundListFile.h"
#include "audio/SoundManager.h"
#include "core/Configuration.h"
#include "core/Content.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"

std::unique_ptr<SoundManager> createSoundManager(Content& content) {
    std::string error;
    // A missing output does not stop start-up: the manager is still made with a null output, so
    // later loads still count slots.
    auto output = AudioDevice::open(error);
    if (!output) {
        content.log("No Sound Device Found.");
        content.reportDetail(error);
    }
    const Configuration& config = content.configuration();
    return std::make_unique<SoundManager>(config.maxSounds, std::move(output), config.volume);
}

bool loadSoundByName(Content& content, SoundManager& sounds, std::string_view name) {
    // The index recorded is count() before loading, which is the slot loadSound fills next; for
    // example, after three loads the name gets 3.
    if (HashManager* tables = content.nameTables()) tables->sounds.insert(name, sounds.count());
    const std::string fileName = std::string(name) + ".wav";
    if (sounds.loadSound(content, fileName)) return true;
    content.log("Could Not Load Sound:", fileName);
    return false;
}

bool loadSoundList(Content& content, SoundManager& sounds, std::string_view fileName) {
    TokenReader reader;
    if (!reader.open(content.mediaPath("data", fileName))) return false;
    // The result of each load is ignored, so one bad sound does not stop the rest of the list from
    // loading.
    readSoundNames(reader, [&](std::string_view name) { loadSoundByName(content, sounds, name); });
    return true;
}

int soundIndex(const HashManager* tables, std::string_view name) { return tables ? tables->sounds.lookup(name) : -1; }
