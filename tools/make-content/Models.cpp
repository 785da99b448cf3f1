/*
 * Builds the demo's static scenery and its textures. The meshes are assembled in a MeshBuilder:
 * the boulder from a twice-subdivided icosahedron pushed out by noise, the wall from boxes. xFile
 * then turns them into text X files, and the collision file lists the body box's triangles as
 * plain numbers. The stone wall and detail images are filled from stoneAt, lattice values and
 * periodic noise, and the lightmaps go straight out as BMP bytes. writeModels writes the model
 * table first, then the lightmaps.
 */
#include "Models.h"

#include "LatticeHash.h"
#include "Shaping.h"
#include "ValueNoise.h"

#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

namespace content {
namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// sqrt is exact in IEEE arithmetic, so normalising keeps the files byte for byte reproducible.
Vec normalised(Vec a) { return a * (1.0 / std::sqrt(dot(a, a))); }

// A mesh as an X file holds it: vertices with normals and texture coordinates, triangles whose
// corners run clockwise seen from the front, one material.
struct MeshBuilder {
    // Parallel arrays: entry i of positions, normals and uvs describes vertex i, and faces hold
    // those indices. That is why xFile can reuse the face list for MeshNormals, and why addVertex
    // appends to all three at once.
    std::vector<Vec> positions;
    std::vector<Vec> normals;
    std::vector<std::array<double, 2>> uvs;
    std::vector<std::array<int, 3>> faces;

    int addVertex(Vec position, Vec normal, double u, double v) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back({u, v});
        return int(positions.size()) - 1;
    }
};

std::string number(double value) {
    char text[32];
    // -0.0 compares equal to 0.0, so the ternary hands snprintf a positive zero; other values
    // print with four fixed decimals, 4.5 as 4.5000.
    std::snprintf(text, sizeof text, "%.4f", value == 0.0 ? 0.0 : value);  // no "-0.0000"
    return text;
}

std::string vectorList(const std::vector<Vec>& vectors) {
    // The count comes first, then the entries separated by commas, the last closed by an extra
    // semicolon: two vectors give "2;", "  a; b; c;," and "  d; e; f;;".
    std::string text = std::to_string(vectors.size()) + ";\n";
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const Vec& v = vectors[i];
        text += "  " + number(v.x) + "; " + number(v.y) + "; " + number(v.z) + ";" + (i + 1 < vectors.size() ? ",\n" : ";\n");
    }
    return text;
}

std::string faceList(const std::vector<std::array<int, 3>>& faces) {
    std::string text = std::to_string(faces.size()) + ";\n";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const auto& f = faces[i];
        text += "  3; " + std::to_string(f[0]) + ", " + std::to_string(f[1]) + ", " + std::to_string(f[2]) + ";" +
                (i + 1 < faces.size() ? ",\n" : ";\n");
    }
    return text;
}

std::string xFile(const MeshBuilder& mesh, const std::string& name, const std::string& texture) {
    // A white material with power 8, specular 0.2 and no emission, textured by the given file. The
    // frame's identity matrix leaves the coordinates as they stand, and MeshNormals reuses the
    // face list because normals share the vertex indices.
    std::string text = "xof 0303txt 0032\n\n";
    text += "Material " + name + "Material {\n  1.0; 1.0; 1.0; 1.0;;\n  8.0;\n  0.2; 0.2; 0.2;;\n  0.0; 0.0; 0.0;;\n";
    text += "  TextureFilename { \"" + texture + "\"; }\n}\n\n";
    text += "Frame " + name + " {\n  FrameTransformMatrix {\n    1.0, 0.0, 0.0, 0.0,\n    0.0, 1.0, 0.0, 0.0,\n"
            "    0.0, 0.0, 1.0, 0.0,\n    0.0, 0.0, 0.0, 1.0;;\n  }\n";
    text += "  Mesh " + name + "Mesh {\n" + vectorList(mesh.positions) + faceList(mesh.faces);
    text += "  MeshNormals {\n" + vectorList(mesh.normals) + faceList(mesh.faces) + "  }\n";
    text += "  MeshTextureCoords {\n  " + std::to_string(mesh.uvs.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.uvs.size(); ++i) {
        text += "  " + number(mesh.uvs[i][0]) + "; " + number(mesh.uvs[i][1]) + ";" + (i + 1 < mesh.uvs.size() ? ",\n" : ";\n");
    }
    text += "  }\n  MeshMaterialList {\n  1;\n  " + std::to_string(mesh.faces.size()) + ";\n";
    // There is one material, and every face is given index 0; the closing braces end the material
    // list, the mesh and the frame.
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) text += i + 1 < mesh.faces.size() ? "  0,\n" : "  0;;\n";
    text += "  { " + name + "Material }\n  }\n  }\n}\n";
    return text;
}

