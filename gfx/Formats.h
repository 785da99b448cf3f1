#pragma once
// How each Direct3D format the engine uses is stored in OpenGL. Pixel data handed to and from the
// device keeps the Direct3D memory layout (A8R8G8B8 is B, G, R, A bytes), so the upload format and
// type below describe that layout; swizzles give missing channels their Direct3D defaults.
#include <epoxy/gl.h>

namespace gfx {

struct FormatInfo {
    unsigned d3dFormat = 0;
    GLenum internalFormat = 0;
    GLenum uploadFormat = 0;    // 0 for compressed formats
    GLenum uploadType = 0;
    int bytesPerPixel = 0;      // bytes per 4 x 4 block for compressed formats
    bool compressed = false;
    bool depth = false;
    bool stencil = false;
    bool renderable = false;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// Null for a format the device does not support.
const FormatInfo* findFormat(unsigned d3dFormat);

// Bytes of one row of blocks (compressed) or pixels, and of a whole level.
int rowPitch(const FormatInfo& format, int width);
int levelSize(const FormatInfo& format, int width, int height);

} // namespace gfx
