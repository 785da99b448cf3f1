#include "models/XFileInflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Read as the importing library reads it: after the 16-byte header and 6 bytes of the packer's own,
// blocks of [size]["CK"][deflate data], each followed by 2 bytes of the next block's header that the
// size covers (the last block's size runs 2 bytes past the end). Each block inflates to at most one
// block of output, with the previous block's output as its dictionary.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kPackerBytes = 6;
constexpr std::size_t kBlockOutput = 32786;
constexpr std::uint16_t kBlockMagic = 0x4B43;  // "CK"

std::uint16_t wordAt(const std::string& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

class Inflater {
public:
    Inflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Appends one block's output to `out`; false when the block does not inflate.
    bool block(const std::uint8_t* data, std::size_t size, std::string& out) {
        if (!ready_) return false;
        std::uint8_t output[kBlockOutput];
        stream_.next_in = const_cast<std::uint8_t*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        stream_.next_out = output;
        stream_.avail_out = kBlockOutput;
        const int result = inflate(&stream_, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) return false;
        const std::size_t produced = kBlockOutput - stream_.avail_out;
        out.append(reinterpret_cast<const char*>(output), produced);
        return inflateReset(&stream_) == Z_OK &&
               inflateSetDictionary(&stream_, output, static_cast<uInt>(produced)) == Z_OK;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

std::optional<std::string> inflateXFile(const std::string& bytes) {
    if (bytes.size() < kHeader + kPackerBytes || bytes.compare(0, 4, "xof ") != 0) return std::nullopt;
    const std::string format = bytes.substr(8, 4);
    if (format != "tzip" && format != "bzip") return std::nullopt;
    std::string plain = bytes.substr(0, kHeader);
    plain.replace(8, 4, format == "tzip" ? "txt " : "bin ");
    Inflater inflater;
    std::size_t at = kHeader + kPackerBytes;
    while (at + 4 <= bytes.size()) {
        const std::size_t size = wordAt(bytes, at);
        const std::size_t available = bytes.size() - (at + 4);
        if (wordAt(bytes, at + 2) != kBlockMagic || size > available + 2) return std::nullopt;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at + 4;
        if (!inflater.block(data, std::min(size, available), plain)) return std::nullopt;
        at += 4 + size;
    }
    return plain;
}
