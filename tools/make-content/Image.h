#pragma once

#include "Colour.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace content {

// Converts 0..1 to a byte: clamped, then rounded half up, so the same double always gives the same byte.
std::uint8_t toByte(double unit);

// An 8-bit image of 1 (grey), 3 (RGB) or 4 (RGBA) channels, rows top to bottom.
class Image {
public:
    Image(int width, int height, int channels);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void setGrey(int x, int y, double value);
    void setColour(int x, int y, const Colour& colour);
    void setColour(int x, int y, const Colour& colour, double alpha);

private:
    void setChannel(int x, int y, int channel, double value);

    int width_;
    int height_;
    int channels_;
    std::vector<std::uint8_t> bytes_;
};

// Writes the image as a PNG at the highest compression; false when the file cannot be written.
bool writePng(const Image& image, const std::filesystem::path& path);
// Writes the image as an uncompressed BMP; false when the file cannot be written.
bool writeBmp(const Image& image, const std::filesystem::path& path);

} // namespace content
