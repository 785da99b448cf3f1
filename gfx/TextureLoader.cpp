/*
 * Loads image files into textures, choosing the path by the file's content. loadTexture sends DDS
 * data through readDds and textureFromDds, and anything else through decodeImage and
 * textureFromImage; the cube and volume loaders accept only DDS, read through readDdsFile. Each
 * path reads the whole file into memory, creates the texture with the image's size, level count
 * and format, then writes the level data into it in order. The first failure stops the load,
 * leaves a message naming the path in `error`, and gives the caller null.
 */
#include "gfx/TextureLoader.h"

#include "gfx/D3DConstants.h"
#include "gfx/DdsReader.h"
#include "gfx/GlContext.h"
#include "gfx/ImageDecoder.h"

#include <optional>

namespace gfx {
namespace {

// Reads and parses a whole DDS file. When the read fails, readImageFile's own message stays in
// `error`; a parse failure instead reports the reader's reason after the path.
std::optional<DdsImage> readDdsFile(const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readImageFile(path, bytes, error))
        return std::nullopt;
    std::string reason;
    std::optional<DdsImage> image = readDds(bytes, reason);
    if (!image)
        error = "Could not read " + path + ": " + reason;
    return image;
}

std::unique_ptr<Texture> textureFromDds(const DdsImage& image, const std::string& path, std::string& error)
{
    // Cube and volume DDS files are turned away here rather than flattened into one face or slice.
    if (image.kind != DdsImage::Kind::Texture2D) {
        error = "Not a 2D texture: " + path;
        return nullptr;
    }
    std::unique_ptr<Texture> texture = Texture::create(image.width, image.height, image.levels, 0, image.format, error);
    if (!texture)
        return nullptr;
    // 2D images keep their levels under face 0. The level count given to create is the same, so
    // each loaded level has a level to go into.
    for (int level = 0; level < image.levels; ++level) {
        const auto& data = image.faces[0][std::size_t(level)];
        texture->writeLevel(level, data.data(), data.size());
    }
    return texture;
}

std::unique_ptr<Texture> textureFromImage(const std::vector<std::uint8_t>& bytes, const std::string& path,
                                          std::string& error)
{
    std::string reason;
    std::optional<DecodedImage> image = decodeImage(bytes, reason);
    if (!image) {
        error = "Could not read " + path + ": " + reason;
        return nullptr;
    }
    // Texture::create would also refuse an oversized image, but checking here gives a message that
    // names the file and its size, e.g. "The image a.png (8192 x 4096) exceeds the device limit of
    // 4096".
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (image->width > limit || image->height > limit) {
        error = "The image " + path + " (" + std::to_string(image->width) + " x " + std::to_string(image->height) +
                ") exceeds the device limit of " + std::to_string(limit);
        return nullptr;
    }
    // To the A8R8G8B8 layout (B, G, R, A bytes).
    std::vector<std::uint8_t>& pixels = image->rgba;
    // Swaps bytes 0 and 2 of each 4-byte pixel, so R, G, B, A becomes B, G, R, A; e.g. 0x10 0x20
    // 0x30 0xFF becomes 0x30 0x20 0x10 0xFF.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    // Levels 0 asks for the full chain, so only level 0 is written from the image and
    // generateMipSubLevels fills the rest. Images without alpha get X8R8G8B8 instead of A8R8G8B8.
    std::unique_ptr<Texture> texture =
        Texture::create(image->width, image->height, 0, 0, image->alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, error);
    if (texture) {
        texture->writeLevel(0, pixels.data(), pixels.size());
        texture->generateMipSubLevels();
    }
    return texture;
}

} // namespace

std::unique_ptr<Texture> loadTexture(const std::string& path, std::string& error)
{
    // Checked before any file is read, since texture creation and the GL_MAX_TEXTURE_SIZE query
    // need a device.
    if (!liveContext()) {
        error = "No graphics device to load " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readImageFile(path, bytes, error))
        return nullptr;
    // The format is told by content, not by extension, so a DDS file named .png still loads as
    // DDS.
    if (!isDdsData(bytes))
        return textureFromImage(bytes, path, error);
    std::string reason;
    // The bytes are already in memory, so parsing goes straight to readDds; readDdsFile would read
    // the file a second time.
    const std::optional<DdsImage> image = readDds(bytes, reason);
    if (!image) {
        error = "Could not read " + path + ": " + reason;
        return nullptr;
    }
    return textureFromDds(*image, path, error);
}

std::unique_ptr<CubeTexture> loadCubeTexture(const std::string& path, std::string& error)
{
    const std::optional<DdsImage> image = readDdsFile(path, error);
    if (!image)
        return nullptr;
    if (image->kind != DdsImage::Kind::Cube) {
        error = "Not a cube map: " + path;
        return nullptr;
    }
    std::unique_ptr<CubeTexture> texture = CubeTexture::create(image->width, image->levels, 0, image->format, error);
    if (!texture)
        return nullptr;
    // Writes face-major: all levels of face 0, then all levels of face 1, and so on. face runs
    // from 0 to 5 as D3DCUBEMAP_FACE_* values.
    for (unsigned face = 0; face < 6; ++face)
        for (int level = 0; level < image->levels; ++level) {
            const auto& data = image->faces[face][std::size_t(level)];
            texture->writeFace(face, level, data.data(), data.size());
        }
    return texture;
}

std::unique_ptr<VolumeTexture> loadVolumeTexture(const std::string& path, std::string& error)
{
    const std::optional<DdsImage> image = readDdsFile(path, error);
    if (!image)
        return nullptr;
    if (image->kind != DdsImage::Kind::Volume) {
        error = "Not a volume texture: " + path;
        return nullptr;
    }
    std::unique_ptr<VolumeTexture> texture =
        VolumeTexture::create(image->width, image->height, image->depth, image->levels, 0, image->format, error);
    if (!texture)
        return nullptr;
    // A volume level holds all its depth slices in one buffer, so each level is a single write
    // from face 0.
    for (int level = 0; level < image->levels; ++level) {
        const auto& data = image->faces[0][std::size_t(level)];
        texture->writeLevel(level, data.data(), data.size());
    }
    return texture;
}

} // namespace gfx
