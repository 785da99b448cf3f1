#include "Image.h"

#include "Shaping.h"

#include <stb/stb_image_write.h>

namespace content {

std::uint8_t toByte(double unit)
{
    return static_cast<std::uint8_t>(clamp01(unit) * 255.0 + 0.5);
}

Image::Image(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels))
{
}

std::uint8_t* Image::texel(int x, int y)
{
    const auto index = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(channels_);
    return &bytes_.at(index);
}

void Image::setGrey(int x, int y, double value)
{
    *texel(x, y) = toByte(value);
}

void Image::setColour(int x, int y, const Colour& colour)
{
    std::uint8_t* const rgb = texel(x, y);
    rgb[0] = toByte(colour.r);
    rgb[1] = toByte(colour.g);
    rgb[2] = toByte(colour.b);
}

void Image::setColour(int x, int y, const Colour& colour, double alpha)
{
    setColour(x, y, colour);
    texel(x, y)[3] = toByte(alpha);
}

bool writePng(const Image& image, const std::filesystem::path& path)
{
    stbi_write_png_compression_level = 9;
    const int rowBytes = image.width() * image.channels();
    return stbi_write_png(path.c_str(), image.width(), image.height(), image.channels(), image.bytes().data(),
                          rowBytes) != 0;
}

} // namespace content
