#pragma once
// The layout of vertices in their streams, from Direct3D declaration elements or an FVF code.
// Each element goes to the attribute location of its semantic: POSITION 0, NORMAL 1, TEXCOORD0 2,
// TANGENT 3, BLENDWEIGHT 4, BLENDINDICES 5, COLOR0 6, TEXCOORD1 7, TEXCOORD2 8, TEXCOORD3 9.
// Elements with no location there (a second colour, binormals, point sizes ...) are not bound.
// Integer data (UBYTE4 blend indices) arrives as floats, as in Direct3D shaders: declare vec4.
#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

struct VertexElement {
    std::uint16_t stream = 0;
    std::uint16_t offset = 0;
    std::uint8_t type = 0;
    std::uint8_t method = 0;
    std::uint8_t usage = 0;
    std::uint8_t usageIndex = 0;
};

struct VertexAttribute {
    GLuint location = 0;
    GLint components = 0; // GL_BGRA for Direct3D colours
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    unsigned stream = 0;
    unsigned offset = 0;
};

constexpr unsigned kMaxVertexStreams = 4;

class VertexDeclaration {
public:
    // Nothing, with `error` set, for an element type or stream the device does not know.
    static std::optional<VertexDeclaration> fromElements(const std::vector<VertexElement>& elements, std::string& error);
    static std::optional<VertexDeclaration> fromFvf(unsigned fvf, std::string& error);
    // Vertex size in bytes of an FVF code, 0 when the code is not valid.
    static unsigned fvfStride(unsigned fvf);

    const std::vector<VertexElement>& elements() const { return elements_; }
    const std::vector<VertexAttribute>& attributes() const { return attributes_; }
    // Screen-space positions (XYZRHW / POSITIONT), drawn without the transforms.
    bool pretransformed() const { return pretransformed_; }
    bool hasColour() const { return hasColour_; }

private:
    VertexDeclaration() = default;

    std::vector<VertexElement> elements_;
    std::vector<VertexAttribute> attributes_;
    bool pretransformed_ = false;
    bool hasColour_ = false;
};

} // namespace gfx
