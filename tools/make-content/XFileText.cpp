/*
 * Serialises an XFile into the text X format and writes it out. xFileText writes the header, an
 * optional ticks-per-second block, each top-level frame through the recursive writeFrame
 * (transform, optional mesh, children), then each animation set. writeMesh emits positions and
 * faces, then always a material list, with texture coordinates and skin data only when the mesh
 * has them. Every writer appends to one shared ostringstream, and nesting is shown by passing a
 * longer indent string down; number gives every float six decimals.
 */
#include "XFileText.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace content {
namespace {

// Six decimals and never an exponent: the form every X reader parses.
std::string number(float value)
{
    char text[32];
    // For example, 0.5f becomes "0.500000" and 1e-7f becomes "0.000000".
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}

template <std::size_t N>
std::string vector(const std::array<float, N>& values)
{
    // Each component is followed by ';', so {1, 2, 3} becomes "1.000000;2.000000;3.000000;".
    std::string text;
    for (std::size_t i = 0; i < N; ++i)
        text += number(values[i]) + ";";
    return text;
}

void writeMatrix(std::ostringstream& out, const XMatrix& m, const std::string& indent)
{
    // Row-major, 16 values joined by ','; the last is followed by ";;", which closes both the
    // array and the matrix.
    for (int r = 0; r < 4; ++r) {
        out << indent;
        for (int c = 0; c < 4; ++c)
            out << number(m[r * 4 + c]) << (r == 3 && c == 3 ? ";;" : ",");
        out << '\n';
    }
}

// Items separated by "," and closed by ";", each written by `item`.
template <class List, class Item>
void writeList(std::ostringstream& out, const List& list, const std::string& indent, Item item)
{
    // The last item ends with ';' and the others with ','; an empty list writes nothing.
    for (std::size_t i = 0; i < list.size(); ++i)
        out << indent << item(list[i]) << (i + 1 < list.size() ? "," : ";") << '\n';
}

void writeMaterials(std::ostringstream& out, const XMesh& mesh, const std::string& indent)
{
    // At least one material is always written, so a mesh with no textures still gets one
    // untextured material.
    const std::size_t count = mesh.materialTextures.empty() ? 1 : mesh.materialTextures.size();
    out << indent << "MeshMaterialList {\n" << indent << "  " << count << ";\n" << indent << "  " << mesh.faces.size() << ";\n";
    std::vector<int> faceMaterials = mesh.faceMaterials;
    // Pads or truncates to one entry per face, padding with the last given index or with 0. For
    // example, 12 faces with {0, 1} gives 0, then eleven 1s.
    faceMaterials.resize(mesh.faces.size(), faceMaterials.empty() ? 0 : faceMaterials.back());
    writeList(out, faceMaterials, indent + "  ", [](int m) { return std::to_string(m); });
    for (std::size_t m = 0; m < count; ++m) {
        // Each material has a white, opaque face colour, power 10, and black specular and emissive
        // colours.
        out << indent << "  Material {\n"
            << indent << "    1.000000;1.000000;1.000000;1.000000;;\n"
            << indent << "    10.000000;\n"
            << indent << "    0.000000;0.000000;0.000000;;\n"
            << indent << "    0.000000;0.000000;0.000000;;\n";
        // A material with no texture, or an empty one, gets no TextureFilename.
        if (m < mesh.materialTextures.size() && !mesh.materialTextures[m].empty())
            out << indent << "    TextureFilename { \"" << mesh.materialTextures[m] << "\"; }\n";
        out << indent << "  }\n";
    }
    out << indent << "}\n";
}

void writeSkin(std::ostringstream& out, const XMesh& mesh, const std::string& indent)
{
    // The per-vertex and per-face weight limits are fixed at 4 and 12; only the bone count comes
    // from the mesh.
    out << indent << "XSkinMeshHeader {\n" << indent << "  4;\n" << indent << "  12;\n"
        << indent << "  " << mesh.skin.size() << ";\n" << indent << "}\n";
    for (const XSkinWeights& bone : mesh.skin) {
        out << indent << "SkinWeights {\n" << indent << "  \"" << bone.frame << "\";\n"
            << indent << "  " << bone.vertices.size() << ";\n";
        // Writes the vertex indices and the weights as two separate lists, then the bone's offset
        // matrix.
        writeList(out, bone.vertices, indent + "  ", [](int v) { return std::to_string(v); });
        writeList(out, bone.weights, indent + "  ", number);
        writeMatrix(out, bone.offset, indent + "  ");
        out << indent << "}\n";
    }
}

void writeMesh(std::ostringstream& out, const XMesh& mesh, const std::string& indent)
{
    out << indent << "Mesh " << (mesh.name.empty() ? "" : mesh.name + " ") << "{\n";
    const std::string inner = indent + "  ";
    out << inner << mesh.positions.size() << ";\n";
    writeList(out, mesh.positions, inner, [](const XVector& p) { return vector(p); });
    out << inner << mesh.faces.size() << ";\n";
    // Each face is written as "3;a,b,c;", a triangle by vertex index.
    writeList(out, mesh.faces, inner, [](const std::array<int, 3>& f) {
        return "3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + ";";
    });
    // The material list follows the faces and comes before the texture coordinates and skin data.
    writeMaterials(out, mesh, inner);
    if (!mesh.uvs.empty()) {
        out << inner << "MeshTextureCoords {\n" << inner << "  " << mesh.uvs.size() << ";\n";
        writeList(out, mesh.uvs, inner + "  ", [](const std::array<float, 2>& uv) { return vector(uv); });
        out << inner << "}\n";
    }
    if (!mesh.skin.empty())
        writeSkin(out, mesh, inner);
    out << indent << "}\n";
}

void writeFrame(std::ostringstream& out, const XFrame& frame, const std::string& indent)
{
    // The transform is always written, even when it is the identity.
    out << indent << "Frame " << (frame.name.empty() ? "" : frame.name + " ") << "{\n";
    out << indent << "  FrameTransformMatrix {\n";
    writeMatrix(out, frame.transform, indent + "    ");
    out << indent << "  }\n";
    if (frame.mesh)
        writeMesh(out, *frame.mesh, indent + "  ");
    // Children are written inside the parent's block, one indent deeper.
    for (const XFrame& child : frame.children)
        writeFrame(out, child, indent + "  ");
    out << indent << "}\n";
}

// Key type 0 rotations, 1 scales, 2 positions.
template <class T>
void writeKeys(std::ostringstream& out, int type, const std::vector<XKey<T>>& keys)
{
    // A track with no keys is left out entirely, not written with a count of 0.
    if (keys.empty())
        return;
    out << "    AnimationKey {\n      " << type << ";\n      " << keys.size() << ";\n";
    writeList(out, keys, "      ", [](const XKey<T>& key) {
        // For example, a position key at tick 10 becomes "10;3;x;y;z;;": vector's trailing ';'
        // plus this one.
        return std::to_string(key.tick) + ";" + std::to_string(key.value.size()) + ";" + vector(key.value) + ";";
    });
    out << "    }\n";
}

void writeAnimationSet(std::ostringstream& out, const XAnimationSet& set)
{
    // Unlike frames and meshes, the set name is written even when empty.
    out << "AnimationSet " << set.name << " {\n";
    for (const XAnimation& animation : set.animations) {
        // The animated frame is referenced by name inside braces.
        out << "  Animation {\n    { " << animation.frame << " }\n";
        writeKeys(out, 0, animation.rotations);
        writeKeys(out, 1, animation.scales);
        writeKeys(out, 2, animation.positions);
        out << "  }\n";
    }
    out << "}\n";
}

} // namespace

XMatrix xIdentity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

XMatrix xTranslation(float x, float y, float z)
{
    // The translation goes in elements 12 to 14, the last row, matching the row-by-row layout
    // writeMatrix prints.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

std::string xFileText(const XFile& file)
{
    std::ostringstream out;
    // The X text header: format version 0303, text encoding, 32-bit floats.
    out << "xof 0303txt 0032\n\n";
    if (file.ticksPerSecond)
        out << "AnimTicksPerSecond {\n  " << *file.ticksPerSecond << ";\n}\n\n";
    for (const XFrame& frame : file.frames)
        writeFrame(out, frame, "");
    for (const XAnimationSet& set : file.animationSets)
        writeAnimationSet(out, set);
    return out.str();
}

bool writeXFile(const XFile& file, const std::filesystem::path& path)
{
    // Binary mode keeps newlines from being translated. A stream that failed to open ignores the
    // write and converts to false.
    std::ofstream out(path, std::ios::binary);
    out << xFileText(file);
    return bool(out);
}

} // namespace content
