/*
 * Keeps Direct3D-numbered sampler states for a fixed set of GL sampler objects, one per texture
 * unit, and mirrors each state into GL. create generates the objects, fills every sampler with
 * trilinear, wrapping defaults, pushes each state through apply and binds sampler i to unit i. set
 * records a value and re-applies it only when it changed, and get reads the stored copy back. The
 * four filter states all go through applyFilters, because GL folds them into fewer parameters.
 */
#include "gfx/SamplerStates.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlEnums.h"
#include "gfx/RenderStates.h"

#include <algorithm>

namespace gfx {
namespace {

// Every state not listed starts at 0, which for the border colour is transparent black.
std::array<std::uint32_t, 14> defaultValues()
{
    std::array<std::uint32_t, 14> values{};
    values[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    values[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    values[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    values[D3DSAMP_MAGFILTER] = D3DTEXF_LINEAR;
    values[D3DSAMP_MINFILTER] = D3DTEXF_LINEAR;
    values[D3DSAMP_MIPFILTER] = D3DTEXF_LINEAR;
    values[D3DSAMP_MAXANISOTROPY] = 1;
    return values;
}

// GL's minify filter combines the texel filter and the mip filter. Anything other than point or
// none counts as linear, so anisotropic gives linear too. Example: min LINEAR with mip POINT
// yields GL_LINEAR_MIPMAP_NEAREST.
GLint minifyFilter(std::uint32_t minFilter, std::uint32_t mipFilter)
{
    const bool linear = minFilter != D3DTEXF_POINT && minFilter != D3DTEXF_NONE;
    if (mipFilter == D3DTEXF_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

} // namespace

void SamplerStates::create(int samplerCount, int maxAnisotropy)
{
    // Releasing first means a second create does not leak the previous objects.
    release();
    maxAnisotropy_ = maxAnisotropy;
    samplers_.resize(std::size_t(samplerCount));
    glGenSamplers(samplerCount, samplers_.data());
    // values_ must hold the defaults before apply runs, because apply reads them.
    values_.assign(std::size_t(samplerCount), defaultValues());
    for (unsigned sampler = 0; sampler < samplers_.size(); ++sampler) {
        for (unsigned type = D3DSAMP_ADDRESSU; type < D3DSAMP_COUNT; ++type)
            apply(sampler, type);
        glBindSampler(sampler, samplers_[sampler]);
    }
}

void SamplerStates::release()
{
    if (!samplers_.empty())
        glDeleteSamplers(GLsizei(samplers_.size()), samplers_.data());
    samplers_.clear();
    values_.clear();
}

bool SamplerStates::set(unsigned sampler, unsigned type, std::uint32_t value)
{
    if (sampler >= samplers_.size() || type >= D3DSAMP_COUNT)
        return false;
    // An unchanged value returns true without touching GL.
    if (values_[sampler][type] != value) {
        values_[sampler][type] = value;
        apply(sampler, type);
    }
    return true;
}

std::uint32_t SamplerStates::get(unsigned sampler, unsigned type) const
{
    return (sampler < values_.size() && type < D3DSAMP_COUNT) ? values_[sampler][type] : 0;
}

void SamplerStates::apply(unsigned sampler, unsigned type) const
{
    const GLuint name = samplers_[sampler];
    const std::uint32_t value = values_[sampler][type];
    switch (type) {
    case D3DSAMP_ADDRESSU: glSamplerParameteri(name, GL_TEXTURE_WRAP_S, glAddressMode(value)); break;
    case D3DSAMP_ADDRESSV: glSamplerParameteri(name, GL_TEXTURE_WRAP_T, glAddressMode(value)); break;
    case D3DSAMP_ADDRESSW: glSamplerParameteri(name, GL_TEXTURE_WRAP_R, glAddressMode(value)); break;
    case D3DSAMP_BORDERCOLOR: {
        // The state is a packed ARGB colour: 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha
        // 128/255.
        const float colour[4] = {float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f,
                                 float(value & 0xff) / 255.0f, float(value >> 24) / 255.0f};
        glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, colour);
        break;
    }
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MIPFILTER:
    // All filter parameters are re-sent together, since GL's min filter needs both the minify and
    // the mip value.
    case D3DSAMP_MAXANISOTROPY: applyFilters(sampler); break;
    case D3DSAMP_MIPMAPLODBIAS: glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, bitsFloat(value)); break;
    // The most detailed level Direct3D may use is GL's smallest level of detail.
    case D3DSAMP_MAXMIPLEVEL: glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, float(value)); break;
    default: break; // remembered only
    }
}

void SamplerStates::applyFilters(unsigned sampler) const
{
    const GLuint name = samplers_[sampler];
    const Values& values = values_[sampler];
    const std::uint32_t magnify = values[D3DSAMP_MAGFILTER];
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER,
                        (magnify == D3DTEXF_POINT || magnify == D3DTEXF_NONE) ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, minifyFilter(values[D3DSAMP_MINFILTER], values[D3DSAMP_MIPFILTER]));
    const bool anisotropic = values[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC || magnify == D3DTEXF_ANISOTROPIC;
    // With a device limit of 1 or less, no anisotropy parameter is sent. Otherwise the amount is 1
    // unless the min or mag filter is anisotropic. In that case it is the stored amount clamped to
    // the limit: 16 with a limit of 8 sends 8.
    if (maxAnisotropy_ > 1) {
        const int amount = anisotropic ? std::clamp(int(values[D3DSAMP_MAXANISOTROPY]), 1, maxAnisotropy_) : 1;
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(amount));
    }
}

} // namespace gfx