// --- the boulder -------------------------------------------------------------------------------

constexpr std::uint32_t rockSeed = 0x726f636bu;
constexpr double rockRadius = 4.5;

// The twelve corners and twenty faces of an icosahedron on the unit sphere.
void icosahedron(std::vector<Vec>& points, std::vector<std::array<int, 3>>& faces) {
    // t is the golden ratio: the corners lie on three orthogonal golden rectangles, and
    // normalising puts all twelve on the unit sphere.
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    const Vec corners[] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vec& c : corners) points.push_back(normalised(c));
    faces = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
             {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
}

// Each triangle into four, the new corners pushed out onto the sphere; shared edges share corners.
void subdivide(std::vector<Vec>& points, std::vector<std::array<int, 3>>& faces) {
    // Midpoints are keyed by the edge's sorted index pair, so the two triangles on either side of
    // an edge get the same new vertex and no crack opens. Starting from 12 points and 20 faces,
    // one pass gives 42 and 80, two give 162 and 320.
    std::map<std::pair<int, int>, int> middles;
    const auto middle = [&](int a, int b) {
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        if (const auto found = middles.find(key); found != middles.end()) return found->second;
        points.push_back(normalised((points[std::size_t(a)] + points[std::size_t(b)]) * 0.5));
        return middles[key] = int(points.size()) - 1;
    };
    std::vector<std::array<int, 3>> finer;
    for (const auto& f : faces) {
        const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        // The three corner triangles and the middle one keep the parent's corner order, so the
        // winding stays the same throughout.
        finer.push_back({f[0], ab, ca});
        finer.push_back({f[1], bc, ab});
        finer.push_back({f[2], ca, bc});
        finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
}

// Lumps and facets: two layers of noise over the direction, the boulder squat and sunk a little.
Vec rockSurface(Vec direction) {
    const Period period{64, 64};
    const double lumps = periodicFbm(rockSeed, 8.0 + direction.x * 3.0 + direction.z * 1.3, 8.0 + direction.y * 3.0, period, 3, 0.5);
    const double facets = periodicFbm(rockSeed + 1, 8.0 + direction.z * 5.0, 8.0 + direction.x * 5.0 + direction.y * 2.0, period, 2, 0.5);
    // With both noises at 0 the radius is 4.5 × 0.8 = 3.6; the height is then squashed to 0.65 and
    // lowered by 0.6, and the depth is scaled by 0.9.
    const double radius = rockRadius * (0.8 + 0.35 * lumps + 0.15 * facets);
    return {direction.x * radius, direction.y * radius * 0.65 - 0.6, direction.z * radius * 0.9};
}

MeshBuilder rockMesh() {
    std::vector<Vec> directions;
    std::vector<std::array<int, 3>> faces;
    icosahedron(directions, faces);
    subdivide(directions, faces);
    subdivide(directions, faces);

    MeshBuilder mesh;
    // Each vertex normal sums the raw cross products of the faces around it, so larger faces count
    // for more; the sum is normalised only when the vertex is added.
    std::vector<Vec> normals(directions.size(), {0, 0, 0});
    std::vector<Vec> surface;
    for (const Vec& d : directions) surface.push_back(rockSurface(d));
    for (auto f : faces) {
        // Clockwise seen from outside: the left-handed face normal must point away from the centre.
        Vec n = cross(surface[std::size_t(f[1])] - surface[std::size_t(f[0])], surface[std::size_t(f[2])] - surface[std::size_t(f[0])]);
        if (dot(n, directions[std::size_t(f[0])]) < 0.0) {
            std::swap(f[1], f[2]);
            n = n * -1.0;
        }
        for (const int corner : f) normals[std::size_t(corner)] = normals[std::size_t(corner)] + n;
        mesh.faces.push_back(f);
    }
    // Planar coordinates mixed from two axes: no seam anywhere on the stone.
    for (std::size_t i = 0; i < surface.size(); ++i) {
        const Vec& p = surface[i];
        mesh.addVertex(p, normalised(normals[i]), p.x * 0.22 + p.z * 0.12, -p.y * 0.22 + p.z * 0.1);
    }
    return mesh;
}

// --- the wall -------------------------------------------------------------------------------------

constexpr double wallHalfLength = 8.0;
constexpr double wallHalfThickness = 0.75;
constexpr double wallBottom = -2.0;  // below the ground, so a slope never shows daylight under it
constexpr double wallTop = 6.0;
constexpr double merlonHeight = 1.2;
constexpr double textureUnits = 4.0;  // world units per repeat of the stone texture

// The six faces of a box, each with its own corners so that every face keeps a flat normal.
// Texture coordinates follow the face's own horizontal and vertical extent.
void addBox(MeshBuilder& mesh, Vec low, Vec high) {
    // Each face is a quad with four vertices of its own, split along the diagonal from origin to
    // origin + up + across, so a box always adds 24 vertices and 12 triangles.
    struct Face {
        Vec normal, origin, across, up;  // corners: origin, +up, +up+across, +across (clockwise from outside)
    };
    const Vec size = high - low;
    const Face faces[] = {
        {{0, 0, -1}, {low.x, low.y, low.z}, {size.x, 0, 0}, {0, size.y, 0}},
        {{0, 0, 1}, {high.x, low.y, high.z}, {-size.x, 0, 0}, {0, size.y, 0}},
        {{-1, 0, 0}, {low.x, low.y, high.z}, {0, 0, -size.z}, {0, size.y, 0}},
        {{1, 0, 0}, {high.x, low.y, low.z}, {0, 0, size.z}, {0, size.y, 0}},
        {{0, 1, 0}, {low.x, high.y, low.z}, {size.x, 0, 0}, {0, 0, size.z}},
        {{0, -1, 0}, {low.x, low.y, high.z}, {size.x, 0, 0}, {0, 0, -size.z}},
    };
    for (const Face& f : faces) {
        const double across = std::sqrt(dot(f.across, f.across)) / textureUnits;
        const double up = std::sqrt(dot(f.up, f.up)) / textureUnits;
        // u comes from x plus z and v from minus y, both in repeats of 4 world units, so the stone
        // pattern carries on across neighbouring faces and its top points up in the image. The
        // body's front face, origin (-8, -2, -0.75), gets u0 -2.1875 spanning 4 repeats and v
        // running from 0.5 to -1.5.
        const double u0 = (f.origin.x + f.origin.z) / textureUnits;
        const double v0 = -f.origin.y / textureUnits;
        const int a = mesh.addVertex(f.origin, f.normal, u0, v0);
        const int b = mesh.addVertex(f.origin + f.up, f.normal, u0, v0 - up);
        const int c = mesh.addVertex(f.origin + f.up + f.across, f.normal, u0 + across, v0 - up);
        const int d = mesh.addVertex(f.origin + f.across, f.normal, u0 + across, v0);
        mesh.faces.push_back({a, b, c});
        mesh.faces.push_back({a, c, d});
    }
}

MeshBuilder wallMesh() {
    MeshBuilder mesh;
    addBox(mesh, {-wallHalfLength, wallBottom, -wallHalfThickness}, {wallHalfLength, wallTop, wallHalfThickness});
    // Four merlons, each 2 units wide, spanning -7.5..-5.5, -3.5..-1.5, 0.5..2.5 and 4.5..6.5 on
    // top of the body.
    for (int m = 0; m < 4; ++m) {
        const double left = -wallHalfLength + 0.5 + m * 4.0;
        addBox(mesh, {left, wallTop, -wallHalfThickness}, {left + 2.0, wallTop + merlonHeight, wallHalfThickness});
    }
    return mesh;
}

// --- textures -------------------------------------------------------------------------------------

constexpr std::uint32_t wallSeed = 0x77616c6cu;
constexpr int wallTextureSize = 256;
constexpr int courses = 8;       // rows of stones per repeat
constexpr int stonesPerCourse = 4;

// Where a texel lies among the stones: the stone's lattice cell and how deep inside it (0 at a joint).
struct StoneCell {
    int column, row;
    double depth;
};

StoneCell stoneAt(double u, double v) {
    // v in 0..1 gives rows 0..7, and odd rows shift by half a stone. With u below 1 a shifted
    // column can reach 4, which the modulo folds back to 0, so the stone on the left and right
    // edges gets one tint and the texture tiles. Example: u 0.1, v 0.2 gives row 1, column
    // position 0.9, column 0, fx 0.9, fy 0.6 and depth min(0.1 × 2, 0.4) = 0.2.
    const double rowPosition = v * courses;
    const int row = int(std::floor(rowPosition));
    const double offset = (row % 2) * 0.5;  // running bond
    const double columnPosition = u * stonesPerCourse + offset;
    const int column = int(std::floor(columnPosition));
    const double fx = columnPosition - column, fy = rowPosition - row;
    // Both distances in course heights: a stone is twice as wide as a course is high.
    const double edge = std::min(std::min(fx, 1.0 - fx) * courses / stonesPerCourse, std::min(fy, 1.0 - fy));
    return {((column % stonesPerCourse) + stonesPerCourse) % stonesPerCourse, row, edge};
}

double lightmapGrime(std::uint32_t seed, int x, int y, int size) {
    const double u = x / double(size), v = y / double(size);
    // Sampling at u × 4 with a period of 4 makes the grime tile across the 64 texels.
    return 0.44 + 0.1 * periodicFbm(seed, u * 4.0, v * 4.0, {4, 4}, 3, 0.5);
}

bool writeLightmap(const std::filesystem::path& path, std::uint32_t seed) {
    // Built as raw bytes rather than an Image: each grey byte is repeated into three channels, and
    // the rows are packed tightly for stb's BMP writer.
    constexpr int size = 64;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t grey = toByte(lightmapGrime(seed, x, y, size));
            bytes.insert(bytes.end(), {grey, grey, grey});
        }
    }
    return stbi_write_bmp(path.c_str(), size, size, 3, bytes.data()) != 0;
}

