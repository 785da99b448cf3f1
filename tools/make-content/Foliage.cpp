/*
 * Builds the demo's tree and water-tile meshes and procedurally paints their textures and the
 * trees' lightmaps, then writes them under the game folder. Meshes are made only of quads:
 * treeMesh sets the material list, addTrunk and addCrown append quads through addQuad, and
 * singleMesh wraps the mesh in a one-frame XFile. Each texture is filled pixel by pixel from
 * seeded periodic noise, so every run yields the same images. writeFoliage writes the models, then
 * the PNG textures, then the BMP lightmaps, stopping at the first write that fails.
 */
#include "Foliage.h"

#include "Shaping.h"
#include "ValueNoise.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <vector>

namespace content {
namespace {

// The crown spans 8 to 26 and the trunk tops out at 12, so the lower cards overlap the trunk's top
// and the tree's full height is kCrownTop.
constexpr float kTrunkHeight = 12.0f;
constexpr float kCrownBottom = 8.0f;
constexpr float kCrownTop = 26.0f;
constexpr float kCrownHalfWidth = 8.0f;
// Material indices into the list set by treeMesh: bark.png is 0 and leaves.png is 1.
constexpr int kBark = 0;
constexpr int kLeaves = 1;

// Directions round a circle as exact constants (no trigonometry, so the files never change).
constexpr std::array<std::array<float, 2>, 6> kHexagon{
    {{1.0f, 0.0f}, {0.5f, 0.8660254f}, {-0.5f, 0.8660254f}, {-1.0f, 0.0f}, {-0.5f, -0.8660254f}, {0.5f, -0.8660254f}}};
// The far tree's coarser circle: four sides and two crown cards.
constexpr std::array<std::array<float, 2>, 4> kSquare{{{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}}};

// Every quad gets four fresh vertices, so no vertex is shared between quads and each quad keeps
// its own UVs. The fan (0,1,2),(0,2,3) means the corners must be passed in winding order. One
// material per triangle keeps faceMaterials the same length as faces.
void addQuad(XMesh& mesh, const std::array<XVector, 4>& corners, const std::array<std::array<float, 2>, 4>& uvs,
             int material)
{
    const int base = int(mesh.positions.size());
    for (std::size_t i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.uvs.push_back(uvs[i]);
    }
    mesh.faces.push_back({base, base + 1, base + 2});
    mesh.faces.push_back({base, base + 2, base + 3});
    mesh.faceMaterials.insert(mesh.faceMaterials.end(), {material, material});
}

// Sides from the ground to the trunk's top, narrowing upwards; `sides` runs counter-clockwise seen
// from above, so each side's corners run clockwise seen from outside.
template <std::size_t N>
void addTrunk(XMesh& mesh, const std::array<std::array<float, 2>, N>& sides, float radius)
{
    // The top ring is 60% of the base, e.g. radius 0.9 narrows to 0.54 at the trunk's top.
    const float top = radius * 0.6f;
    for (std::size_t s = 0; s < N; ++s) {
        const auto& a = sides[s];
        const auto& b = sides[(s + 1) % N];
        // Each side takes a 1/N slice of the bark's width, so the texture wraps the trunk exactly
        // once; with the hexagon, side 2 spans u 2/6 to 3/6.
        const float u0 = float(s) / N, u1 = float(s + 1) / N;
        // Corners run b-ground, b-top, a-top, a-ground, with v = 1 at the ground and 0 at the top.
        addQuad(mesh,
                {XVector{b[0] * radius, 0.0f, b[1] * radius}, XVector{b[0] * top, kTrunkHeight, b[1] * top},
                 XVector{a[0] * top, kTrunkHeight, a[1] * top}, XVector{a[0] * radius, 0.0f, a[1] * radius}},
                {{{u1, 1.0f}, {u1, 0.0f}, {u0, 0.0f}, {u0, 1.0f}}}, kBark);
    }
}

// Vertical cards through the trunk's axis, one per direction, drawn from both sides by the shader.
template <std::size_t N>
void addCrown(XMesh& mesh, const std::array<std::array<float, 2>, N>& directions, std::size_t cards)
{
    // `cards` must not exceed N. A card spans from -d to +d, so opposite directions give the same
    // card and only the first half is needed: three hexagon cards at 0, 60 and 120 degrees, or the
    // square's x and z cards.
    for (std::size_t c = 0; c < cards; ++c) {
        const auto& d = directions[c];
        // Each card is 2 * kCrownHalfWidth = 16 units wide.
        const float x = d[0] * kCrownHalfWidth, z = d[1] * kCrownHalfWidth;
        addQuad(mesh,
                {XVector{-x, kCrownBottom, -z}, XVector{-x, kCrownTop, -z}, XVector{x, kCrownTop, z},
                 XVector{x, kCrownBottom, z}},
                {{{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}}, kLeaves);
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

XMesh treeMesh(const std::string& name)
{
    XMesh mesh;
    mesh.name = name;
    mesh.materialTextures = {"bark.png", "leaves.png"};
    return mesh;
}

// Darker towards the roots, around the middle value the tree shader doubles.
Image makeTreeLightmap(double roots)
{
    // Only the row matters, so every column is identical.
    constexpr int size = 32;
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows above 30% of the height stay at 0.5 and shade towards `roots` at the bottom.
            // With roots 0.3, the last row gives t ≈ 0.984, smoothstep ≈ 0.998 and light ≈ 0.30.
            const double light = lerp(0.5, roots, smoothstep(0.3, 1.0, (y + 0.5) / size));
            image.setColour(x, y, {light, light, light});
        }
    }
    return image;
}

} // namespace

XFile makeTree()
{
    XMesh mesh = treeMesh("TreeMesh");
    addTrunk(mesh, kHexagon, 0.9f);
    addCrown(mesh, kHexagon, 3);
    return singleMesh("Tree", std::move(mesh));
}

XFile makeFarTree()
{
    XMesh mesh = treeMesh("FarTreeMesh");
    addTrunk(mesh, kSquare, 0.9f);
    addCrown(mesh, kSquare, 2);
    return singleMesh("FarTree", std::move(mesh));
}

XFile makeWaterTile()
{
    constexpr int squares = 4;
    constexpr float half = 32.0f;
    // 64 units over 4 squares gives 16-unit squares, each taking a quarter of the texture in u and
    // v.
    constexpr float step = 2.0f * half / squares;
    XMesh mesh;
    mesh.name = "WaterTileMesh";
    mesh.materialTextures = {""};
    for (int row = 0; row < squares; ++row) {
        for (int column = 0; column < squares; ++column) {
            const float x0 = -half + column * step, x1 = x0 + step;
            const float z0 = -half + row * step, z1 = z0 + step;
            const float u0 = float(column) / squares, u1 = float(column + 1) / squares;
            const float v0 = float(row) / squares, v1 = float(row + 1) / squares;
            // Clockwise seen from above.
            addQuad(mesh, {XVector{x0, 0.0f, z0}, XVector{x0, 0.0f, z1}, XVector{x1, 0.0f, z1}, XVector{x1, 0.0f, z0}},
                    {{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}}, 0);
        }
    }
    return singleMesh("WaterTile", std::move(mesh));
}

Image makeBark()
{
    constexpr int width = 64, height = 128;
    Image image(width, height, 3);
    const Colour bark{0.36, 0.26, 0.17};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The multiplier ranges from 0.4 to 1.25: furrows lift up to 0.7 and knots take away
            // up to 0.15.
            const double furrow = periodicFbm(0xBA4Cu, x / 6.0, y / 40.0, {16, 4}, 3, 0.5);
            const double knot = periodicNoise(0x4B07u, x / 16.0, y / 16.0, {4, 8});
            image.setColour(x, y, scaled(bark, 0.55 + 0.7 * smoothstep(0.25, 0.75, furrow) - 0.15 * smoothstep(0.7, 0.9, knot)));
        }
    }
    return image;
}

