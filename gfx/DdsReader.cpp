/*
 * Parses a DDS file held in memory into a DdsImage. It checks the 128-byte header, reads the size
 * and the cube or volume flags, and maps the pixel format to a D3DFMT code. It then copies every
 * face and mip level in file order. storedFormat chooses the format and whether 24-bit RGB must be
 * widened, and LevelReader keeps a running offset that only moves forward, so levels must be
 * requested face by face and level by level, exactly as stored.
 */
#include "gfx/DdsReader.h"

#include "gfx/D3DConstants.h"
#include "gfx/Formats.h"
#include "gfx/Texture.h"

#include <algorithm>

namespace gfx {
namespace {

// The 4-byte magic plus the 124-byte header; pixel data starts here.
constexpr std::size_t kHeaderEnd = 128;
constexpr std::uint32_t kPixelFormatAlpha = 0x1;
constexpr std::uint32_t kPixelFormatFourCC = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kPixelFormatLuminance = 0x20000;
constexpr std::uint32_t kCaps2Cube = 0x200;
constexpr std::uint32_t kCaps2AllFaces = 0xfc00;
constexpr std::uint32_t kCaps2Volume = 0x200000;
// Header sizes are clamped to one past this before conversion to int, so huge values stay positive
// and the range check in readDds rejects them.
constexpr int kLargestExtent = 1 << 16;

// Little-endian. There is no bounds check here: readDds confirms at least 128 bytes before
// reading, and the largest offset it reads is 112.
std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

struct PixelFormat {
    std::uint32_t flags, fourCC, bits, red, green, blue, alpha;
};

// The stored format, and whether 24-bit pixels must be widened to 32 bits on reading.
struct StoredFormat {
    unsigned format = 0;
    bool widenRgb24 = false;
};

// A FourCC code is used directly as the format, but only when findFormat knows it. Otherwise only
// the listed mask layouts are accepted. An alpha mask counts only with the alpha flag, so a 32-bit
// file without that flag becomes X8R8G8B8.
std::optional<StoredFormat> storedFormat(const PixelFormat& pf)
{
    if (pf.flags & kPixelFormatFourCC) {
        if (findFormat(pf.fourCC))
            return StoredFormat{pf.fourCC};
        return std::nullopt;
    }
    const bool hasAlpha = (pf.flags & kPixelFormatAlpha) != 0;
    if ((pf.flags & kPixelFormatRgb) && pf.bits == 32 && pf.red == 0xff0000 && pf.green == 0xff00 && pf.blue == 0xff)
        return StoredFormat{hasAlpha && pf.alpha == 0xff000000u ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8};
    if ((pf.flags & kPixelFormatRgb) && pf.bits == 32 && pf.red == 0xff && pf.green == 0xff00 && pf.blue == 0xff0000)
        return StoredFormat{D3DFMT_A8B8G8R8};
    // Red in the top mask byte means each little-endian pixel is stored as blue, green, red bytes.
    // It becomes X8R8G8B8 after widening.
    if ((pf.flags & kPixelFormatRgb) && pf.bits == 24 && pf.red == 0xff0000 && pf.green == 0xff00 && pf.blue == 0xff)
        return StoredFormat{D3DFMT_X8R8G8B8, true};
    if ((pf.flags & kPixelFormatRgb) && pf.bits == 16 && pf.red == 0xf800 && pf.green == 0x7e0 && pf.blue == 0x1f)
        return StoredFormat{D3DFMT_R5G6B5};
    if ((pf.flags & kPixelFormatLuminance) && pf.bits == 8)
        return StoredFormat{D3DFMT_L8};
    return std::nullopt;
}

// Copies three bytes per pixel and appends an opaque 0xff. For example, 2 pixels take 6 bytes in
// and 8 out.
std::vector<std::uint8_t> widenRgb24(const std::uint8_t* data, std::size_t pixels)
{
    std::vector<std::uint8_t> out(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        out[i * 4] = data[i * 3];
        out[i * 4 + 1] = data[i * 3 + 1];
        out[i * 4 + 2] = data[i * 3 + 2];
        out[i * 4 + 3] = 0xff;
    }
    return out;
}

class LevelReader {
public:
    LevelReader(const std::vector<std::uint8_t>& bytes, const FormatInfo& format, bool widen)
        : bytes_(bytes), format_(format), widen_(widen)
    {
    }