constexpr ModelFile models[] = {
    {"rock.x", makeRockModel},
    {"stonewall.x", makeWallModel},
    {"stonewall.col", makeWallCollision},
};

// writeModels seeds lightmap i with wallSeed + 16 + i, so each file gets its own grime.
constexpr const char* lightmaps[] = {"rock_lightmap.bmp", "stonewall_lightmap.bmp"};

} // namespace

std::string makeRockModel() { return xFile(rockMesh(), "Rock", "rock.png"); }

std::string makeWallModel() { return xFile(wallMesh(), "Wall", "stonewall.png"); }

// The wall's body only: the battlements stand above anything that walks into the wall.
std::string makeWallCollision() {
    MeshBuilder body;
    // The same box wallMesh adds first, at the same coordinates, so collision ends at the wall
    // top.
    addBox(body, {-wallHalfLength, wallBottom, -wallHalfThickness}, {wallHalfLength, wallTop, wallHalfThickness});
    std::string text;
    for (const auto& face : body.faces) {
        for (const int corner : face) {
            const Vec& p = body.positions[std::size_t(corner)];
            // Each triangle becomes one line of three corners, corners separated by two spaces;
            // back() turns the last trailing space into the newline, giving 12 lines for the box.
            text += number(p.x) + " " + number(p.y) + " " + number(p.z) + "  ";
        }
        text.back() = '\n';
    }
    return text;
}

