/*
 * Keeps an 8-bit image as one interleaved byte vector and writes it out through stb_image_write.
 * Every setter goes through setChannel, which checks the texel and channel and converts a 0..1
 * value with toByte.
 */
#include "Image.h"

#include "Shaping.h"

#include <stb/stb_image_write.h>

#include <stdexcept>

namespace content {

std::uint8_t toByte(double unit)
{
    // Truncating after adding 0.5 rounds half up: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
    // 255.5, which truncates to 255.
    return static_cast<std::uint8_t>(clamp01(unit) * 255.0 + 0.5);
}

// The vector starts zero-filled, so an RGBA texel never set stays transparent black.
Image::Image(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels))
{
}

void Image::setChannel(int x, int y, int channel, double value)
{
    // A channel past the image's count throws too, so setting a colour on a grey image or alpha on
    // an RGB image fails.
    if (x < 0 || x >= width_ || y < 0 || y >= height_ || channel >= channels_)
        throw std::out_of_range("texel outside the image");
    const auto texel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    // Texels are interleaved: channel c of (x, y) sits at (y × width + x) × channels + c.
    bytes_[texel * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)] = toByte(value);
}

void Image::setGrey(int x, int y, double value)
{
    setChannel(x, y, 0, value);
}

void Image::setColour(int x, int y, const Colour& colour)
{
    setChannel(x, y, 0, colour.r);
    setChannel(x, y, 1, colour.g);
    setChannel(x, y, 2, colour.b);
}

void Image::setColour(int x, int y, const Colour& colour, double alpha)
{
    setColour(x, y, colour);
    setChannel(x, y, 3, alpha);
}

bool writePng(const Image& image, const std::filesystem::path& path)
{
    stbi_write_png_compression_level = 9;
    // Rows are packed with no padding, so the stride is just width times channels.
    const int rowBytes = image.width() * image.channels();
    return stbi_write_png(path.c_str(), image.width(), image.height(), image.channels(), image.bytes().data(),
                          rowBytes) != 0;
}

bool writeBmp(const Image& image, const std::filesystem::path& path)
{
    return stbi_write_bmp(path.c_str(), image.width(), image.height(), image.channels(), image.bytes().data()) != 0;
}

} // namespace content
