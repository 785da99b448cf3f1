/*
 * Builds the crate and barrel meshes, their colour textures and their lightmaps. Meshes are
 * assembled by appending four-vertex quads and fans to an XMesh. Each mesh is wrapped in a
 * one-frame XFile. writePhysicsProps writes the models first, then the lightmaps, and stops at the
 * first write that fails, leaving earlier files in place. The colour textures are built here but
 * not written by writePhysicsProps.
 */
#include "PhysicsProps.h"

#include "Shaping.h"
#include "ValueNoise.h"


#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

namespace content {
namespace {

constexpr float kCrateHalf = 3.0f;
constexpr float kBarrelRadius = 2.5f;
constexpr float kBarrelHalfHeight = 3.5f;
constexpr int kStaves = 8;

// Adds a quad of four corners given in clockwise order seen from outside.
void addQuad(XMesh& mesh, const std::array<XVector, 4>& corners, const std::array<std::array<float, 2>, 4>& uvs)
{
    // New vertices are numbered from the current count, so positions and uvs must stay the same
    // length for the face indices to match the uvs.
    const int base = int(mesh.positions.size());
    for (std::size_t i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.uvs.push_back(uvs[i]);
    }
    // Splitting along the 0–2 diagonal keeps both triangles in the corners' clockwise order.
    mesh.faces.push_back({base, base + 1, base + 2});
    mesh.faces.push_back({base, base + 2, base + 3});
}

// Corner order matches addQuad's: bottom-left, top-left, top-right, bottom-right of the image.
constexpr std::array<std::array<float, 2>, 4> kWholeTexture{{{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}};

// Each face seen from outside: down the left edge from the bottom, across the top, down the right.
void addCube(XMesh& mesh, float h)
{
    // Index bits: 1 selects +z, 2 selects +x, 4 selects +y; corners[6] is (h, h, -h).
    const XVector corners[8] = {{-h, -h, -h}, {-h, -h, h}, {h, -h, -h}, {h, -h, h},
                                {-h, h, -h},  {-h, h, h},  {h, h, -h},  {h, h, h}};
    constexpr int faces[6][4] = {{0, 4, 6, 2}, {3, 7, 5, 1}, {1, 5, 4, 0}, {2, 6, 7, 3}, {4, 5, 7, 6}, {1, 0, 2, 3}};
    // Each face pushes its own four vertices (24 in all, 12 triangles), so every face can carry
    // the whole texture.
    for (const auto& face : faces) {
        addQuad(mesh, {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]}, kWholeTexture);
    }
}

XVector onRim(int stave, float y)
{
    // Stave 0 lies on +Z and stave 2 on +X; stave 8 returns to stave 0's place.
    const double angle = 2.0 * std::numbers::pi * stave / kStaves;
    return {float(kBarrelRadius * std::sin(angle)), y, float(kBarrelRadius * std::cos(angle))};
}

// Staves round the side, then a fan for each end.
void addBarrel(XMesh& mesh)
{
    const float low = -kBarrelHalfHeight, high = kBarrelHalfHeight;
    for (int s = 0; s < kStaves; ++s) {
        // The last stave uses onRim(8) with u1 = 1, so the seam gets its own vertices instead of
        // wrapping u from 7/8 back to 0.
        const float u0 = float(s) / kStaves, u1 = float(s + 1) / kStaves;
        // Seen from outside the next stave lies to the left.
        addQuad(mesh, {onRim(s + 1, low), onRim(s + 1, high), onRim(s, high), onRim(s, low)},
                {{{u1, 1.0f}, {u1, 0.0f}, {u0, 0.0f}, {u0, 1.0f}}});
    }
    for (const float y : {low, high}) {
        const int centre = int(mesh.positions.size());
        mesh.positions.push_back({0.0f, y, 0.0f});
        // Every cap vertex shares one uv, so the ends show a single flat colour from the barrel
        // texture's middle texel.
        mesh.uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s < kStaves; ++s) {
            mesh.positions.push_back(onRim(s, y));
            mesh.uvs.push_back({0.5f, 0.5f});
        }
        for (int s = 0; s < kStaves; ++s) {
            // The modulo closes the fan: for s = 7, b wraps back to the first rim vertex.
            const int a = centre + 1 + s, b = centre + 1 + (s + 1) % kStaves;
            // The top is seen from above, the bottom from below.
            mesh.faces.push_back(y > 0.0f ? std::array<int, 3>{centre, a, b} : std::array<int, 3>{centre, b, a});
        }
    }
}

XFile singleMesh(const std::string& name, XMesh mesh)
{
    XFrame frame;
    frame.name = name;
    frame.mesh = std::move(mesh);
    XFile file;
    file.frames.push_back(std::move(frame));
    return file;
}

// Light falling off towards the edges of each face, around the middle value the object shader
// doubles, with a little grime so that neighbouring crates do not look stamped.
Image makeLightmap(std::uint32_t seed)
{
    constexpr int size = 64;
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres, so edge is about 0.008 at the outer texels and 0.49 at the middle
            // ones.
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double edge = std::min(std::min(u, 1.0 - u), std::min(v, 1.0 - v));
            // Ranges from 0.4 to 0.57. For example, a border texel gets about 0.40 plus grime,
            // while any texel 0.2 or more from an edge gets 0.52 plus grime. Frequency 4 with
            // period 4 makes the map tile.
            const double light = 0.4 + 0.12 * smoothstep(0.0, 0.2, edge) + 0.05 * periodicFbm(seed, u * 4.0, v * 4.0, {4, 4}, 2, 0.5);
            image.setColour(x, y, {light, light, light});
        }
    }
    return image;
}

} // namespace

