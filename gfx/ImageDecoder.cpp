/*
 * Identifies an image by its leading bytes, or for TGA by a plausible header, and hands the bytes
 * to the matching decoder. It also reads whole files, checks picture sizes against the shared
 * limits and turns decoded RGBA into grey levels. imageKindOf is the only gate: decodeImage passes
 * bytes only to the decoder of the kind it names.
 */
#include "gfx/ImageDecoder.h"

#include "gfx/ImageDecoders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gfx {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature)
{
    return bytes.size() >= signature.size() && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

// TGA has no signature: its header has to describe an image that can exist.
bool looksLikeTga(std::span<const std::uint8_t> bytes)
{
    // A TGA header is 18 bytes, and every field read below lies within it, little-endian.
    if (bytes.size() < 18)
        return false;
    const unsigned colourMapType = bytes[1];
    const unsigned imageType = bytes[2];
    const unsigned width = bytes[12] | bytes[13] << 8;
    const unsigned height = bytes[14] | bytes[15] << 8;
    const unsigned bits = bytes[16];
    // Colour-mapped types 1 and 9 must come with colourMapType 1, and every other known type must
    // have 0.
    const bool mapped = imageType == 1 || imageType == 9;
    const bool known = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    if (colourMapType > 1 || !known || mapped != (colourMapType == 1) || width == 0 || height == 0)
        return false;
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

ImageKind imageKindOf(std::span<const std::uint8_t> bytes)
{
    // Signatures are tested before the TGA guess, so a file that starts with a signature is taken
    // by that signature even if its header would also pass as TGA.
    if (startsWith(bytes, "DDS "))
        return ImageKind::Dds;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return ImageKind::Png;
    if (startsWith(bytes, "\xff\xd8\xff"))
        return ImageKind::Jpeg;
    if (startsWith(bytes, "BM"))
        return ImageKind::Bmp;
    if (looksLikeTga(bytes))
        return ImageKind::Tga;
    return ImageKind::Unknown;
}

bool withinImageLimits(std::int64_t width, std::int64_t height, std::string& error)
{
    // The sides are multiplied as 64-bit values. 16384 x 4096 = 2^26 passes, but 16384 x 4097
    // fails even though each side is in range.
    if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
        width * height <= kMaxImagePixels)
        return true;
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " is beyond the limits";
    return false;
}

std::optional<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes, std::string& error)
{
    switch (imageKindOf(bytes)) {
    case ImageKind::Png: return decodePng(bytes, error);
    case ImageKind::Jpeg: return decodeJpeg(bytes, error);
    case ImageKind::Bmp:
    case ImageKind::Tga: return decodeBmpOrTga(bytes, error);
    // DDS is recognised here only to refuse it with a clearer message.
    case ImageKind::Dds: error = "a DDS file where a picture was expected"; return std::nullopt;
    case ImageKind::Unknown: break;
    }
    error = "not a BMP, PNG, JPEG or TGA image";
    return std::nullopt;
}

bool readImageFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    // A folder (what an empty texture name builds) opens as a stream and throws on reading.
    std::error_code notRegular;
    std::ifstream file;
    // The error_code overload does not throw. If the path is not a regular file, the stream stays
    // closed and the check below reports it.
    if (std::filesystem::is_regular_file(path, notRegular))
        file.open(path, std::ios::binary);
    if (!file.is_open()) {
        error = "Could not open " + path;
        return false;
    }
    // Reads the whole stream. An empty file is refused separately, since no decoder could use it.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        error = "The image file is empty: " + path;
        return false;
    }
    return true;
}

std::vector<std::uint8_t> luminanceOf(const DecodedImage& image)
{
    std::vector<std::uint8_t> grey(image.rgba.size() / 4);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const std::uint8_t* pixel = &image.rgba[i * 4];
        // The weights 77, 150 and 29 sum to 256, so the shift by 8 divides by 256 and white stays
        // at 255: 255 x 256 >> 8 = 255. Alpha is ignored.
        grey[i] = std::uint8_t((pixel[0] * 77 + pixel[1] * 150 + pixel[2] * 29) >> 8);
    }
    return grey;
}

} // namespace gfx
