#pragma once
// Pictures from image files in the formats the engine documents: BMP, PNG, JPEG and TGA (DDS has a
// reader of its own). The format is told by the file's content, never by its name, and anything else
// is refused: no other decoder ever sees the bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gfx {

enum class ImageKind { Unknown, Dds, Bmp, Png, Jpeg, Tga };

// The largest picture decoded: sides and pixel count. Beyond any texture a device takes, and a bound on
// what one file can make the engine allocate.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 26;

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool alpha = false;               // the file stores transparency
    std::vector<std::uint8_t> rgba;   // 4 bytes a pixel, row 0 at the top
};

ImageKind imageKindOf(std::span<const std::uint8_t> bytes);

// BMP, PNG, JPEG or TGA to RGBA; nothing, with the reason in `error`, for any other content, a corrupt
// or truncated file, or a picture past the limits above.
std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error);

// The whole file; false with the reason in `error` when it cannot be read or is empty.
bool readImageFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Grey levels of a decoded picture, one byte a pixel, weighted as the eye sees the colours.
std::vector<std::uint8_t> luminanceOf(const DecodedImage& image);

} // namespace gfx
