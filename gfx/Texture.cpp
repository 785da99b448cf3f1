/*
 * Creates 2D, cube and volume textures from Direct3D format numbers and keeps their GL storage in
 * step with writes, reads and locks. Each create validates the format and size and picks a mip
 * count, and the constructor allocates every level up front. BaseTexture's constructor names,
 * binds and registers the texture by serial. All updates go through bindForUpdate on a spare unit,
 * and writes of level 0 regenerate the lower levels when the usage asks for it. 2D and cube
 * textures also hold one Surface per image for rendering and copies.
 */
#include "gfx/Texture.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlContext.h"
#include "gfx/Serial.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace gfx {
namespace {

// Updates bind textures on a unit that draws never use, so the device's bindings stay as they are.
constexpr GLenum kUpdateUnit = GL_TEXTURE0 + 31;

GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Every texture in existence by serial. Textures live on the rendering thread only.
std::unordered_map<std::uint64_t, const BaseTexture*>& liveTextures()
{
    // Lookup by serial tells whether a texture still exists, even after GL reuses its name.
    static std::unordered_map<std::uint64_t, const BaseTexture*> textures;
    return textures;
}

int levelExtent(int size, int level)
{
    // Halves once per level but never goes below 1: a side of 100 is 12 at level 3 and 1 at level
    // 7.
    return std::max(1, size >> level);
}

const FormatInfo* checkFormat(unsigned format, unsigned usage, std::string& error)
{
    if (!liveContext()) {
        error = "No graphics device for a texture";
        return nullptr;
    }
    const FormatInfo* info = findFormat(format);
    if (!info) {
        error = "Texture format " + std::to_string(format) + " is not supported";
        return nullptr;
    }
    // Render-target textures need a renderable colour format, so depth formats are refused here.
    if ((usage & D3DUSAGE_RENDERTARGET) && (!info->renderable || info->depth)) {
        error = "Texture format " + std::to_string(format) + " cannot be a render target";
        return nullptr;
    }
    // Compressed formats require the S3TC extension from the driver.
    if (info->compressed && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) {
        error = "Compressed textures are not supported by this driver";
        return nullptr;
    }
    return info;
}

bool checkSize(const char* kind, int width, int height, int depth, GLint limit, std::string& error)
{
    if (width <= 0 || height <= 0 || depth <= 0) {
        error = std::string(kind) + " size must be positive";
        return false;
    }
    if (width > limit || height > limit || depth > limit) {
        error = std::string(kind) + " size " + std::to_string(width) + " x " + std::to_string(height) +
                " exceeds the device limit of " + std::to_string(limit);
        return false;
    }
    return true;
}

// Zero, negative or too many levels mean the full chain. A 256 x 64 texture given 0 or 12 gets 9
// levels; given 3, it keeps 3.
int chosenLevels(int levels, int width, int height, int depth = 1)
{
    const int full = fullMipCount(width, height, depth);
    return (levels <= 0 || levels > full) ? full : levels;
}

void allocateImage(GLenum imageTarget, const FormatInfo& format, int level, int width, int height)
{
    // Null data only reserves storage for the level.
    if (format.compressed)
        glCompressedTexImage2D(imageTarget, level, format.internalFormat, width, height, 0,
                               levelSize(format, width, height), nullptr);
    else
        glTexImage2D(imageTarget, level, GLint(format.internalFormat), width, height, 0, format.uploadFormat,
                     format.uploadType, nullptr);
}

void uploadImage(GLenum imageTarget, const FormatInfo& format, int level, int width, int height, const void* data)
{
    // Rows are read tightly packed, matching levelSize. With the default alignment of 4, a
    // 3-byte-per-pixel row of odd width would be misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format.compressed)
        glCompressedTexSubImage2D(imageTarget, level, 0, 0, width, height, format.internalFormat,
                                  levelSize(format, width, height), data);
    else
        glTexSubImage2D(imageTarget, level, 0, 0, width, height, format.uploadFormat, format.uploadType, data);
}

} // namespace

