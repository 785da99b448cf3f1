/*
 * Builds RIFF wave images byte by byte from a layout whose fields can take any value, including
 * ones that disagree with each other. Little-endian writers fill a format body and a data body,
 * and each body is wrapped in a tagged chunk. riff puts the chunks under the RIFF/WAVE header;
 * waveBytes chains these steps, and writeBytes puts the result on disk.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Wave file images built byte by byte, so a test can break exactly the field it is about.
struct WaveLayout {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    int blockAlign = -1;        // -1: what the channels and bits call for
    std::uint32_t frames = 2205;  // a tenth of a second
};

// Values are written little-endian, so 0x1234 goes out as 0x34 then 0x12; bits above 16 are
// dropped.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline void putChunk(std::vector<std::uint8_t>& out, const char* tag, const std::vector<std::uint8_t>& body) {
    putTag(out, tag);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // An odd-sized body gets one pad byte that its size field does not count.
    if (body.size() % 2) out.push_back(0);
}

inline std::vector<std::uint8_t> formatBody(const WaveLayout& layout) {
    // In the default layout, 1 channel of 16 bits gives 2 bytes a frame.
    const int frameBytes = layout.channels * layout.bitsPerSample / 8;
    const int blockAlign = layout.blockAlign >= 0 ? layout.blockAlign : frameBytes;
    std::vector<std::uint8_t> body;
    put16(body, layout.formatTag);
    put16(body, layout.channels);
    put32(body, layout.sampleRate);
    // Bytes a second are taken from the block size in use; for example, 22050 × 2 = 44100.
    put32(body, layout.sampleRate * static_cast<std::uint32_t>(blockAlign));
    put16(body, static_cast<std::uint32_t>(blockAlign));
    put16(body, layout.bitsPerSample);
    return body;
}

inline std::vector<std::uint8_t> dataBody(const WaveLayout& layout) {
    const std::size_t frameBytes = static_cast<std::size_t>(layout.channels * layout.bitsPerSample / 8);
    // Every byte is 0x40, and the default layout gives 2 × 2205 = 4410 bytes.
    return std::vector<std::uint8_t>(frameBytes * layout.frames, 0x40);
}

inline std::vector<std::uint8_t> riff(const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    // The size covers "WAVE" and the chunks; for the default layout that is 4 + 24 + 4418 = 4446.
    put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    putTag(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

inline std::vector<std::uint8_t> waveBytes(const WaveLayout& layout = {}) {
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", formatBody(layout));
    putChunk(chunks, "data", dataBody(layout));
    return riff(chunks);
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
