/*
 * Maps Direct3D format codes to OpenGL texture formats. For each it records the internal format,
 * the upload format and type, the bytes per pixel (or per 4x4 block when compressed), whether it
 * can be rendered to, a channel swizzle, and the depth and stencil flags. findFormat searches the
 * static table, and rowPitch and levelSize turn an entry into byte sizes for uploads.
 */
#include "gfx/Formats.h"

#include "gfx/D3DConstants.h"

#include <array>

namespace gfx {
namespace {

// GLint copies of GL_ONE and GL_ZERO, used as constant swizzle sources.
constexpr GLint kOne = GL_ONE;
constexpr GLint kZero = GL_ZERO;

// The base entry for an uncompressed format; the helpers below adjust what it returns.
FormatInfo colour(unsigned d3d, GLenum internal, GLenum format, GLenum type, int bytes, bool renderable)
{
    FormatInfo info;
    info.d3dFormat = d3d;
    info.internalFormat = internal;
    info.uploadFormat = format;
    info.uploadType = type;
    info.bytesPerPixel = bytes;
    info.renderable = renderable;
    return info;
}

// Sets where the red, green, blue and alpha a shader reads come from. X formats force alpha to one
// so their unused bits are never read, and the A8 and L formats replicate their single channel.
FormatInfo swizzled(FormatInfo info, GLint r, GLint g, GLint b, GLint a)
{
    info.swizzle[0] = r;
    info.swizzle[1] = g;
    info.swizzle[2] = b;
    info.swizzle[3] = a;
    return info;
}

// Depth formats are always marked renderable; stencil is set only for combined depth-stencil
// storage.
FormatInfo depthFormat(unsigned d3d, GLenum internal, GLenum format, GLenum type, int bytes, bool stencil)
{
    FormatInfo info = colour(d3d, internal, format, type, bytes, true);
    info.depth = true;
    info.stencil = stencil;
    return info;
}

// For compressed formats bytesPerPixel holds the bytes of one 4x4 block, and the upload format and
// type keep their defaults.
FormatInfo compressedFormat(unsigned d3d, GLenum internal, int blockBytes)
{
    FormatInfo info;
    info.d3dFormat = d3d;
    info.internalFormat = internal;
    info.bytesPerPixel = blockBytes;
    info.compressed = true;
    return info;
}

// Built on first call; the array size must equal the number of entries.
const std::array<FormatInfo, 26>& table()
{
    static const std::array<FormatInfo, 26> formats = {
        colour(D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, true),
        swizzled(colour(D3DFMT_X8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, true),
                 GL_RED, GL_GREEN, GL_BLUE, kOne),
        colour(D3DFMT_A8B8G8R8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, true),
        colour(D3DFMT_R5G6B5, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, true),
        colour(D3DFMT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, true),
        swizzled(colour(D3DFMT_X1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, true),
                 GL_RED, GL_GREEN, GL_BLUE, kOne),
        colour(D3DFMT_A4R4G4B4, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, true),
        swizzled(colour(D3DFMT_A8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false), kZero, kZero, kZero, GL_RED),
        swizzled(colour(D3DFMT_L8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false), GL_RED, GL_RED, GL_RED, kOne),
        swizzled(colour(D3DFMT_A8L8, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, false), GL_RED, GL_RED, GL_RED, GL_GREEN),
        swizzled(colour(D3DFMT_L16, GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, false), GL_RED, GL_RED, GL_RED, kOne),
        swizzled(colour(D3DFMT_G16R16, GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4, true), GL_RED, GL_GREEN, kOne, kOne),
        colour(D3DFMT_A16B16G16R16, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8, true),
        swizzled(colour(D3DFMT_R16F, GL_R16F, GL_RED, GL_HALF_FLOAT, 2, true), GL_RED, kOne, kOne, kOne),
        swizzled(colour(D3DFMT_G16R16F, GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, true), GL_RED, GL_GREEN, kOne, kOne),
        colour(D3DFMT_A16B16G16R16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, true),
        swizzled(colour(D3DFMT_R32F, GL_R32F, GL_RED, GL_FLOAT, 4, true), GL_RED, kOne, kOne, kOne),
        colour(D3DFMT_A32B32G32R32F, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, true),
        // Palettized targets do not exist on GL. The shadow targets ask for this format by default,
        // and they hold depth values as well as colours, so it becomes four half-float channels.
        colour(D3DFMT_P8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, true),
        depthFormat(D3DFMT_D24S8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, true),
        depthFormat(D3DFMT_D24X8, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, false),
        depthFormat(D3DFMT_D16, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, false),
        compressedFormat(D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8),
        compressedFormat(D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16),
        compressedFormat(D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16),
        depthFormat(D3DFMT_D32, GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, false),
    };
    return formats;
}

} // namespace

// Linear search returning the first match, or null for a code not in the table. The pointer refers
// into the static table and stays valid for the program's lifetime.
const FormatInfo* findFormat(unsigned d3dFormat)
{
    for (const FormatInfo& info : table())
        if (info.d3dFormat == d3dFormat)
            return &info;
    return nullptr;
}

int rowPitch(const FormatInfo& format, int width)
{
    // Compressed rows are counted in 4-pixel-wide blocks, rounding partial blocks up. Example:
    // DXT1 at width 10 gives 3 blocks of 8 bytes, 24 bytes per block row.
    if (format.compressed)
        return ((width + 3) / 4) * format.bytesPerPixel;
    return width * format.bytesPerPixel;
}

int levelSize(const FormatInfo& format, int width, int height)
{
    // Compressed heights are likewise counted in 4-row blocks. Example: DXT5 at 10x6 gives 48
    // bytes times 2 block rows = 96, while A8R8G8B8 at 10x6 gives 40 * 6 = 240.
    const int rows = format.compressed ? (height + 3) / 4 : height;
    return rowPitch(format, width) * rows;
}

} // namespace gfx
