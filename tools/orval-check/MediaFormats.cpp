/*
 * Asks the engine's own readers whether a texture, height map or sound file can be read, and turns
 * a refusal into its reason text. An empty answer means the file reads.
 */
#include "tools/orval-check/MediaFormats.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "audio/WaveFile.h"
#include "gfx/DdsReader.h"
#include "gfx/ImageDecoder.h"
#include "world/TerrainGeometry.h"

std::string imageProblem(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gfx::readImageFile(path, bytes, error)) return error;
    // DDS is recognised from the bytes rather than the name, and goes through the DDS reader;
    // anything else goes through the general decoders.
    const bool readable = gfx::isDdsData(bytes) ? gfx::readDds(bytes, error).has_value()
                                                : gfx::decodeImage(bytes, error).has_value();
    return readable ? std::string() : error;
}

std::string heightMapProblem(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!gfx::readImageFile(path, bytes, error)) return error;
    // A height map is always decoded, so a DDS height map is refused by the decoder.
    const std::optional<gfx::DecodedImage> image = gfx::decodeImage(bytes, error);
    if (!image) return error;
    // Both sides must reach the terrain's sample size; an image wide enough but too short is
    // refused.
    if (image->width >= terrain::kMapSize && image->height >= terrain::kMapSize) return {};
    return std::to_string(image->width) + " x " + std::to_string(image->height) + " is smaller than " +
           std::to_string(terrain::kMapSize) + " x " + std::to_string(terrain::kMapSize);
}

std::string waveProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, and checkWave then gives the refusal.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    return checkWave(bytes, error) ? std::string() : error;
}