Image makeStoneWall() {
    Image image(wallTextureSize, wallTextureSize, 4);
    for (int y = 0; y < wallTextureSize; ++y) {
        for (int x = 0; x < wallTextureSize; ++x) {
            const double u = x / double(wallTextureSize), v = y / double(wallTextureSize);
            const StoneCell stone = stoneAt(u, v);
            // Every texel of a stone shares its cell, so each of the 8 × 4 stones in a repeat has
            // a single tint.
            const double tint = latticeValue(wallSeed, stone.column, stone.row);
            // Noise sampled at u × 16 with period 16 repeats exactly across the texture, which
            // keeps it seamless.
            const double surface = periodicFbm(wallSeed + 1, u * 16.0, v * 16.0, {16, 16}, 4, 0.5);
            const double mortar = 1.0 - smoothstep(0.02, 0.06, stone.depth);
            const Colour stoneColour = scaled(mix({0.46, 0.44, 0.40}, {0.62, 0.58, 0.50}, tint), 0.8 + 0.4 * surface);
            const Colour colour = mix(stoneColour, {0.30, 0.29, 0.27}, mortar);
            // Alpha stands for height: 0.35 at a joint, reaching full by depth 0.12, then shaded
            // by the surface noise, so a joint with zero noise reads 0.35 × 0.85 ≈ 0.30.
            const double height = clamp01((0.35 + 0.65 * smoothstep(0.0, 0.12, stone.depth)) * (0.85 + 0.15 * surface));
            image.setColour(x, y, colour, height);
        }
    }
    return image;
}

Image makeDetail() {
    constexpr int size = 128;
    Image image(size, size, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = x / double(size), v = y / double(size);
            // As with the wall, u × 16 against a period of 16 lets the grain tile.
            image.setGrey(x, y, 0.42 + 0.16 * periodicFbm(0x64657461u, u * 16.0, v * 16.0, {16, 16}, 3, 0.6));
        }
    }
    return image;
}

std::span<const ModelFile> modelFiles() { return models; }

std::span<const char* const> lightmapFiles() { return lightmaps; }

bool writeModels(const std::filesystem::path& gameDir, std::ostream& errors) {
    const std::filesystem::path folder = gameDir / "models";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::create_directories(gameDir / "textures", error);
    if (error) {
        errors << "make-content: cannot create " << folder.string() << ": " << error.message() << '\n';
        return false;
    }
    for (const ModelFile& model : models) {
        const std::filesystem::path path = folder / model.name;
        // Binary mode keeps the newlines exactly as written, so the text files have the same bytes
        // on every platform.
        std::ofstream out(path, std::ios::binary);
        // Checking the flush also catches a failure that only shows when buffered text reaches the
        // file; the first failure returns at once, and files already written stay in place.
        if (!(out << model.make()) || !out.flush()) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(lightmaps); ++i) {
        const std::filesystem::path path = gameDir / "textures" / lightmaps[i];
        if (!writeLightmap(path, wallSeed + 16 + std::uint32_t(i))) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace content
