// BMP and TGA through stb_image, compiled with those two formats only and a bound on the picture, so
// no other of its decoders exists in the engine.
#include "gfx/ImageDecoders.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace gfx {
namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i)
        value |= std::uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

// The fewest bytes the header's picture can be stored in. stb reads zeros past the end of these
// formats, so without this a truncated file would decode as a picture.
std::uint64_t tgaBytesNeeded(std::span<const std::uint8_t> bytes)
{
    const std::uint64_t pixels = std::uint64_t(little(bytes, 12, 2)) * little(bytes, 14, 2);
    const std::uint64_t pixelBytes = (bytes[16] + 7) / 8;
    const std::uint64_t colourMap = bytes[1] == 1 ? little(bytes, 5, 2) * std::uint64_t((bytes[7] + 7) / 8) : 0;
    const std::uint64_t header = 18 + bytes[0] + colourMap;
    const bool runLength = bytes[2] >= 9;
    // A run packet is a count byte and one pixel, and stands for at most 128 pixels.
    return header + (runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes);
}

std::uint64_t bmpBytesNeeded(std::span<const std::uint8_t> bytes)
{
    const bool core = little(bytes, 14, 4) == 12;
    const std::uint64_t width = core ? little(bytes, 18, 2) : std::uint64_t(std::abs(std::int64_t(std::int32_t(little(bytes, 18, 4)))));
    const std::uint64_t height = core ? little(bytes, 20, 2) : std::uint64_t(std::abs(std::int64_t(std::int32_t(little(bytes, 22, 4)))));
    const std::uint64_t bits = little(bytes, core ? 24 : 28, 2);
    const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    return little(bytes, 10, 4) + rowBytes * height;
}

bool holdsItsPicture(std::span<const std::uint8_t> bytes)
{
    const ImageKind kind = imageKindOf(bytes);
    if (kind == ImageKind::Tga)
        return bytes.size() >= tgaBytesNeeded(bytes);
    return kind == ImageKind::Bmp && bytes.size() >= 30 && bytes.size() >= bmpBytesNeeded(bytes);
}

} // namespace

std::optional<DecodedImage> decodeBmpOrTga(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.size() > 0x7fffffff) {
        error = "the image file is too large";
        return std::nullopt;
    }
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    if (!withinImageLimits(width, height, error))
        return std::nullopt;
    if (!holdsItsPicture(bytes)) {
        error = "the file ends before its picture does";
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.alpha = channels == 2 || channels == 4;
    image.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return image;
}

} // namespace gfx
