#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The samples of an uncompressed wave file: 8-bit unsigned or 16-bit signed little-endian PCM, one or
// two interleaved channels, exactly as the file stores them.
struct WaveSound {
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    std::vector<std::uint8_t> samples;

    int frameBytes() const { return channels * bitsPerSample / 8; }
};

// Reads a RIFF WAVE image. Anything else (another container, a compressed or unusual format, a chunk
// that runs past the end, no samples) gives nothing, with the reason in `error`.
std::optional<WaveSound> parseWave(std::span<const std::uint8_t> bytes, std::string& error);

// The same for a file; a file that cannot be read is an error like any other.
std::optional<WaveSound> readWaveFile(const std::string& path, std::string& error);
