/*
 * Mirrors Direct3D render states on GL: values_ holds one 32-bit value per state number, set
 * stores a changed value and apply turns that state into GL calls. States that GL sets together,
 * such as the blend factors, stencil functions and write masks, go through helpers that read every
 * related value from values_, so a change to any one of them re-sends the whole group.
 * Float-valued states are stored as their raw bits through floatBits and bitsFloat.
 */
#include "gfx/RenderStates.h"

#include "gfx/D3DConstants.h"
#include "gfx/GlEnums.h"

#include <epoxy/gl.h>

#include <cstring>
#include <utility>

namespace gfx {

// memcpy copies the bits without breaking aliasing rules; floatBits(1.0f) is 0x3f800000.
std::uint32_t floatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {

// States left out of this table start at 0, so alpha blending, stencil, scissor and depth bias
// begin off.
const std::pair<unsigned, std::uint32_t> kDefaults[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, floatBits(1.0f)},
    {D3DRS_FOGDENSITY, floatBits(1.0f)},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, 0xffffffff},
    {D3DRS_STENCILWRITEMASK, 0xffffffff},
    {D3DRS_TEXTUREFACTOR, 0xffffffff},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, floatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, floatBits(1.0f)},
    {D3DRS_POINTSIZE_MAX, floatBits(64.0f)},
    {D3DRS_POINTSCALE_A, floatBits(1.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xffffffff},
    {D3DRS_COLORWRITEENABLE, 0xf},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_BLENDFACTOR, 0xffffffff},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

