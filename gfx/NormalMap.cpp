/*
 * Builds normal maps from height maps: height reads one channel of a pixel as 0..1, the array
 * overload takes wrapped central differences per pixel, and encode packs each normalized normal
 * into an opaque ARGB pixel. The Texture overload checks format and size, reads the source as
 * ARGB, then writes level 0 and rebuilds the mips.
 */
#include "gfx/NormalMap.h"

#include "gfx/D3DConstants.h"

#include <cmath>

namespace gfx {
namespace {

// Any channel number not matched below reads alpha, the top byte of the pixel.
float height(std::uint32_t argb, unsigned channel)
{
    const float red = float((argb >> 16) & 0xff) / 255.0f;
    const float green = float((argb >> 8) & 0xff) / 255.0f;
    const float blue = float(argb & 0xff) / 255.0f;
    switch (channel) {
    case D3DX_CHANNEL_RED: return red;
    case D3DX_CHANNEL_GREEN: return green;
    case D3DX_CHANNEL_BLUE: return blue;
    case D3DX_CHANNEL_LUMINANCE: return 0.2125f * red + 0.7154f * green + 0.0721f * blue;
    default: return float(argb >> 24) / 255.0f;
    }
}

// Normalizes the vector, then maps each component from -1..1 to 0..255: the flat normal (0, 0, 1)
// gives 127.5, rounded to 128, for red and green and 255 for blue, so 0xff8080ff.
std::uint32_t encode(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    const auto component = [length](float v) {
        return std::uint32_t(std::lround((v / length * 0.5f + 0.5f) * 255.0f));
    };
    return 0xff000000u | component(x) << 16 | component(y) << 8 | component(z);
}

} // namespace

std::vector<std::uint32_t> computeNormalMap(const std::vector<std::uint32_t>& argb, int width, int rows,
                                            unsigned channel, float amplitude)
{
    if (width <= 0 || rows <= 0 || argb.size() != std::size_t(width) * std::size_t(rows))
        return {};
    std::vector<std::uint32_t> normals(argb.size());
    // Adding the size before the modulo wraps -1 to the last index and the size itself to 0, so
    // edge pixels take neighbours from the opposite side.
    const auto at = [&](int x, int y) {
        x = (x + width) % width;
        y = (y + rows) % rows;
        return height(argb[std::size_t(y) * std::size_t(width) + std::size_t(x)], channel);
    };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // Heights 0.2 and 0.6 on either side with amplitude 2 give (0.6 - 0.2) x 0.5 x 2 =
            // 0.4, so the normal leans toward -x, away from the rise.
            const float slopeX = (at(x + 1, y) - at(x - 1, y)) * 0.5f * amplitude;
            const float slopeY = (at(x, y + 1) - at(x, y - 1)) * 0.5f * amplitude;
            normals[std::size_t(y) * std::size_t(width) + std::size_t(x)] = encode(-slopeX, -slopeY, 1.0f);
        }
    }
    return normals;
}

bool computeNormalMap(Texture& destination, const Texture& source, unsigned channel, float amplitude,
                      std::string& error)
{
    if (destination.format() != D3DFMT_A8R8G8B8 && destination.format() != D3DFMT_X8R8G8B8) {
        error = "A normal map is stored as A8R8G8B8 or X8R8G8B8";
        return false;
    }
    if (destination.width() != source.width() || destination.height() != source.height()) {
        error = "A normal map has the size of its height map";
        return false;
    }
    std::vector<std::uint32_t> heights;
    if (!source.readArgb(heights)) {
        error = "The height map cannot be read";
        return false;
    }
    const std::vector<std::uint32_t> normals =
        computeNormalMap(heights, source.width(), source.height(), channel, amplitude);
    destination.writeLevel(0, normals.data(), normals.size() * sizeof(std::uint32_t));
    destination.generateMipSubLevels();
    return true;
}

} // namespace gfx
