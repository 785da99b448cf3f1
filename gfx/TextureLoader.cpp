#include "gfx/TextureLoader.h"

#include "gfx/D3DConstants.h"
#include "gfx/DdsReader.h"
#include "gfx/GlContext.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace gfx {
namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Could not open " + path;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        error = "The image file is empty: " + path;
        return false;
    }
    return true;
}

std::optional<DdsImage> readDdsFile(const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes, error))
        return std::nullopt;
    std::string reason;
    std::optional<DdsImage> image = readDds(bytes, reason);
    if (!image)
        error = "Could not read " + path + ": " + reason;
    return image;
}

std::unique_ptr<Texture> textureFromDds(const DdsImage& image, const std::string& path, std::string& error)
{
    if (image.kind != DdsImage::Kind::Texture2D) {
        error = "Not a 2D texture: " + path;
        return nullptr;
    }
    std::unique_ptr<Texture> texture = Texture::create(image.width, image.height, image.levels, 0, image.format, error);
    if (!texture)
        return nullptr;
    for (int level = 0; level < image.levels; ++level) {
        const auto& data = image.faces[0][std::size_t(level)];
        texture->writeLevel(level, data.data(), data.size());
    }
    return texture;
}

std::unique_ptr<Texture> textureFromImage(const std::vector<std::uint8_t>& bytes, const std::string& path,
                                          std::string& error)
{
    int width = 0, height = 0, channels = 0;
    const int length = int(std::min<std::size_t>(bytes.size(), 0x7fffffff));
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = "Could not read " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (width > limit || height > limit) {
        error = "The image " + path + " (" + std::to_string(width) + " x " + std::to_string(height) +
                ") exceeds the device limit of " + std::to_string(limit);
        return nullptr;
    }
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!rgba) {
        error = "Could not read " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    // To the A8R8G8B8 layout (B, G, R, A bytes).
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < pixels; ++i)
        std::swap(rgba[i * 4], rgba[i * 4 + 2]);
    const bool hasAlpha = channels == 2 || channels == 4;
    std::unique_ptr<Texture> texture =
        Texture::create(width, height, 0, 0, hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, error);
    if (texture) {
        texture->writeLevel(0, rgba, pixels * 4);
        texture->generateMipSubLevels();
    }
    stbi_image_free(rgba);
    return texture;
}

} // namespace

std::unique_ptr<Texture> loadTexture(const std::string& path, std::string& error)
{
    if (!liveContext()) {
        error = "No graphics device to load " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes, error))
        return nullptr;
    if (!isDdsData(bytes))
        return textureFromImage(bytes, path, error);
    std::string reason;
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
    for (int level = 0; level < image->levels; ++level) {
        const auto& data = image->faces[0][std::size_t(level)];
        texture->writeLevel(level, data.data(), data.size());
    }
    return texture;
}

} // namespace gfx