XFile makeCrate()
{
    XMesh mesh;
    mesh.name = "CrateMesh";
    mesh.materialTextures = {"crate.png"};
    addCube(mesh, kCrateHalf);
    return singleMesh("Crate", std::move(mesh));
}

XFile makeBarrel()
{
    XMesh mesh;
    mesh.name = "BarrelMesh";
    mesh.materialTextures = {"barrel.png"};
    addBarrel(mesh);
    return singleMesh("Barrel", std::move(mesh));
}

Image makeCrateTexture()
{
    constexpr int size = 64;
    Image image(size, size, 3);
    const Colour wood{0.55, 0.38, 0.2};
    const Period period{4, 4};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // x / 16 spans exactly one noise period over 64 columns; y / 4 repeats every 16 rows.
            // Both tile.
            const double grain = periodicFbm(0xC7A7Eu, x / 16.0, y / 4.0, period, 3, 0.5);
            const bool frame = x < 6 || x >= size - 6 || y < 6 || y >= size - 6;
            // Interior seams fall on rows 13, 26, 39 and 52.
            const bool seam = !frame && y % 13 == 0;
            // By precedence, seams take a flat 0.35 with no grain added.
            const double shade = seam ? 0.35 : (frame ? 1.15 : 0.9) + 0.25 * grain;
            image.setColour(x, y, scaled(wood, shade));
        }
    }
    return image;
}

Image makeBarrelTexture()
{
    constexpr int size = 64;
    Image image(size, size, 3);
    const Colour wood{0.5, 0.32, 0.17};
    const Colour iron{0.22, 0.22, 0.24};
    const Period period{4, 4};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double grain = periodicFbm(0xBA4E1u, x / 4.0, y / 16.0, period, 3, 0.5);
            // Hoops are tested first, so they cover the stave seams.
            const bool hoop = (y >= 10 && y < 15) || (y >= 49 && y < 54);
            // Every 8th column, matching each stave's share of u in addBarrel.
            const bool seam = x % (size / kStaves) == 0;
            if (hoop) {
                image.setColour(x, y, scaled(iron, 0.9 + 0.2 * grain));
            } else {
                image.setColour(x, y, scaled(wood, seam ? 0.4 : 0.85 + 0.3 * grain));
            }
        }
    }
    return image;
}

bool writePhysicsProps(const std::filesystem::path& gameDir, std::ostream& errors)
{
    std::error_code error;
    std::filesystem::create_directories(gameDir / "models", error);
    // The seeds of each model and its lightmap below differ from the colour textures' seeds.
    const std::pair<const char*, XFile> models[] = {{"crate.x", makeCrate()}, {"barrel.x", makeBarrel()}};
    for (const auto& [name, model] : models) {
        const std::filesystem::path path = gameDir / "models" / name;
        if (!writeXFile(model, path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    std::filesystem::create_directories(gameDir / "textures", error);
    const std::pair<const char*, std::uint32_t> lightmaps[] = {{"crate_lightmap.bmp", 0xC7A7Fu}, {"barrel_lightmap.bmp", 0xBA4E2u}};
    for (const auto& [name, seed] : lightmaps) {
        const std::filesystem::path path = gameDir / "textures" / name;
        if (!writeBmp(makeLightmap(seed), path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace content
