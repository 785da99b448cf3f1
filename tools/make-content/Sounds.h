#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <vector>

namespace content {

// Every sound is mono, 16-bit, at this rate: small files that any wave reader plays.
constexpr int soundRate = 22050;

// 40 ms: a bright tick that dies away fast, for menu buttons.
std::vector<std::int16_t> makeClick();

// 4 s of soft, gusting wind whose end joins its start, so it loops without a seam.
std::vector<std::int16_t> makeWindLoop();

// One generated sound of the demo game, under its "sounds" folder.
struct SoundFile {
    const char* name;
    std::vector<std::int16_t> (*make)();
};

// Every sound the demo game ships, in the order they are written.
std::span<const SoundFile> soundFiles();

// Writes the samples as a PCM wave file; false when the file cannot be written.
bool writeWave(const std::vector<std::int16_t>& samples, const std::filesystem::path& path);

// Writes every sound into gameDir/sounds, creating the folder as needed. Reports the first failure on
// `errors` and returns false.
bool writeSounds(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