// Clusters of leaves fill the card's middle and thin out towards its edges.
Image makeLeaves()
{
    constexpr int size = 128;
    Image image(size, size, 4);
    const Colour dark{0.10, 0.26, 0.07};
    const Colour light{0.32, 0.55, 0.16};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            // The distance to the nearest border in UV: 0 on the edge and 0.5 at the centre.
            const double edge = std::min(std::min(u, 1.0 - u), std::min(v, 1.0 - v));
            const double clusters = periodicFbm(0x1EAFu, u * 8.0, v * 8.0, {8, 8}, 3, 0.55);
            // The edge bonus is full once edge reaches 0.35. Against the 0.5 alpha cut, clusters
            // need more than 0.35 in the middle but more than 0.7 on the border, which thins the
            // leaves outward.
            const double fill = clusters + 0.35 * smoothstep(0.0, 0.35, edge) - 0.2;
            const double shade = periodicNoise(0x5EADu, u * 16.0, v * 16.0, {16, 16});
            // Alpha is a hard 0 or 1 for the shader's cut-out test. Shade is reduced by up to 40%
            // towards the bottom (v = 1).
            image.setColour(x, y, mix(dark, light, shade * (1.0 - 0.4 * v)), fill > 0.5 ? 1.0 : 0.0);
        }
    }
    return image;
}