    // False when the file ends before the level does.
    bool read(int width, int height, int depth, std::vector<std::uint8_t>& level)
    {
        // When widening, the file holds 3 bytes per pixel even though the format itself has 4.
        const std::size_t pixelBytes = widen_ ? 3 : std::size_t(format_.bytesPerPixel);
        const std::size_t rowBytes = format_.compressed ? std::size_t(rowPitch(format_, width)) : pixelBytes * std::size_t(width);
        // Compressed data is stored in 4-pixel-tall block rows, so a height of 5 gives 2 rows.
        const std::size_t rows = format_.compressed ? std::size_t((height + 3) / 4) : std::size_t(height);
        const std::size_t size = rowBytes * rows * std::size_t(depth);
        // Compares the size with the bytes remaining rather than computing offset_ + size, which
        // cannot overflow.
        if (offset_ > bytes_.size() || size > bytes_.size() - offset_)
            return false;
        const std::uint8_t* start = bytes_.data() + offset_;
        if (widen_)
            level = widenRgb24(start, std::size_t(width) * std::size_t(height) * std::size_t(depth));
        else
            level.assign(start, start + size);
        offset_ += size;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    const FormatInfo& format_;
    bool widen_;
    // Starts just past the header and advances by each level's stored size, not its widened size.
    std::size_t offset_ = kHeaderEnd;
};

} // namespace

bool isDdsData(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 4 && bytes[0] == 'D' && bytes[1] == 'D' && bytes[2] == 'S' && bytes[3] == ' ';
}

std::optional<DdsImage> readDds(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    if (!isDdsData(bytes) || bytes.size() < kHeaderEnd || readU32(bytes, 4) != 124) {
        error = "not a DDS file or its header is cut short";
        return std::nullopt;
    }
    DdsImage image;
    // Height comes before width in the header.
    image.height = int(std::min<std::uint32_t>(readU32(bytes, 12), kLargestExtent + 1));
    image.width = int(std::min<std::uint32_t>(readU32(bytes, 16), kLargestExtent + 1));
    const std::uint32_t caps2 = readU32(bytes, 112);
    if (caps2 & kCaps2Volume) {
        image.kind = DdsImage::Kind::Volume;
        image.depth = int(std::min<std::uint32_t>(readU32(bytes, 24), kLargestExtent + 1));
    } else if (caps2 & kCaps2Cube) {
        // All six face bits must be set. Partial cube maps are refused rather than laid out with
        // gaps.
        if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces) {
            error = "cube maps with missing faces are not supported";
            return std::nullopt;
        }
        image.kind = DdsImage::Kind::Cube;
    }
    if (image.width < 1 || image.height < 1 || image.depth < 1 || image.width > kLargestExtent ||
        image.height > kLargestExtent || image.depth > kLargestExtent) {
        error = "the DDS header gives an impossible size";
        return std::nullopt;
    }
    const PixelFormat pf{readU32(bytes, 80), readU32(bytes, 84), readU32(bytes, 88), readU32(bytes, 92),
                         readU32(bytes, 96), readU32(bytes, 100), readU32(bytes, 104)};
    const std::optional<StoredFormat> stored = storedFormat(pf);
    if (!stored) {
        error = "the DDS pixel format is not supported";
        return std::nullopt;
    }
    image.format = stored->format;
    const int fullChain = fullMipCount(image.width, image.height, image.depth);
    // A stored count of 0 becomes 1, and a count beyond the full chain is cut to it. A value of
    // 0x80000000 or more turns negative as int and also becomes 1.
    image.levels = std::clamp(int(readU32(bytes, 28)), 1, fullChain);
    // Non-null for FourCC formats, because storedFormat returned them only after findFormat found
    // them.
    const FormatInfo& format = *findFormat(stored->format);
    LevelReader reader(bytes, format, stored->widenRgb24);
    const int faceCount = image.kind == DdsImage::Kind::Cube ? 6 : 1;
    image.faces.resize(std::size_t(faceCount));
    for (auto& face : image.faces) {
        face.resize(std::size_t(image.levels));
        for (int level = 0; level < image.levels; ++level) {
            // Each level halves every dimension but never drops below 1. For example, 5x3 gives
            // 2x1 at level 1 and 1x1 at level 2.
            const int w = std::max(1, image.width >> level), h = std::max(1, image.height >> level);
            const int d = std::max(1, image.depth >> level);
            // Cube faces are stored one after another, each with its full mip chain, so the single
            // reader moves through them in this loop order.
            if (!reader.read(w, h, d, face[std::size_t(level)])) {
                error = "the DDS file is truncated";
                return std::nullopt;
            }
        }
    }
    return image;
}

} // namespace gfx
