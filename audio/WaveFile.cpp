#include "audio/WaveFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kExtensibleFormat = 0xFFFE;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
constexpr std::size_t kSubFormatOffset = 24;  // in an extensible format chunk: the GUID's first two bytes
constexpr std::uint32_t kMaxSampleRate = 0x7FFFFFFF;

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read16(bytes, at)) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Chunk {
    std::span<const std::uint8_t> body;
    bool found = false;
};

// Chunks are walked by their declared sizes, each padded to an even length; a chunk whose size runs
// past the end of the image is a broken file, not a short one.
bool findChunks(std::span<const std::uint8_t> bytes, Chunk& format, Chunk& data, std::string& error) {
    std::size_t at = 12;
    while (at + kChunkHeaderBytes <= bytes.size()) {
        const std::uint64_t size = read32(bytes, at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        Chunk* wanted = hasTag(bytes, at, "fmt ") ? &format : hasTag(bytes, at, "data") ? &data : nullptr;
        if (wanted && !wanted->found) *wanted = {bytes.subspan(body, static_cast<std::size_t>(size)), true};
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    if (!format.found) error = "no format chunk";
    else if (!data.found) error = "no data chunk";
    return format.found && data.found;
}

bool isPcm(std::span<const std::uint8_t> format) {
    const std::uint16_t tag = read16(format, 0);
    if (tag == kPcmFormat) return true;
    return tag == kExtensibleFormat && format.size() >= kExtensibleFormatBytes &&
           read16(format, kSubFormatOffset) == kPcmFormat;
}

bool readFormat(std::span<const std::uint8_t> format, WaveSound& sound, std::string& error) {
    if (format.size() < kPcmFormatBytes) {
        error = "format chunk too short";
        return false;
    }
    if (!isPcm(format)) {
        error = "not uncompressed PCM";
        return false;
    }
    sound.channels = read16(format, 2);
    const std::uint32_t sampleRate = read32(format, 4);
    sound.sampleRate = sampleRate <= kMaxSampleRate ? static_cast<int>(sampleRate) : 0;
    const int blockAlign = read16(format, 12);
    sound.bitsPerSample = read16(format, 14);
    if (sound.channels != 1 && sound.channels != 2) {
        error = "only mono and stereo are played";
    } else if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) {
        error = "only 8-bit and 16-bit samples are played";
    } else if (sound.sampleRate == 0) {
        error = "unusable sample rate";
    } else if (blockAlign != sound.frameBytes()) {
        error = "block size does not match the sample format";
    }
    return error.empty();
}

}  // namespace

std::optional<WaveSound> parseWave(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Chunk format, data;
    WaveSound sound;
    if (!findChunks(bytes, format, data, error) || !readFormat(format.body, sound, error)) return std::nullopt;
    // A trailing partial frame cannot be played; whole frames are kept.
    const std::size_t usable = data.body.size() - data.body.size() % static_cast<std::size_t>(sound.frameBytes());
    if (usable == 0) {
        error = "no samples";
        return std::nullopt;
    }
    sound.samples.assign(data.body.begin(), data.body.begin() + static_cast<std::ptrdiff_t>(usable));
    return sound;
}

std::optional<WaveSound> readWaveFile(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto sound = parseWave(bytes, error);
    if (!sound) error = path + ": " + error;
    return sound;
}
