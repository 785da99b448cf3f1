#pragma once
// Textures: 2D, cube and volume, with mip chains, in any format of Formats.h. Pixel data going in and
// out keeps the Direct3D memory layout of the format, row 0 at the top.
#include "gfx/Formats.h"
#include "gfx/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

class BaseTexture {
public:
    virtual ~BaseTexture();
    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;

    GLuint name() const { return name_; }
    GLenum target() const { return target_; }
    std::uint64_t serial() const { return serial_; }
    int levelCount() const { return levels_; }
    unsigned format() const { return format_->d3dFormat; }
    const FormatInfo& formatInfo() const { return *format_; }
    unsigned usage() const { return usage_; }

    // Rebuilds levels 1.. from level 0.
    void generateMipSubLevels() const;

    // The texture of `serial` while it exists, else null. Holders that may outlive a texture (an
    // effect's sampler parameters, kept across level loads) keep its serial and ask here, so a
    // texture freed with its level can never be reached through them.
    static const BaseTexture* findLive(std::uint64_t serial);

protected:
    BaseTexture(GLenum target, const FormatInfo& format, int levels, unsigned usage);
    // False once the device is gone.
    bool bindForUpdate() const;
    void afterLevelWrite(int level) const;

private:
    std::uint64_t context_;
    GLuint name_ = 0;
    GLenum target_;
    std::uint64_t serial_;
    const FormatInfo* format_;
    int levels_;
    unsigned usage_;
};

struct LockedRect {
    int pitch = 0;
    void* bits = nullptr;
};

class Texture : public BaseTexture {
public:
    // `levels` 0 asks for the full chain down to 1 x 1. Null with `error` set for a size beyond the
    // device's limit, an unknown format, or a render target in a format that cannot be rendered.
    static std::unique_ptr<Texture> create(int width, int height, int levels, unsigned usage, unsigned format,
                                           std::string& error);

    int width(int level = 0) const;
    int height(int level = 0) const;
    Surface* surfaceLevel(int level) const;

    // A whole level in the format's layout (compressed formats as their blocks).
    bool writeLevel(int level, const void* data, std::size_t size);
    bool readLevel(int level, std::vector<std::uint8_t>& data) const;
    // Level 0 as 0xAARRGGBB pixels, whatever the format (for CPU-side processing).
    bool readArgb(std::vector<std::uint32_t>& argb) const;

    // Direct3D-style access: lock hands out the level's pixels (read back unless D3DLOCK_DISCARD),
    // unlock writes them to the texture.
    LockedRect lockRect(int level, unsigned flags);
    void unlockRect(int level);

private:
    Texture(const FormatInfo& format, int width, int height, int levels, unsigned usage);

    int width_;
    int height_;
    std::vector<std::unique_ptr<Surface>> surfaces_;
    std::vector<std::uint8_t> lockBuffer_;
    int lockedLevel_ = -1;
    bool lockReadOnly_ = false;
};

class CubeTexture : public BaseTexture {
public:
    static std::unique_ptr<CubeTexture> create(int size, int levels, unsigned usage, unsigned format, std::string& error);

    int size(int level = 0) const;
    // `face` is a D3DCUBEMAP_FACE_* value.
    Surface* faceSurface(unsigned face, int level) const;
    bool writeFace(unsigned face, int level, const void* data, std::size_t size);

private:
    CubeTexture(const FormatInfo& format, int size, int levels, unsigned usage);

    int size_;
    std::vector<std::unique_ptr<Surface>> surfaces_; // face-major
};

class VolumeTexture : public BaseTexture {
public:
    static std::unique_ptr<VolumeTexture> create(int width, int height, int depth, int levels, unsigned usage,
                                                 unsigned format, std::string& error);

    int width(int level = 0) const;
    int height(int level = 0) const;
    int depth(int level = 0) const;
    // A whole level: depth slices of height rows each.
    bool writeLevel(int level, const void* data, std::size_t size);

private:
    VolumeTexture(const FormatInfo& format, int width, int height, int depth, int levels, unsigned usage);

    int width_;
    int height_;
    int depth_;
};

// The number of levels a full chain of this size has.
int fullMipCount(int width, int height, int depth = 1);

} // namespace gfx
