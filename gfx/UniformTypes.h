#pragma once
// The GLSL uniform types an effect parameter can have, and how many floats each holds.
#include <epoxy/gl.h>

namespace gfx {

inline int componentCount(GLenum type)
{
    switch (type) {
    case GL_FLOAT_MAT4: return 16;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT: return 1;
    default: return 0;
    }
}

inline bool isIntegerUniform(GLenum type)
{
    return type == GL_INT || type == GL_BOOL;
}

inline bool isSamplerUniform(GLenum type)
{
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW;
}

} // namespace gfx
