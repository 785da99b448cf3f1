#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <vector>

namespace content {

// Every sound is mono and 16-bit: small files that any wave reader plays. Effects are at this rate,
// the music at half of it.
constexpr int soundRate = 22050;
constexpr int musicRate = soundRate / 2;

// 40 ms: a bright tick that dies away fast, for menu buttons.
std::vector<std::int16_t> makeClick();

// 350 ms: the player's rifle, a sharp crack over a low boom.
std::vector<std::int16_t> makeGunshot();

// 250 ms: a guard's rifle, thinner and further off than the player's.
std::vector<std::int16_t> makeGuardShot();

// 150 ms: a bullet striking something, a dull knock with grit.
std::vector<std::int16_t> makeImpact();

// 120 ms: one step on soft ground.
std::vector<std::int16_t> makeFootstep();

// 600 ms: a guard's alarm, a two-note whistle rising.
std::vector<std::int16_t> makeGuardAlert();

// 4 s of soft, gusting wind whose end joins its start, so it loops without a seam.
std::vector<std::int16_t> makeWindLoop();

// 8 s of slow, soft chords at half the rate (music for the menu, played once through).
std::vector<std::int16_t> makeMenuTheme();

// One generated sound of the demo game: effects under "sounds", music under "stream".
struct SoundFile {
    const char* folder;
    const char* name;
    int rate;
    std::vector<std::int16_t> (*make)();
};

// Every sound the demo game ships, in the order they are written.
std::span<const SoundFile> soundFiles();

// Writes the samples as a PCM wave file; false when the file cannot be written.
bool writeWave(const std::vector<std::int16_t>& samples, int rate, const std::filesystem::path& path);

// Writes every sound into its folder of gameDir, creating the folders as needed. Reports the first failure on
// `errors` and returns false.
bool writeSounds(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
