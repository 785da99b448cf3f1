/*
 * Builds the rifle as one mesh of axis-aligned boxes plus a lens quad, and makes its gunmetal
 * texture. makeRifle passes each box in kParts to addBox, which emits its six faces through
 * addQuad; addLens then adds a material-1 quad behind the scope tube, and the mesh is placed in a
 * single frame of an XFile. addQuad appends four fresh vertices with UVs and picks the triangle
 * winding from an outward direction. writeRifle writes the model to models/rifle.x.
 */
#include "WeaponModel.h"

#include "Shaping.h"
#include "ValueNoise.h"

#include <system_error>

namespace content {
namespace {

// Indices into materialTextures: 0 is rifle.png and 1 is SCOPE.bmp.
constexpr int kBodyMaterial = 0;
constexpr int kLensMaterial = 1;

// The box spans centre ± half on each axis; for example, the barrel runs along z from 0.4 to 1.2.
struct Box {
    XVector centre;
    XVector half;
};

// Stock and receiver, barrel, grip, scope tube.
constexpr Box kParts[] = {
    {{0.0f, 0.0f, 0.0f}, {0.08f, 0.12f, 0.45f}},
    {{0.0f, 0.03f, 0.8f}, {0.03f, 0.03f, 0.4f}},
    {{0.0f, -0.2f, -0.1f}, {0.05f, 0.12f, 0.06f}},
    {{0.0f, 0.2f, 0.05f}, {0.05f, 0.05f, 0.25f}},
};

XVector sub(const XVector& a, const XVector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
XVector crossed(const XVector& a, const XVector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dotted(const XVector& a, const XVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A quad of four corners in order round its edge, as two triangles wound clockwise seen from the
// side `outward` points to (in a left-handed frame (b - a) x (c - a) then points that way).
void addQuad(XMesh& mesh, const std::array<XVector, 4>& corners, const XVector& outward, int material)
{
    // Each quad gets four vertices of its own, so faces never share vertices and each face maps
    // the whole texture.
    const int base = int(mesh.positions.size());
    // The corners take UVs (0,1), (0,0), (1,0) and (1,1) in order round the edge.
    constexpr std::array<std::array<float, 2>, 4> uvs{{{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[std::size_t(i)]);
        mesh.uvs.push_back(uvs[std::size_t(i)]);
    }
    // If the first corner triangle's normal already points outward, the triangles keep the corner
    // order (0,1,2) and (0,2,3); otherwise corners 1 and 3 swap, giving (0,3,2) and (0,2,1).
    const bool clockwise = dotted(crossed(sub(corners[1], corners[0]), sub(corners[2], corners[0])), outward) > 0.0f;
    const int second = clockwise ? 1 : 3;
    const int fourth = clockwise ? 3 : 1;
    mesh.faces.push_back({base, base + second, base + 2});
    mesh.faces.push_back({base, base + 2, base + fourth});
    mesh.faceMaterials.push_back(material);
    mesh.faceMaterials.push_back(material);
}

void addBox(XMesh& mesh, const Box& box)
{
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the other two axes in cyclic order: axis 0 gives u = 1, v = 2, and axis 2
        // gives u = 0, v = 1.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Sides -1 and +1 give the two opposite faces on this axis, so each box yields 6 quads, 12
        // triangles and 24 vertices.
        for (const float side : {-1.0f, 1.0f}) {
            std::array<XVector, 4> corners{};
            // Walks the face's four corners in order round its edge. For the barrel's +z face,
            // every corner sits at z = 0.8 + 0.4 = 1.2.
            constexpr std::array<std::array<float, 2>, 4> around{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
            for (std::size_t i = 0; i < 4; ++i) {
                XVector& corner = corners[i];
                corner[std::size_t(axis)] = box.centre[std::size_t(axis)] + side * box.half[std::size_t(axis)];
                corner[std::size_t(u)] = box.centre[std::size_t(u)] + around[i][0] * box.half[std::size_t(u)];
                corner[std::size_t(v)] = box.centre[std::size_t(v)] + around[i][1] * box.half[std::size_t(v)];
            }
            // A unit vector along the face's axis, signed by side, lets addQuad wind the face
            // correctly whatever order the corners came in.
            XVector outward{0.0f, 0.0f, 0.0f};
            outward[std::size_t(axis)] = side;
            addQuad(mesh, corners, outward, kBodyMaterial);
        }
    }
}

// Just behind the scope tube's rear face, looking back at the eye.
void addLens(XMesh& mesh)
{
    const Box& tube = kParts[3];
    // 0.05 - 0.25 - 0.002 = -0.202, just behind the tube's rear face at -0.2, so the lens does not
    // share a plane with that face.
    const float z = tube.centre[2] - tube.half[2] - 0.002f;
    // 0.9 of the tube's half extents: x = ±0.045, and y runs from 0.155 to 0.245.
    const float x = tube.half[0] * 0.9f, low = tube.centre[1] - tube.half[1] * 0.9f, high = tube.centre[1] + tube.half[1] * 0.9f;
    // Outward is -z, so the lens's front faces the eye behind the scope.
    addQuad(mesh, {{{-x, low, z}, {-x, high, z}, {x, high, z}, {x, low, z}}}, {0.0f, 0.0f, -1.0f}, kLensMaterial);
}

} // namespace

XFile makeRifle()
{
    XMesh mesh;
    mesh.name = "RifleMesh";
    // The order must match kBodyMaterial and kLensMaterial.
    mesh.materialTextures = {"rifle.png", "SCOPE.bmp"};
    for (const Box& part : kParts) addBox(mesh, part);
    addLens(mesh);
    XFrame frame;
    frame.name = "Rifle";
    frame.mesh = std::move(mesh);
    XFile file;
    file.frames.push_back(std::move(frame));
    return file;
}

Image makeRifleTexture()
{
    constexpr int size = 64;
    Image image(size, size, 4);
    const Colour metal{0.17, 0.18, 0.2};
    const Period period{8, 8};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Across the 64 pixels, x / 8 and y / 8 run from 0 to 8, the length of the period.
            const double grain = periodicFbm(0x7A11E5u, x / 8.0, y / 8.0, period, 3, 0.5);
            // Two-pixel grooves every 16 rows: rows 0, 1, 16, 17, 32, 33, 48 and 49.
            const bool groove = y % 16 == 0 || y % 16 == 1;
            const double shade = groove ? 0.55 : 0.85 + 0.3 * grain;
            // Grooves are darker (0.55) and take alpha 0.3 against 0.8 plus grain elsewhere, which
            // marks them as low in the height that alpha carries.
            image.setColour(x, y, scaled(metal, shade), groove ? 0.3 : 0.8 + 0.1 * grain);
        }
    }
    return image;
}

bool writeRifle(const std::filesystem::path& gameDir, std::ostream& errors)
{
    std::error_code error;
    // The error is not checked here; a folder that could not be made shows up as writeXFile
    // failing.
    std::filesystem::create_directories(gameDir / "models", error);
    const std::filesystem::path model = gameDir / "models" / "rifle.x";
    if (!writeXFile(makeRifle(), model)) {
        errors << "make-content: cannot write " << model.string() << '\n';
        return false;
    }
    return true;
}

} // namespace content