void enableIf(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

RenderStates::RenderStates() : values_(D3DRS_COUNT, 0) {}

void RenderStates::reset()
{
    // Zeroing first returns the states missing from kDefaults to 0. Every state is then applied,
    // so group helpers run once per member, which only repeats the same GL calls.
    std::fill(values_.begin(), values_.end(), 0);
    for (const auto& [state, value] : kDefaults)
        values_[state] = value;
    for (unsigned state = 0; state < D3DRS_COUNT; ++state)
        apply(state);
}

bool RenderStates::set(unsigned state, std::uint32_t value)
{
    if (state >= D3DRS_COUNT)
        return false;
    // Unchanged values skip the GL calls. Because the constructor fills zeros without applying
    // them, setting a state to 0 before reset stores nothing new and sends nothing to GL.
    if (values_[state] != value) {
        values_[state] = value;
        apply(state);
    }
    return true;
}

std::uint32_t RenderStates::get(unsigned state) const
{
    // An out-of-range state reads as 0, the same as a state holding 0.
    return state < D3DRS_COUNT ? values_[state] : 0;
}

void RenderStates::apply(unsigned state)
{
    const std::uint32_t value = values_[state];
    switch (state) {
    case D3DRS_ZENABLE: enableIf(GL_DEPTH_TEST, value != D3DZB_FALSE); break;
    case D3DRS_FILLMODE: glPolygonMode(GL_FRONT_AND_BACK, glFillMode(value)); break;
    case D3DRS_ZWRITEENABLE:
    case D3DRS_COLORWRITEENABLE: applyWriteMasks(); break;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_SRCBLENDALPHA:
    case D3DRS_DESTBLENDALPHA:
    // The separate-alpha switch changes both the factors and the equation alpha uses, so both
    // helpers run.
    case D3DRS_SEPARATEALPHABLENDENABLE: applyBlendFunction(); applyBlendEquation(); break;
    case D3DRS_BLENDOP:
    case D3DRS_BLENDOPALPHA: applyBlendEquation(); break;
    case D3DRS_CULLMODE: applyCull(); break;
    case D3DRS_ZFUNC: glDepthFunc(glCompareFunction(value)); break;
    case D3DRS_ALPHABLENDENABLE: enableIf(GL_BLEND, value != 0); break;
    case D3DRS_STENCILENABLE: enableIf(GL_STENCIL_TEST, value != 0); break;
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
    case D3DRS_TWOSIDEDSTENCILMODE:
    case D3DRS_CCW_STENCILFAIL:
    case D3DRS_CCW_STENCILZFAIL:
    case D3DRS_CCW_STENCILPASS:
    case D3DRS_CCW_STENCILFUNC: applyStencil(); break;
    case D3DRS_STENCILWRITEMASK: applyWriteMasks(); break;
    case D3DRS_SCISSORTESTENABLE: enableIf(GL_SCISSOR_TEST, value != 0); break;
    case D3DRS_DEPTHBIAS:
    case D3DRS_SLOPESCALEDEPTHBIAS: applyDepthBias(); break;
    case D3DRS_BLENDFACTOR:
        // Unpacks ARGB into GL's RGBA order: 0x80ff0000 gives red 1, green 0, blue 0 and alpha
        // 128/255, about 0.5.
        glBlendColor(float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f,
                     float(value & 0xff) / 255.0f, float(value >> 24) / 255.0f);
        break;
    default: break; // remembered for the shaders
    }
}

void RenderStates::applyWriteMasks() const
{
    // All three masks are re-sent from their stored values, so a change to any one of these states
    // restores the other two as well.
    const std::uint32_t colour = values_[D3DRS_COLORWRITEENABLE];
    glColorMask((colour & D3DCOLORWRITEENABLE_RED) != 0, (colour & D3DCOLORWRITEENABLE_GREEN) != 0,
                (colour & D3DCOLORWRITEENABLE_BLUE) != 0, (colour & D3DCOLORWRITEENABLE_ALPHA) != 0);
    glDepthMask(values_[D3DRS_ZWRITEENABLE] != 0);
    glStencilMask(values_[D3DRS_STENCILWRITEMASK]);
}

void RenderStates::applyBlendFunction() const
{
    // Without separate alpha blending, alpha uses the colour factors and ignores SRCBLENDALPHA and
    // DESTBLENDALPHA.
    BlendFactors colour = glBlendFactors(values_[D3DRS_SRCBLEND], values_[D3DRS_DESTBLEND]);
    BlendFactors alpha = colour;
    if (values_[D3DRS_SEPARATEALPHABLENDENABLE])
        alpha = glBlendFactors(values_[D3DRS_SRCBLENDALPHA], values_[D3DRS_DESTBLENDALPHA]);
    glBlendFuncSeparate(colour.source, colour.destination, alpha.source, alpha.destination);
}

void RenderStates::applyBlendEquation() const
{
    const GLenum colour = glBlendEquation(values_[D3DRS_BLENDOP]);
    const GLenum alpha = values_[D3DRS_SEPARATEALPHABLENDENABLE] ? glBlendEquation(values_[D3DRS_BLENDOPALPHA]) : colour;
    glBlendEquationSeparate(colour, alpha);
}

void RenderStates::applyStencil() const
{
    // The reference and read mask are shared by both faces; only the function and the operations
    // can differ.
    const GLint reference = GLint(values_[D3DRS_STENCILREF]);
    const GLuint mask = values_[D3DRS_STENCILMASK];
    const GLenum frontFunction = glCompareFunction(values_[D3DRS_STENCILFUNC]);
    glStencilFuncSeparate(GL_FRONT, frontFunction, reference, mask);
    glStencilOpSeparate(GL_FRONT, glStencilOperation(values_[D3DRS_STENCILFAIL]),
                        glStencilOperation(values_[D3DRS_STENCILZFAIL]), glStencilOperation(values_[D3DRS_STENCILPASS]));
    // Back faces are the counter-clockwise ones; they have states of their own only in two-sided mode.
    const bool twoSided = values_[D3DRS_TWOSIDEDSTENCILMODE] != 0;
    const unsigned fail = twoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL;
    const unsigned depthFail = twoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL;
    const unsigned pass = twoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS;
    const unsigned function = twoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC;
    glStencilFuncSeparate(GL_BACK, glCompareFunction(values_[function]), reference, mask);
    glStencilOpSeparate(GL_BACK, glStencilOperation(values_[fail]), glStencilOperation(values_[depthFail]),
                        glStencilOperation(values_[pass]));
}

void RenderStates::applyDepthBias() const
{
    // A bias of 0.0001 becomes 0.0001 x 16777216, about 1678 GL units, while the slope factor
    // passes through unchanged.
    const float bias = bitsFloat(values_[D3DRS_DEPTHBIAS]);
    const float slope = bitsFloat(values_[D3DRS_SLOPESCALEDEPTHBIAS]);
    // Direct3D's bias is in depth units; GL's is in steps of the 24-bit depth buffer.
    constexpr float kDepthSteps = 16777216.0f;
    glPolygonOffset(slope, bias * kDepthSteps);
    // The offset stays disabled when both values are zero, for filled, line and point drawing
    // alike.
    const bool on = bias != 0.0f || slope != 0.0f;
    enableIf(GL_POLYGON_OFFSET_FILL, on);
    enableIf(GL_POLYGON_OFFSET_LINE, on);
    enableIf(GL_POLYGON_OFFSET_POINT, on);
}

void RenderStates::applyCull() const
{
    // D3DCULL_CW culls GL front faces and D3DCULL_CCW culls back faces. Any other mode disables
    // culling, so the GL_BACK then sent has no effect until culling is enabled again.
    const std::uint32_t mode = values_[D3DRS_CULLMODE];
    enableIf(GL_CULL_FACE, mode == D3DCULL_CW || mode == D3DCULL_CCW);
    glCullFace(mode == D3DCULL_CW ? GL_FRONT : GL_BACK);
}

} // namespace gfx
