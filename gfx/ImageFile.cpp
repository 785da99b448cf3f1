/*
 * Writes a 0xAARRGGBB pixel array as BMP, PNG, TGA or JPEG through stb_image_write, and refuses
 * DDS. The pixels are first repacked into 3-byte RGB, which drops alpha. The size check against
 * the pixel count runs before any conversion.
 */
#include "gfx/ImageFile.h"

#include <stb/stb_image_write.h>

namespace gfx {
namespace {

// Screenshots are opaque pictures: the back buffer's alpha holds whatever blending left there.
std::vector<unsigned char> toRgb(const std::vector<std::uint32_t>& argb)
{
    std::vector<unsigned char> rgb;
    rgb.reserve(argb.size() * 3);
    for (const std::uint32_t pixel : argb) {
        // The shifts take red, green and blue in that order, and each cast keeps the low byte;
        // 0x80112233 gives 0x11, 0x22 and 0x33.
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    return rgb;
}

} // namespace

bool writeImageFile(const std::string& path, ImageFileFormat format, int width, int height,
                    const std::vector<std::uint32_t>& argb, std::string& error)
{
    // The size_t product avoids int overflow for large sides. Any mismatch with width x height is
    // refused before stb sees the buffer.
    if (width <= 0 || height <= 0 || argb.size() != std::size_t(width) * std::size_t(height)) {
        error = "No image to write to " + path;
        return false;
    }
    const std::vector<unsigned char> rgb = toRgb(argb);
    int written = 0;
    switch (format) {
    case ImageFileFormat::Bmp: written = stbi_write_bmp(path.c_str(), width, height, 3, rgb.data()); break;
    // Rows are packed tightly, so the stride is width x 3. The 95 passed for JPEG is stb's quality
    // setting.
    case ImageFileFormat::Png: written = stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3); break;
    case ImageFileFormat::Tga: written = stbi_write_tga(path.c_str(), width, height, 3, rgb.data()); break;
    case ImageFileFormat::Jpg: written = stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), 95); break;
    case ImageFileFormat::Dds:
        error = "Saving DDS images is not supported: " + path;
        return false;
    }
    // stb returns 0 on failure, including when the file cannot be created.
    if (!written) {
        error = "Could not write image file " + path;
        return false;
    }
    return true;
}

} // namespace gfx
