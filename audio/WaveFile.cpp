/*
 * Checks a RIFF WAVE image and then decodes its samples. checkWave walks the chunks, requires a
 * format chunk and a non-empty data chunk, and accepts only the encodings, bit sizes and channel
 * counts that playableBits and readFormat allow. readWaveFile loads the file bytes, runs that
 * check, and passes the path to MusicDecoder for 16-bit interleaved samples. Channels and rate
 * come from the decoder, not from the checked format. readWaveFile puts the path in front of
 * reasons from the check.
 */
#include "audio/WaveFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "audio/MusicDecoder.h"

namespace {

// Four bytes of tag followed by four bytes of little-endian size.
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
// Only the first two bytes of the sub-format GUID are read, and they are taken as the encoding
// tag.
constexpr std::size_t kSubFormatOffset = 24;  // in an extensible format chunk: the GUID's first two bytes
// Rates above the int range become 0, which readFormat then rejects.
constexpr std::uint32_t kMaxSampleRate = 0x7FFFFFFF;

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Little-endian: bytes 0x44, 0xAC give 0xAC44, which is 44100.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read16(bytes, at)) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    // Callers read a tag only where four bytes are known to exist.
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Chunk {
    std::span<const std::uint8_t> body;
    bool found = false;
};

// Chunks are walked by their declared sizes, each padded to an even length; a chunk whose size runs
// past the end of the image is a broken file, not a short one.
bool findChunks(std::span<const std::uint8_t> bytes, Chunk& format, Chunk& data, std::string& error) {
    // Skips the 12-byte RIFF header: tag, size and form type.
    std::size_t at = 12;
    while (at + kChunkHeaderBytes <= bytes.size()) {
        const std::uint64_t size = read32(bytes, at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        // Comparing against the bytes left, rather than computing body + size, keeps the test from
        // wrapping.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        Chunk* wanted = hasTag(bytes, at, "fmt ") ? &format : hasTag(bytes, at, "data") ? &data : nullptr;
        // The first chunk of each kind wins; later duplicates are passed over.
        if (wanted && !wanted->found) *wanted = {bytes.subspan(body, static_cast<std::size_t>(size)), true};
        // Odd sizes take one pad byte; for example, a 7-byte chunk at 12 moves on to 12 + 8 + 7 +
        // 1 = 28. A pad byte missing at the very end simply ends the loop.
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    if (!format.found) error = "no format chunk";
    else if (!data.found) error = "no data chunk";
    return format.found && data.found;
}

enum Encoding : std::uint16_t {
    kPcm = 1,
    kMicrosoftAdpcm = 2,
    kFloat = 3,
    kALaw = 6,
    kMuLaw = 7,
    kImaAdpcm = 0x11,
    kExtensible = 0xFFFE,
};

int encodingOf(std::span<const std::uint8_t> format) {
    const std::uint16_t tag = read16(format, 0);
    // Extensible formats carry the real encoding in the sub-format; a chunk too short to hold it
    // gives -1, which no case accepts.
    if (tag != kExtensible) return tag;
    return format.size() >= kExtensibleFormatBytes ? read16(format, kSubFormatOffset) : -1;
}

// The sample sizes each encoding is played at; ADPCM packs its samples into blocks of its own.
bool playableBits(int encoding, int bits) {
    switch (encoding) {
        case kPcm: return bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case kFloat: return bits == 32;
        case kALaw:
        case kMuLaw: return bits == 8;
        case kMicrosoftAdpcm:
        case kImaAdpcm: return bits == 4;
        default: return false;
    }
}

bool isAdpcm(int encoding) { return encoding == kMicrosoftAdpcm || encoding == kImaAdpcm; }

bool readFormat(std::span<const std::uint8_t> format, WaveFormat& wave, std::string& error) {
    if (format.size() < kPcmFormatBytes) {
        error = "format chunk too short";
        return false;
    }
    wave.encoding = encodingOf(format);
    wave.channels = read16(format, 2);
    const std::uint32_t sampleRate = read32(format, 4);
    wave.sampleRate = sampleRate <= kMaxSampleRate ? static_cast<int>(sampleRate) : 0;
    const int blockAlign = read16(format, 12);
    const int bits = read16(format, 14);
    // Example: stereo 16-bit gives 4 bytes per frame, which the block size must equal for
    // encodings other than ADPCM.
    const int frameBytes = wave.channels * bits / 8;
    // Only the first failing check sets the message, and success is an empty error, which relies
    // on checkWave having cleared it.
    if (!playableBits(wave.encoding, bits)) {
        error = "encoding " + std::to_string(wave.encoding) + " at " + std::to_string(bits) + " bits is not played";
    } else if (wave.channels != 1 && wave.channels != 2) {
        error = "only mono and stereo are played";
    } else if (wave.sampleRate == 0) {
        error = "unusable sample rate";
    } else if (isAdpcm(wave.encoding) ? blockAlign == 0 : blockAlign != frameBytes) {
        error = "block size does not match the sample format";
    }
    return error.empty();
}

// Every sample the media library decodes from the file, as 16-bit interleaved.
bool decodeSamples(const std::string& path, WaveSound& sound, std::string& error) {
    const std::unique_ptr<MusicDecoder> decoder = MusicDecoder::open(path, error);
    if (!decoder) return false;
    sound.channels = decoder->channels();
    sound.sampleRate = decoder->sampleRate();
    constexpr int kFramesAtOnce = 4096;
    // Appends up to 4096 frames at a time until the decoder reports no more.
    while (decoder->decode(kFramesAtOnce, sound.samples)) {
    }
    if (sound.samples.empty()) error = path + ": no samples could be decoded";
    return !sound.samples.empty();
}

}  // namespace

std::optional<WaveFormat> checkWave(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Chunk format, data;
    WaveFormat wave;
    if (!findChunks(bytes, format, data, error) || !readFormat(format.body, wave, error)) return std::nullopt;
    if (data.body.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return wave;
}

std::optional<WaveSound> readWaveFile(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream file;
    // Only regular files are opened, and the error_code form keeps is_regular_file from throwing.
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // The whole file is read into memory for the check.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    if (!checkWave(bytes, error)) {
        error = path + ": " + error;
        return std::nullopt;
    }
    WaveSound sound;
    // Decoding opens the file again by path; the checked bytes are not reused.
    if (!decodeSamples(path, sound, error)) return std::nullopt;
    return sound;
}
