/*
 * Translates Direct3D render-state, primitive and sampler values into GL enums, with one switch
 * per kind. Every switch has a default case, so any input, known or not, yields one of the GL
 * values listed in its switch.
 */
#include "gfx/GlEnums.h"

#include "gfx/D3DConstants.h"

namespace gfx {

GLenum glCompareFunction(std::uint32_t d3dCompare)
{
    switch (d3dCompare) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    // Unlisted values, D3DCMP_ALWAYS among them, pass every test.
    default: return GL_ALWAYS;
    }
}

GLenum glStencilOperation(std::uint32_t d3dOperation)
{
    switch (d3dOperation) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    // Direct3D's INCRSAT and DECRSAT clamp, as GL's plain INCR and DECR do, while Direct3D's INCR
    // and DECR wrap; hence the names cross over.
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

GLenum glFillMode(std::uint32_t d3dFill)
{
    switch (d3dFill) {
    case D3DFILL_POINT: return GL_POINT;
    case D3DFILL_WIREFRAME: return GL_LINE;
    default: return GL_FILL;
    }
}

GLenum glBlendEquation(std::uint32_t d3dBlendOp)
{
    switch (d3dBlendOp) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

namespace {

// The caller supplies the default: GL_ONE for a source factor and GL_ZERO for a destination
// factor, which match Direct3D's default blend.
GLenum glBlendFactor(std::uint32_t d3dBlend, GLenum fallback)
{
    switch (d3dBlend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    // BLENDFACTOR and its inverse map to GL's constant blend colour.
    case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return fallback;
    }
}

} // namespace

BlendFactors glBlendFactors(std::uint32_t d3dSource, std::uint32_t d3dDestination)
{
    // The two "both" source values set both factors and ignore whatever destination was passed.
    // BOTHSRCALPHA gives source alpha and one minus it, and BOTHINVSRCALPHA gives the reverse.
    if (d3dSource == D3DBLEND_BOTHSRCALPHA)
        return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    if (d3dSource == D3DBLEND_BOTHINVSRCALPHA)
        return {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    return {glBlendFactor(d3dSource, GL_ONE), glBlendFactor(d3dDestination, GL_ZERO)};
}

GLenum glPrimitive(std::uint32_t d3dPrimitive)
{
    switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// Zero or negative counts give 0, so nothing is drawn. For example, 4 triangles need 4 + 2 = 6
// vertices as a strip and 12 as a list, and 3 lines need 4 vertices as a strip.
int verticesForPrimitives(std::uint32_t d3dPrimitive, int primitiveCount)
{
    if (primitiveCount <= 0)
        return 0;
    switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return primitiveCount;
    case D3DPT_LINELIST: return primitiveCount * 2;
    case D3DPT_LINESTRIP: return primitiveCount + 1;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitiveCount + 2;
    default: return primitiveCount * 3;
    }
}

GLint glAddressMode(std::uint32_t d3dAddress)
{
    switch (d3dAddress) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    // MIRRORONCE mirrors the texture once and then clamps, which is what GL_MIRROR_CLAMP_TO_EDGE
    // does.
    case D3DTADDRESS_MIRRORONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

} // namespace gfx
