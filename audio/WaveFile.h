#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The samples of a wave file as the sound output takes them: 16-bit signed, interleaved, one or two
// channels, at the file's own rate.
struct WaveSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// What the RIFF structure of a wave image declares.
struct WaveFormat {
    int encoding = 0;  // the format tag; for an extensible format, the tag of its sub-format
    int channels = 0;
    int sampleRate = 0;
};

// Checks a RIFF WAVE image before any decoder sees it: both chunks present and inside the image,
// mono or stereo, a usable rate, samples present, and an encoding a platform wave loader plays
// (PCM of 8, 16, 24 or 32 bits, 32-bit float, IMA or Microsoft ADPCM, mu-law, A-law) with a block
// size that fits it. Nothing, with the reason in `error`, for anything else.
std::optional<WaveFormat> checkWave(std::span<const std::uint8_t> bytes, std::string& error);

// Reads a wave file: checked as above, then decoded by the media library. A file that cannot be
// read or decoded is an error like any other, with the path in `error`.
std::optional<WaveSound> readWaveFile(const std::string& path, std::string& error);
