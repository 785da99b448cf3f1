/*
 * Turns Direct3D vertex descriptions into GL attribute bindings. fvfLayout expands an FVF code
 * into declaration elements in Direct3D's fixed order, with running byte offsets. fromFvf then
 * passes those elements to fromElements, the same path an explicit declaration takes. fromElements
 * checks each element's type and stream and maps its usage and usage index to a fixed attribute
 * location. For each element that has a location, it records a VertexAttribute whose component
 * count, type and normalisation come from typeLayout. fvfStride reuses the FVF expansion only for
 * its total size.
 */
#include "gfx/VertexDeclaration.h"

#include "gfx/D3DConstants.h"

#include <algorithm>

namespace gfx {
namespace {

// The GL description of one Direct3D element type: the size, type and normalised arguments for the
// attribute pointer, plus the element's size in bytes.
struct TypeLayout {
    GLint components;
    GLenum type;
    GLboolean normalized;
    unsigned bytes;
};

// Unknown types, D3DDECLTYPE_UNUSED among them, give nothing; fromElements decides which of those
// is an error.
std::optional<TypeLayout> typeLayout(unsigned d3dType)
{
    switch (d3dType) {
    case D3DDECLTYPE_FLOAT1: return TypeLayout{1, GL_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT2: return TypeLayout{2, GL_FLOAT, GL_FALSE, 8};
    case D3DDECLTYPE_FLOAT3: return TypeLayout{3, GL_FLOAT, GL_FALSE, 12};
    case D3DDECLTYPE_FLOAT4: return TypeLayout{4, GL_FLOAT, GL_FALSE, 16};
    // Stored B, G, R, A in memory; GL reorders it to RGBA.
    case D3DDECLTYPE_D3DCOLOR: return TypeLayout{GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_UBYTE4: return TypeLayout{4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    // Normalised bytes map 0..255 to 0.0..1.0. Plain UBYTE4 reaches the shader as 0.0..255.0,
    // which is what blend indices need.
    case D3DDECLTYPE_UBYTE4N: return TypeLayout{4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT2: return TypeLayout{2, GL_SHORT, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT4: return TypeLayout{4, GL_SHORT, GL_FALSE, 8};
    case D3DDECLTYPE_SHORT2N: return TypeLayout{2, GL_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT4N: return TypeLayout{4, GL_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_USHORT2N: return TypeLayout{2, GL_UNSIGNED_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_USHORT4N: return TypeLayout{4, GL_UNSIGNED_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_FLOAT16_2: return TypeLayout{2, GL_HALF_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT16_4: return TypeLayout{4, GL_HALF_FLOAT, GL_FALSE, 8};
    default: return std::nullopt;
    }
}

// Marks a semantic with no attribute location; such elements stay in the declaration but are not
// bound.
constexpr GLuint kNoLocation = 0xffffffff;

// Every semantic is bound only for usage index 0, except TEXCOORD, whose sets 1 to 3 come after
// COLOR0. For example, TEXCOORD2 gives 6 + 2 = 8, and TEXCOORD4 gives no location.
GLuint semanticLocation(unsigned usage, unsigned index)
{
    switch (usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT: return index == 0 ? 0 : kNoLocation;
    case D3DDECLUSAGE_NORMAL: return index == 0 ? 1 : kNoLocation;
    case D3DDECLUSAGE_TANGENT: return index == 0 ? 3 : kNoLocation;
    case D3DDECLUSAGE_BLENDWEIGHT: return index == 0 ? 4 : kNoLocation;
    case D3DDECLUSAGE_BLENDINDICES: return index == 0 ? 5 : kNoLocation;
    case D3DDECLUSAGE_COLOR: return index == 0 ? 6 : kNoLocation;
    case D3DDECLUSAGE_TEXCOORD:
        if (index == 0)
            return 2;
        return index <= 3 ? 6 + index : kNoLocation;
    default: return kNoLocation;
    }
}

// Builds FVF elements in Direct3D's fixed order: position, blend weights, normal, point size,
// diffuse, specular, texture coordinate sets.
class FvfLayout {
public:
    // Each element starts at the running offset, and the offset then grows by the element's size,
    // so elements are packed with no padding. The offset is stored in 16 bits.
    void add(unsigned type, unsigned usage, unsigned usageIndex, unsigned bytes)
    {
        VertexElement element;
        element.offset = std::uint16_t(offset_);
        element.type = std::uint8_t(type);
        element.usage = std::uint8_t(usage);
        element.usageIndex = std::uint8_t(usageIndex);
        elements_.push_back(element);
        offset_ += bytes;
    }
    void skip(unsigned bytes) { offset_ += bytes; }
    const std::vector<VertexElement>& elements() const { return elements_; }
    unsigned stride() const { return offset_; }

private:
    std::vector<VertexElement> elements_;
    unsigned offset_ = 0;
};

// Indexed by component count minus one, so 3 components picks FLOAT3.
const unsigned kFloatTypes[] = {D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4};

// False only for a position code that matches none of the known ones. A code with no position bits
// is accepted and adds nothing.
bool addFvfPosition(unsigned fvf, FvfLayout& layout)
{
    const unsigned position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZ) {
        layout.add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, 12);
    } else if (position == D3DFVF_XYZRHW) {
        layout.add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0, 16);
    } else if (position == D3DFVF_XYZW) {
        layout.add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0, 16);
    } else if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5) {
        layout.add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, 12);
        unsigned betas = (position - D3DFVF_XYZ) / 2;
        // Either LASTBETA flag makes the last beta packed blend indices instead of a weight.
        const bool lastIsIndices = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        const unsigned weights = lastIsIndices ? betas - 1 : betas;
        if (weights > 0)
            layout.add(kFloatTypes[std::min(weights, 4u) - 1], D3DDECLUSAGE_BLENDWEIGHT, 0, 4 * weights);
        if (lastIsIndices)
            layout.add((fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR,
                       D3DDECLUSAGE_BLENDINDICES, 0, 4);
    } else if (position != 0) {
        return false;
    }
    return true;
}

void addFvfTexCoords(unsigned fvf, FvfLayout& layout)
{
    const unsigned sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // At most 8 sets are read, whatever the count field holds.
    for (unsigned set = 0; set < sets && set < 8; ++set) {
        // Each set's size code is two bits starting at bit 16: set 0 at bits 16-17, set 3 at bits
        // 22-23. Any code other than FORMAT1, FORMAT3 or FORMAT4 means two components.
        const unsigned sizeCode = (fvf >> (set * 2 + 16)) & 3;
        const unsigned components = sizeCode == D3DFVF_TEXTUREFORMAT1   ? 1
                                    : sizeCode == D3DFVF_TEXTUREFORMAT3 ? 3
                                    : sizeCode == D3DFVF_TEXTUREFORMAT4 ? 4
                                                                        : 2;
        layout.add(kFloatTypes[components - 1], D3DDECLUSAGE_TEXCOORD, set, 4 * components);
    }
}

std::optional<FvfLayout> fvfLayout(unsigned fvf)
{
    FvfLayout layout;
    if (!addFvfPosition(fvf, layout))
        return std::nullopt;
    // The order of these tests fixes the offsets, so it must follow Direct3D's FVF vertex layout.
    // For example, XYZ | NORMAL | DIFFUSE | TEX1 with two-component coordinates gives offsets 0,
    // 12, 24 and 28 and a 36-byte stride.
    if (fvf & D3DFVF_NORMAL)
        layout.add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0, 12);
    if (fvf & D3DFVF_PSIZE)
        layout.add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0, 4);
    if (fvf & D3DFVF_DIFFUSE)
        layout.add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0, 4);
    if (fvf & D3DFVF_SPECULAR)
        layout.add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1, 4);
    addFvfTexCoords(fvf, layout);
    return layout;
}

} // namespace

std::optional<VertexDeclaration> VertexDeclaration::fromElements(const std::vector<VertexElement>& elements,
                                                                 std::string& error)
{
    VertexDeclaration declaration;
    // The full list is kept, including elements that get no attribute, so elements() returns what
    // was passed in.
    declaration.elements_ = elements;
    for (const VertexElement& element : elements) {
        const std::optional<TypeLayout> layout = typeLayout(element.type);
        if (!layout) {
            // Unused elements are skipped before the stream test, so an end marker such as
            // D3DDECL_END, whose stream is 0xFF, is accepted instead of being reported as out of
            // range.
            if (element.type == D3DDECLTYPE_UNUSED)
                continue;
            error = "Vertex element type " + std::to_string(element.type) + " is not supported";
            return std::nullopt;
        }
        if (element.stream >= kMaxVertexStreams) {
            error = "Vertex element stream " + std::to_string(element.stream) + " is out of range";
            return std::nullopt;
        }
        // Set before the location test, so a POSITIONT element marks the declaration even when its
        // usage index is not 0.
        if (element.usage == D3DDECLUSAGE_POSITIONT)
            declaration.pretransformed_ = true;
        const GLuint location = semanticLocation(element.usage, element.usageIndex);
        if (location == kNoLocation)
            continue;
        // Location 6 is COLOR0, so only a first colour counts; a specular COLOR1 on its own leaves
        // hasColour false.
        declaration.hasColour_ = declaration.hasColour_ || location == 6;
        declaration.attributes_.push_back(
            {location, layout->components, layout->type, layout->normalized, element.stream, element.offset});
    }
    return declaration;
}

std::optional<VertexDeclaration> VertexDeclaration::fromFvf(unsigned fvf, std::string& error)
{
    const std::optional<FvfLayout> layout = fvfLayout(fvf);
    if (!layout) {
        error = "FVF code " + std::to_string(fvf) + " has no valid position";
        return std::nullopt;
    }
    return fromElements(layout->elements(), error);
}

unsigned VertexDeclaration::fvfStride(unsigned fvf)
{
    const std::optional<FvfLayout> layout = fvfLayout(fvf);
    // 0 also comes back for a valid code that adds no elements, such as an FVF of 0.
    return layout ? layout->stride() : 0;
}

} // namespace gfx