// Blades rise from the bottom edge, each leaning a little and tapering to a point.
Image makeGrassTuft()
{
    constexpr int size = 64;
    constexpr int blades = 14;
    Image image(size, size, 4);
    const Colour base{0.16, 0.34, 0.08};
    const Colour tip{0.50, 0.66, 0.24};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double height = 1.0 - (y + 0.5) / size;  // 0 at the bottom edge
            double cover = 0.0;
            for (int b = 0; b < blades; ++b) {
                const double root = (b + 0.5) / blades;
                // Lean and height are sampled at points that depend only on the blade, so they are
                // fixed per blade and the same for every pixel.
                const double lean = (periodicNoise(0x6A55u, b * 1.7, 0.5, {64, 64}) - 0.5) * 0.5;
                const double tall = 0.55 + 0.45 * periodicNoise(0x7A11u, b * 2.3, 1.5, {64, 64});
                // The offset grows with height, so a blade bends most near its tip.
                const double centre = root + lean * height;
                // The half-width is 0.035 at the root, about 4.5 pixels across at 64 pixels, and
                // shrinks to zero at the blade's own height `tall`.
                const double width = 0.035 * (1.0 - height / tall);
                // Cover is all or nothing, so overlapping blades simply stay opaque.
                if (height < tall && std::fabs((x + 0.5) / size - centre) < width) cover = 1.0;
            }
            image.setColour(x, y, mix(base, tip, height), cover);
        }
    }
    return image;
}

Image makeFloorGrass()
{
    constexpr int size = 64;
    Image image(size, size, 4);
    const Colour low{0.18, 0.36, 0.10};
    const Colour high{0.40, 0.58, 0.20};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double tufts = periodicFbm(0xF100u, x / 6.0, y / 6.0, {11, 11}, 3, 0.5);
            const double shade = periodicNoise(0xF1A7u, x / 3.0, y / 3.0, {22, 22});
            // Alpha is cut at 0.5, leaving gaps where the tuft noise is low.
            image.setColour(x, y, mix(low, high, shade), tufts > 0.5 ? 1.0 : 0.0);
        }
    }
    return image;
}

Image makeWater()
{
    constexpr int size = 128;
    Image image(size, size, 3);
    const Colour deep{0.10, 0.26, 0.42};
    const Colour shallow{0.22, 0.46, 0.58};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double ripple = periodicFbm(0x3A7Eu, x / 16.0, y / 16.0, {8, 8}, 4, 0.5);
            image.setColour(x, y, mix(deep, shallow, ripple));
        }
    }
    return image;
}

// Bright lines where two ripple fields are both near their middle value.
Image makeCaustics()
{
    constexpr int size = 128;
    Image image(size, size, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double a = periodicNoise(0xCA05u, x / 16.0, y / 16.0, {8, 8});
            const double b = periodicNoise(0xCA06u, x / 11.0 + 3.0, y / 13.0, {8, 8});
            // Each term is 1 where its field is exactly 0.5 and fades to 0 at a distance of 0.08.
            // The sum can reach 2 where lines cross, so it is clamped.
            const double line = (1.0 - smoothstep(0.0, 0.08, std::fabs(a - 0.5))) + (1.0 - smoothstep(0.0, 0.08, std::fabs(b - 0.5)));
            const double light = 0.2 + 0.6 * clamp01(line);
            // Light runs from 0.2 to 0.8, with red scaled by 0.9 for a cool tint.
            image.setColour(x, y, {light * 0.9, light, light});
        }
    }
    return image;
}

bool writeFoliage(const std::filesystem::path& gameDir, std::ostream& errors)
{
    // A folder that cannot be created is not reported here; the write into it fails and is
    // reported instead.
    std::error_code error;
    std::filesystem::create_directories(gameDir / "models", error);
    std::filesystem::create_directories(gameDir / "textures", error);
    // All three models are built before the first one is written.
    const std::pair<const char*, XFile> models[] = {
        {"tree.x", makeTree()}, {"tree_far.x", makeFarTree()}, {"water_tile.x", makeWaterTile()}};
    for (const auto& [name, model] : models) {
        const std::filesystem::path path = gameDir / "models" / name;
        if (!writeXFile(model, path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    const std::pair<const char*, Image> images[] = {
        {"bark.png", makeBark()},         {"leaves.png", makeLeaves()},         {"grass_tuft.png", makeGrassTuft()},
        {"floor_grass.png", makeFloorGrass()}, {"water.png", makeWater()}, {"caustics.png", makeCaustics()}};
    for (const auto& [name, image] : images) {
        const std::filesystem::path path = gameDir / "textures" / name;
        if (!writePng(image, path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    // Roots of 0.5 make the leaves' lightmap a flat 0.5, since lerp(0.5, 0.5, t) is constant. Only
    // the bark darkens towards its base.
    const std::pair<const char*, Image> lightmaps[] = {{"bark_lightmap.bmp", makeTreeLightmap(0.3)},
                                                        {"leaves_lightmap.bmp", makeTreeLightmap(0.5)}};
    for (const auto& [name, image] : lightmaps) {
        const std::filesystem::path path = gameDir / "textures" / name;
        if (!writeBmp(image, path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace content
