#pragma once
// Direct3D state values to their GL equivalents. Unknown values map to the Direct3D default's.
#include <epoxy/gl.h>

#include <cstdint>

namespace gfx {

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

GLenum glCompareFunction(std::uint32_t d3dCompare);
GLenum glStencilOperation(std::uint32_t d3dOperation);
GLenum glFillMode(std::uint32_t d3dFill);
GLenum glBlendEquation(std::uint32_t d3dBlendOp);
// The pair, since Direct3D's "both" factors set source and destination together.
BlendFactors glBlendFactors(std::uint32_t d3dSource, std::uint32_t d3dDestination);
GLenum glPrimitive(std::uint32_t d3dPrimitive);
// Vertices drawn for `primitiveCount` primitives of the type.
int verticesForPrimitives(std::uint32_t d3dPrimitive, int primitiveCount);
GLint glAddressMode(std::uint32_t d3dAddress);

} // namespace gfx