// Counts the halvings of the largest side down to 1, plus one: 256 x 64 x 1 gives 9, and a 1 x 1
// or non-positive size gives 1.
int fullMipCount(int width, int height, int depth)
{
    int largest = std::max({width, height, depth, 1});
    int levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

BaseTexture::BaseTexture(GLenum target, const FormatInfo& format, int levels, unsigned usage)
    : context_(liveContext()), target_(target), serial_(nextSerial()), format_(&format), levels_(levels), usage_(usage)
{
    glGenTextures(1, &name_);
    bindForUpdate();
    // Base and max level limit sampling to the allocated levels, so a chain shorter than the full
    // one still samples as complete.
    glTexParameteri(target_, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(target_, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteriv(target_, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle);
    liveTextures().emplace(serial_, this);
}

BaseTexture::~BaseTexture()
{
    // The texture is unregistered before the GL delete, and the delete is skipped when the context
    // that made the name is gone.
    liveTextures().erase(serial_);
    if (contextAlive(context_))
        glDeleteTextures(1, &name_);
}

const BaseTexture* BaseTexture::findLive(std::uint64_t serial)
{
    const auto found = liveTextures().find(serial);
    return found == liveTextures().end() ? nullptr : found->second;
}

bool BaseTexture::bindForUpdate() const
{
    // Returns false when the creating context no longer exists, which turns every update and read
    // into a no-op.
    if (!contextAlive(context_))
        return false;
    glActiveTexture(kUpdateUnit);
    glBindTexture(target_, name_);
    return true;
}

void BaseTexture::generateMipSubLevels() const
{
    // There is nothing to generate for a single level, and compressed textures keep their lower
    // levels as written.
    if (levels_ < 2 || format_->compressed || !bindForUpdate())
        return;
    glGenerateMipmap(target_);
}

void BaseTexture::afterLevelWrite(int level) const
{
    // Only a write of level 0 with D3DUSAGE_AUTOGENMIPMAP rebuilds the lower levels.
    if (level == 0 && (usage_ & D3DUSAGE_AUTOGENMIPMAP))
        generateMipSubLevels();
}

// --- Texture ---

Texture::Texture(const FormatInfo& format, int width, int height, int levels, unsigned usage)
    : BaseTexture(GL_TEXTURE_2D, format, levels, usage), width_(width), height_(height)
{
    // surfaces_ holds one view per level, indexed by level.
    for (int level = 0; level < levels; ++level) {
        allocateImage(GL_TEXTURE_2D, format, level, this->width(level), this->height(level));
        surfaces_.push_back(
            std::make_unique<Surface>(name(), GL_TEXTURE_2D, level, this->width(level), this->height(level), format));
    }
}

// The size is checked against GL_MAX_TEXTURE_SIZE before any GL object is made.
std::unique_ptr<Texture> Texture::create(int width, int height, int levels, unsigned usage, unsigned format,
                                         std::string& error)
{
    const FormatInfo* info = checkFormat(format, usage, error);
    if (!info || !checkSize("Texture", width, height, 1, glInteger(GL_MAX_TEXTURE_SIZE), error))
        return nullptr;
    return std::unique_ptr<Texture>(new Texture(*info, width, height, chosenLevels(levels, width, height), usage));
}

int Texture::width(int level) const
{
    return levelExtent(width_, level);
}

int Texture::height(int level) const
{
    return levelExtent(height_, level);
}

Surface* Texture::surfaceLevel(int level) const
{
    return (level >= 0 && level < levelCount()) ? surfaces_[std::size_t(level)].get() : nullptr;
}

bool Texture::writeLevel(int level, const void* data, std::size_t size)
{
    // The data must cover the whole level; extra bytes are ignored.
    if (level < 0 || level >= levelCount() || size < std::size_t(levelSize(formatInfo(), width(level), height(level))))
        return false;
    if (!bindForUpdate())
        return false;
    uploadImage(GL_TEXTURE_2D, formatInfo(), level, width(level), height(level), data);
    afterLevelWrite(level);
    return true;
}

bool Texture::readLevel(int level, std::vector<std::uint8_t>& data) const
{
    if (level < 0 || level >= levelCount())
        return false;
    if (!bindForUpdate())
        return false;
    data.resize(std::size_t(levelSize(formatInfo(), width(level), height(level))));
    // Pack alignment 1 makes GL write rows exactly as levelSize counts them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (formatInfo().compressed)
        glGetCompressedTexImage(GL_TEXTURE_2D, level, data.data());
    else
        glGetTexImage(GL_TEXTURE_2D, level, formatInfo().uploadFormat, formatInfo().uploadType, data.data());
    return true;
}

bool Texture::readArgb(std::vector<std::uint32_t>& argb) const
{
    if (formatInfo().depth || !bindForUpdate())
        return false;
    argb.resize(std::size_t(width_) * std::size_t(height_));
    // Reads level 0 only. BGRA with the reversed 8-8-8-8 type puts alpha in the top byte of each
    // 32-bit word, so pixels read as 0xAARRGGBB whatever the byte order. Four-byte pixels make
    // alignment 4 exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    return true;
}

LockedRect Texture::lockRect(int level, unsigned flags)
{
    // Only one level may be locked at a time; a second lock or a bad level gets an empty
    // LockedRect.
    if (lockedLevel_ >= 0 || level < 0 || level >= levelCount())
        return {};
    // Discard skips the GPU read and hands out a zeroed buffer of the level's size.
    if (flags & D3DLOCK_DISCARD)
        lockBuffer_.assign(std::size_t(levelSize(formatInfo(), width(level), height(level))), 0);
    else
        readLevel(level, lockBuffer_);
    lockedLevel_ = level;
    lockReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
    return {rowPitch(formatInfo(), width(level)), lockBuffer_.data()};
}

void Texture::unlockRect(int level)
{
    // An unlock for a level that is not locked is ignored.
    if (level != lockedLevel_)
        return;
    lockedLevel_ = -1;
    // Read-only locks drop any edits. Otherwise writeLevel uploads the buffer and, for level 0,
    // may rebuild the mips.
    if (!lockReadOnly_)
        writeLevel(level, lockBuffer_.data(), lockBuffer_.size());
    lockBuffer_.clear();
}

// --- CubeTexture ---

CubeTexture::CubeTexture(const FormatInfo& format, int size, int levels, unsigned usage)
    : BaseTexture(GL_TEXTURE_CUBE_MAP, format, levels, usage), size_(size)
{
    // Images are stored face by face: with 3 levels, face 2 level 1 sits at index 2 * 3 + 1 = 7,
    // which faceSurface relies on. Face targets are consecutive GL enums starting from positive X.
    for (unsigned face = 0; face < 6; ++face) {
        for (int level = 0; level < levels; ++level) {
            const GLenum imageTarget = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
            allocateImage(imageTarget, format, level, this->size(level), this->size(level));
            surfaces_.push_back(
                std::make_unique<Surface>(name(), imageTarget, level, this->size(level), this->size(level), format));
        }
    }
}

std::unique_ptr<CubeTexture> CubeTexture::create(int size, int levels, unsigned usage, unsigned format,
                                                 std::string& error)
{
    const FormatInfo* info = checkFormat(format, usage, error);
    if (!info || !checkSize("Cube texture", size, size, 1, glInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE), error))
        return nullptr;
    return std::unique_ptr<CubeTexture>(new CubeTexture(*info, size, chosenLevels(levels, size, size), usage));
}

int CubeTexture::size(int level) const
{
    return levelExtent(size_, level);
}

Surface* CubeTexture::faceSurface(unsigned face, int level) const
{
    if (face >= 6 || level < 0 || level >= levelCount())
        return nullptr;
    return surfaces_[face * std::size_t(levelCount()) + std::size_t(level)].get();
}

bool CubeTexture::writeFace(unsigned face, int level, const void* data, std::size_t size)
{
    if (face >= 6 || level < 0 || level >= levelCount() ||
        size < std::size_t(levelSize(formatInfo(), this->size(level), this->size(level))))
        return false;
    if (!bindForUpdate())
        return false;
    uploadImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, formatInfo(), level, this->size(level), this->size(level), data);
    return true;
}

// --- VolumeTexture ---

VolumeTexture::VolumeTexture(const FormatInfo& format, int width, int height, int depth, int levels, unsigned usage)
    : BaseTexture(GL_TEXTURE_3D, format, levels, usage), width_(width), height_(height), depth_(depth)
{
    // Volume levels get no Surface views. A compressed level's size is one slice's bytes times its
    // depth.
    for (int level = 0; level < levels; ++level) {
        const int w = this->width(level), h = this->height(level), d = this->depth(level);
        if (format.compressed)
            glCompressedTexImage3D(GL_TEXTURE_3D, level, format.internalFormat, w, h, d, 0,
                                   levelSize(format, w, h) * d, nullptr);
        else
            glTexImage3D(GL_TEXTURE_3D, level, GLint(format.internalFormat), w, h, d, 0, format.uploadFormat,
                         format.uploadType, nullptr);
    }
}

std::unique_ptr<VolumeTexture> VolumeTexture::create(int width, int height, int depth, int levels, unsigned usage,
                                                     unsigned format, std::string& error)
{
    // The render-target bit is dropped before the check, so it never makes a volume creation fail;
    // depth formats are refused afterwards.
    const FormatInfo* info = checkFormat(format, usage & ~D3DUSAGE_RENDERTARGET, error);
    if (!info || !checkSize("Volume texture", width, height, depth, glInteger(GL_MAX_3D_TEXTURE_SIZE), error))
        return nullptr;
    if (info->depth) {
        error = "A volume texture cannot hold depth";
        return nullptr;
    }
    return std::unique_ptr<VolumeTexture>(
        new VolumeTexture(*info, width, height, depth, chosenLevels(levels, width, height, depth), usage));
}

int VolumeTexture::width(int level) const
{
    return levelExtent(width_, level);
}

int VolumeTexture::height(int level) const
{
    return levelExtent(height_, level);
}

int VolumeTexture::depth(int level) const
{
    return levelExtent(depth_, level);
}

bool VolumeTexture::writeLevel(int level, const void* data, std::size_t size)
{
    if (level < 0 || level >= levelCount())
        return false;
    const int w = width(level), h = height(level), d = depth(level);
    // Every slice of the level must be present: level 1 of a 64 x 64 x 8 volume needs levelSize of
    // 32 x 32 times 4 slices.
    const std::size_t needed = std::size_t(levelSize(formatInfo(), w, h)) * std::size_t(d);
    if (size < needed || !bindForUpdate())
        return false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (formatInfo().compressed)
        glCompressedTexSubImage3D(GL_TEXTURE_3D, level, 0, 0, 0, w, h, d, formatInfo().internalFormat,
                                  GLsizei(needed), data);
    else
        glTexSubImage3D(GL_TEXTURE_3D, level, 0, 0, 0, w, h, d, formatInfo().uploadFormat, formatInfo().uploadType,
                        data);
    // As for 2D textures, level 0 writes rebuild the lower levels under D3DUSAGE_AUTOGENMIPMAP.
    afterLevelWrite(level);
    return true;
}

} // namespace gfx
