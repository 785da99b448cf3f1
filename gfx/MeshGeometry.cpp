/*
 * Prepares mesh geometry for the device and derives new data from it. optimizeGeometry sorts the
 * faces by attribute, reorders each attribute run for the vertex cache, drops and renumbers unused
 * vertices, and reads the attribute table off the sorted runs. tangentSpaceGeometry rebuilds the
 * vertices in the fixed tangent-space layout from summed face normals and u directions.
 * buildDetailLevels makes a ladder of simplified index sets, shrinking each subset in proportion,
 * and detailLevelFor picks the rung nearest a wanted face count. All of them read positions
 * through floatElementOffset.
 */
#include "gfx/MeshGeometry.h"

#include "gfx/D3DConstants.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace gfx {
namespace {

// How far, relative to the mesh's extent, a simplified surface may stray from the full one: without
// bound, since the face count that content asks for is what a level must reach.
constexpr float kSimplifyError = 1e9f;

// Each level of the ladder has at most this many times fewer faces than the one above it, so the
// level nearest any wanted face count is within 10% of it.
constexpr float kLadderStep = 1.1f;

unsigned componentsOf(unsigned type)
{
    // Only float types report components; every other type reports 0, so floatElementOffset never
    // picks a non-float element.
    switch (type) {
    case D3DDECLTYPE_FLOAT1: return 1;
    case D3DDECLTYPE_FLOAT2: return 2;
    case D3DDECLTYPE_FLOAT3: return 3;
    case D3DDECLTYPE_FLOAT4: return 4;
    default: return 0;
    }
}

unsigned elementBytes(unsigned type)
{
    // These byte sizes are used only to check that an element fits inside its vertex. Unlisted
    // types count as 4 bytes.
    switch (type) {
    case D3DDECLTYPE_FLOAT1: return 4;
    case D3DDECLTYPE_FLOAT2: return 8;
    case D3DDECLTYPE_FLOAT3: return 12;
    case D3DDECLTYPE_FLOAT4: return 16;
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4: return 8;
    default: return 4;
    }
}

math::Vec3 readVec3(const std::uint8_t* vertex, unsigned offset)
{
    float v[3];
    // memcpy is used because a float read at an arbitrary byte offset in the vertex need not be
    // aligned.
    std::memcpy(v, vertex + offset, sizeof v);
    return {v[0], v[1], v[2]};
}

void writeFloats(std::uint8_t* vertex, unsigned offset, const float* values, std::size_t count)
{
    std::memcpy(vertex + offset, values, count * sizeof(float));
}

// Faces in attribute order; the attribute table follows from the runs.
void sortFacesByAttribute(MeshGeometry& geometry)
{
    std::vector<std::size_t> order(geometry.faceCount());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps faces of the same attribute in their original order, so attributes [2,
    // 0, 2, 0] give the face order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return geometry.faceAttributes[a] < geometry.faceAttributes[b];
    });
    std::vector<std::uint32_t> indices(geometry.indices.size());
    std::vector<std::uint32_t> attributes(order.size());
    for (std::size_t f = 0; f < order.size(); ++f) {
        std::copy_n(geometry.indices.begin() + std::ptrdiff_t(order[f] * 3), 3, indices.begin() + std::ptrdiff_t(f * 3));
        attributes[f] = geometry.faceAttributes[order[f]];
    }
    geometry.indices = std::move(indices);
    geometry.faceAttributes = std::move(attributes);
}

std::vector<MeshSubset> attributeRuns(const MeshGeometry& geometry)
{
    std::vector<MeshSubset> table;
    for (std::size_t f = 0; f < geometry.faceCount(); ++f) {
        const unsigned attribute = geometry.faceAttributes[f];
        // A new subset starts whenever the attribute changes, so after sorting each attribute
        // forms exactly one run.
        if (table.empty() || table.back().attributeId != attribute)
            table.push_back({attribute, unsigned(f), 0, 0, 0});
        ++table.back().faceCount;
    }
    for (MeshSubset& subset : table) {
        const auto first = geometry.indices.begin() + std::ptrdiff_t(subset.faceStart) * 3;
        const auto [low, high] = std::minmax_element(first, first + std::ptrdiff_t(subset.faceCount) * 3);
        subset.vertexStart = *low;
        // The range spans the run's lowest to highest index, including unused vertices in between.
        // Indices 5 to 9 give vertexStart 5 and vertexCount 5.
        subset.vertexCount = *high - *low + 1;
    }
    return table;
}

void optimizeRunsForCache(MeshGeometry& geometry, const std::vector<MeshSubset>& runs)
{
    const std::size_t vertexCount = geometry.vertexCount();
    std::vector<std::uint32_t> ordered;
    for (const MeshSubset& run : runs) {
        std::uint32_t* first = geometry.indices.data() + std::size_t(run.faceStart) * 3;
        const std::size_t count = std::size_t(run.faceCount) * 3;
        ordered.resize(count);
        // Each run is optimised on its own, so faces never move across attribute boundaries. The
        // vertices are not renumbered yet, so the whole mesh's vertex count is passed. The result
        // goes to scratch storage and is then copied back over the run.
        meshopt_optimizeVertexCache(ordered.data(), first, count, vertexCount);
        std::copy(ordered.begin(), ordered.end(), first);
    }
}

// Vertices renumbered by first use; those no face names are dropped.
void compactVertices(MeshGeometry& geometry)
{
    const std::size_t vertexCount = geometry.vertexCount();
    std::vector<unsigned> remap(vertexCount);
    const std::size_t used =
        meshopt_optimizeVertexFetchRemap(remap.data(), geometry.indices.data(), geometry.indices.size(), vertexCount);
    std::vector<std::uint8_t> vertices(used * geometry.stride);
    // The vertices are remapped before the indices are renumbered with the same table, so both
    // agree on the new numbering.
    meshopt_remapVertexBuffer(vertices.data(), geometry.vertices.data(), vertexCount, geometry.stride, remap.data());
    meshopt_remapIndexBuffer(geometry.indices.data(), geometry.indices.data(), geometry.indices.size(), remap.data());
    geometry.vertices = std::move(vertices);
}

math::Vec3 unitOr(math::Vec3 v, math::Vec3 fallback)
{
    const float length = math::length(v);
    // Sums of length 1e-12 or less, as from cancelling or degenerate faces, take the fallback
    // instead of dividing by almost nothing.
    return length > 1e-12f ? v / length : fallback;
}

// Any unit vector at right angles to `n`, for vertices whose faces give no usable u direction.
math::Vec3 perpendicularTo(math::Vec3 n)
{
    // The x axis is used unless n lies close to it, in which case y is used. For a unit n,
    // removing its projection leaves at least sqrt(0.19), about 0.44, to normalise.
    const math::Vec3 axis = std::fabs(n.x) < 0.9f ? math::Vec3{1, 0, 0} : math::Vec3{0, 1, 0};
    return math::normalize(axis - n * math::dot(axis, n));
}

struct FaceFrames {
    std::vector<math::Vec3> normals;
    std::vector<math::Vec3> tangents;
};

// Face normals (clockwise front faces in a left-handed frame) and u directions, summed per vertex
// unnormalised, so larger faces weigh more.
FaceFrames accumulateFrames(const MeshGeometry& source, unsigned positionOffset, std::optional<unsigned> uvOffset)
{
    FaceFrames frames{std::vector<math::Vec3>(source.vertexCount()), std::vector<math::Vec3>(source.vertexCount())};
    const auto uv = [&](std::uint32_t v) {
        float t[2] = {0, 0};
        // Without texture coordinates every uv is (0, 0), so the determinant is 0, the tangent
        // sums stay zero and perpendicularTo supplies the tangents later.
        if (uvOffset)
            std::memcpy(t, source.vertices.data() + std::size_t(v) * source.stride + *uvOffset, sizeof t);
        return math::Vec2{t[0], t[1]};
    };
    const auto position = [&](std::uint32_t v) {
        return readVec3(source.vertices.data() + std::size_t(v) * source.stride, positionOffset);
    };
    for (std::size_t f = 0; f < source.faceCount(); ++f) {
        const std::uint32_t* face = source.indices.data() + f * 3;
        const math::Vec3 p0 = position(face[0]);
        const math::Vec3 e1 = position(face[1]) - p0;
        const math::Vec3 e2 = position(face[2]) - p0;
        // The cross product's length is twice the face's area, which is what weights larger faces
        // more.
        const math::Vec3 normal = math::cross(e1, e2);
        const math::Vec2 d1 = uv(face[1]) - uv(face[0]);
        const math::Vec2 d2 = uv(face[2]) - uv(face[0]);
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        // Solves e1 = T d1.x + B d1.y and e2 = T d2.x + B d2.y for T. A face whose uv determinant
        // is almost zero adds no tangent.
        const math::Vec3 tangent = std::fabs(determinant) > 1e-20f ? (e1 * d2.y - e2 * d1.y) / determinant : math::Vec3{};
        for (int corner = 0; corner < 3; ++corner) {
            frames.normals[face[corner]] += normal;
            frames.tangents[face[corner]] += tangent;
        }
    }
    return frames;
}

// Faces per subset for the next level: `target` faces in all, shared out in proportion to what each
// subset has now, the remainder going to the subsets that lost most to rounding down.
std::vector<unsigned> subsetTargets(const DetailLevel& from, unsigned target)
{
    const std::size_t subsets = from.subsetFaceCount.size();
    std::vector<unsigned> targets(subsets);
    std::vector<double> remainders(subsets);
    unsigned given = 0;
    for (std::size_t s = 0; s < subsets; ++s) {
        // For subsets of 60 and 40 faces at target 91, the shares are 54.6 and 36.4. They round
        // down to 54 and 36, and the leftover face goes to the first subset, which has the larger
        // remainder.
        const double share = double(from.subsetFaceCount[s]) * target / from.faceCount;
        targets[s] = unsigned(share);
        remainders[s] = share - targets[s];
        given += targets[s];
    }
    while (given < target) {
        const std::size_t most = std::size_t(std::max_element(remainders.begin(), remainders.end()) - remainders.begin());
        ++targets[most];
        // Setting the remainder to -1 gives each subset at most one extra face.
        remainders[most] = -1.0;
        ++given;
    }
    return targets;
}

// Simplifies each subset of `from` towards its share of `target` faces. A subset the simplifier
// cannot take down far enough while keeping its shape is thinned by vertex clustering instead, as
// a progressive mesh goes on removing faces whatever the error.
DetailLevel simplifiedLevel(const MeshGeometry& geometry, const DetailLevel& from, unsigned target,
                            unsigned positionOffset)
{
    // This points at the first vertex's position; meshoptimizer steps through the positions by the
    // stride.
    const float* positions = reinterpret_cast<const float*>(geometry.vertices.data() + positionOffset);
    const std::vector<unsigned> targets = subsetTargets(from, target);
    DetailLevel level;
    std::vector<std::uint32_t> simplified;
    for (std::size_t s = 0; s < targets.size(); ++s) {
        const std::uint32_t* indices = from.indices.data() + std::size_t(from.subsetFaceStart[s]) * 3;
        const std::size_t count = std::size_t(from.subsetFaceCount[s]) * 3;
        const std::size_t wanted = std::size_t(targets[s]) * 3;
        simplified.resize(count);
        std::size_t kept = count;
        if (wanted < count) {
            // The first pass keeps the mesh's topology. If it stops above the wanted count, the
            // sloppy simplifier starts again from the subset's original indices, not from the
            // first pass's result.
            kept = meshopt_simplify(simplified.data(), indices, count, positions, geometry.vertexCount(),
                                    geometry.stride, wanted, kSimplifyError, 0, nullptr);
            if (kept > wanted)
                kept = meshopt_simplifySloppy(simplified.data(), indices, count, positions, geometry.vertexCount(),
                                              geometry.stride, wanted, kSimplifyError, nullptr);
        } else {
            // A subset whose target is not below its current count keeps every face unchanged.
            std::copy(indices, indices + count, simplified.begin());
        }
        // Subsets are laid out one after another within the level, and each start is recorded in
        // faces.
        level.subsetFaceStart.push_back(unsigned(level.indices.size() / 3));
        level.subsetFaceCount.push_back(unsigned(kept / 3));
        level.indices.insert(level.indices.end(), simplified.begin(), simplified.begin() + std::ptrdiff_t(kept));
    }
    // The level's total is what was actually kept, which may differ from the target.
    level.faceCount = unsigned(level.indices.size() / 3);
    return level;
}

} // namespace

std::optional<unsigned> MeshGeometry::floatElementOffset(unsigned usage, unsigned components) const
{
    // Only stream 0 with usage index 0 counts. A FLOAT4 also satisfies a request for 3 components,
    // and its first three floats are read.
    for (const VertexElement& element : elements) {
        if (element.stream == 0 && element.usage == usage && element.usageIndex == 0 &&
            componentsOf(element.type) >= components)
            return element.offset;
    }
    return std::nullopt;
}

math::Vec3 MeshGeometry::position(std::size_t vertex) const
{
    // Offset 0 is used when there is no float3 position; validateGeometry refuses geometry without
    // one.
    const unsigned offset = floatElementOffset(D3DDECLUSAGE_POSITION, 3).value_or(0);
    return readVec3(vertices.data() + vertex * stride, offset);
}

const std::vector<VertexElement>& tangentSpaceElements()
{
    // Built once. The offsets 0, 12, 24 and 32, plus the 12-byte tangent, make 44 bytes a vertex.
    static const std::vector<VertexElement> elements{
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
        {0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        {0, 32, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TANGENT, 0},
    };
    return elements;
}

bool validateGeometry(const MeshGeometry& geometry, std::string& error)
{
    // The stride is checked before the modulo, so a zero stride never divides.
    if (geometry.stride == 0 || geometry.vertices.size() % geometry.stride != 0) {
        error = "vertex data is not a whole number of vertices";
        return false;
    }
    for (const VertexElement& element : geometry.elements) {
        // Every element must be in stream 0 and end within the stride; a FLOAT3 at offset 28 needs
        // a stride of at least 40.
        if (element.stream != 0 || element.offset + elementBytes(element.type) > geometry.stride) {
            error = "vertex element outside the vertex";
            return false;
        }
    }
    if (!geometry.floatElementOffset(D3DDECLUSAGE_POSITION, 3)) {
        error = "no float3 position";
        return false;
    }
    // No faces at all is refused. Each face needs three indices and one attribute, so 9 indices
    // need exactly 3 attributes.
    if (geometry.indices.empty() || geometry.indices.size() % 3 != 0 ||
        geometry.faceAttributes.size() != geometry.faceCount()) {
        error = "faces are not three indices and one attribute each";
        return false;
    }
    const std::size_t vertexCount = geometry.vertexCount();
    // Later steps use these values as vertex numbers without checking them again, so any index at
    // or past the vertex count is refused here.
    if (std::any_of(geometry.indices.begin(), geometry.indices.end(), [&](std::uint32_t i) { return i >= vertexCount; })) {
        error = "index past the last vertex";
        return false;
    }
    return true;
}

std::vector<MeshSubset> optimizeGeometry(MeshGeometry& geometry)
{
    sortFacesByAttribute(geometry);
    // The runs come from the sorted faces. Cache optimisation only reorders indices within each
    // run, so the runs stay valid.
    optimizeRunsForCache(geometry, attributeRuns(geometry));
    compactVertices(geometry);
    // The table is recomputed after compaction because the vertex numbers changed, which moves
    // each run's vertex range. Face starts and counts stay the same.
    return attributeRuns(geometry);
}

std::optional<MeshGeometry> tangentSpaceGeometry(const MeshGeometry& source, std::string& error)
{
    const std::optional<unsigned> positionOffset = source.floatElementOffset(D3DDECLUSAGE_POSITION, 3);
    if (!positionOffset) {
        error = "no float3 position";
        return std::nullopt;
    }
    const std::optional<unsigned> uvOffset = source.floatElementOffset(D3DDECLUSAGE_TEXCOORD, 2);
    const FaceFrames frames = accumulateFrames(source, *positionOffset, uvOffset);

    MeshGeometry out;
    out.elements = tangentSpaceElements();
    out.stride = kTangentSpaceStride;
    // Vertices keep their numbering in the new layout, so the indices and attributes are copied
    // unchanged.
    out.indices = source.indices;
    out.faceAttributes = source.faceAttributes;
    // Zero-filled, so a mesh without texture coordinates gets uv (0, 0).
    out.vertices.assign(source.vertexCount() * kTangentSpaceStride, 0);
    for (std::size_t v = 0; v < source.vertexCount(); ++v) {
        const std::uint8_t* in = source.vertices.data() + v * source.stride;
        std::uint8_t* vertex = out.vertices.data() + v * kTangentSpaceStride;
        std::memcpy(vertex, in + *positionOffset, 12);
        if (uvOffset)
            std::memcpy(vertex + 24, in + *uvOffset, 8);
        // A vertex whose face normals sum to no direction gets +y as its normal.
        const math::Vec3 normal = unitOr(frames.normals[v], {0, 1, 0});
        // Removing the normal's component leaves the summed tangent in the surface plane. If
        // nothing is left, unitOr falls back to perpendicularTo.
        const math::Vec3 along = frames.tangents[v] - normal * math::dot(frames.tangents[v], normal);
        const math::Vec3 tangent = unitOr(along, perpendicularTo(normal));
        const float n[3] = {normal.x, normal.y, normal.z};
        const float t[3] = {tangent.x, tangent.y, tangent.z};
        writeFloats(vertex, 12, n, 3);
        writeFloats(vertex, 32, t, 3);
    }
    return out;
}

DetailLevel fullDetailLevel(const MeshGeometry& geometry, const std::vector<MeshSubset>& subsets)
{
    DetailLevel level;
    // Level 0 shares the geometry's indices and the attribute table's subset layout.
    level.indices = geometry.indices;
    for (const MeshSubset& subset : subsets) {
        level.subsetFaceStart.push_back(subset.faceStart);
        level.subsetFaceCount.push_back(subset.faceCount);
    }
    level.faceCount = unsigned(geometry.faceCount());
    return level;
}

std::vector<DetailLevel> buildDetailLevels(const MeshGeometry& geometry, const std::vector<MeshSubset>& subsets)
{
    std::vector<DetailLevel> levels{fullDetailLevel(geometry, subsets)};
    const unsigned positionOffset = geometry.floatElementOffset(D3DDECLUSAGE_POSITION, 3).value_or(0);
    // The ladder stops at one face, or earlier when a level fails to lose faces or loses them all.
    while (levels.back().faceCount > 1) {
        const unsigned faces = levels.back().faceCount;
        // Each step aims for about a tenth fewer faces: 1000 aims at 909, and 3 aims at 2, since 3
        // / 1.1 is 2.7.
        const unsigned target = std::min(faces - 1, unsigned(float(faces) / kLadderStep));
        DetailLevel level = simplifiedLevel(geometry, levels.back(), target, positionOffset);
        // Every level kept has strictly fewer faces than the one before, so the loop ends.
        if (level.faceCount == 0 || level.faceCount >= faces)
            break;
        levels.push_back(std::move(level));
    }
    return levels;
}

int detailLevelFor(const std::vector<DetailLevel>& levels, float fraction)
{
    // Fractions of 1 or more choose full detail, and so does NaN, for which the negated test is
    // true.
    if (levels.empty() || !(fraction < 1.0f))
        return 0;
    // Negative fractions count as 0, which wants the fewest faces.
    const long wanted = long(float(levels.front().faceCount) * std::max(0.0f, fraction));
    const auto distance = [&](int level) { return std::labs(long(levels[std::size_t(level)].faceCount) - wanted); };
    int chosen = 0;
    for (int i = 1; i < int(levels.size()); ++i) {
        // The strict comparison keeps the earlier, more detailed level on a tie.
        if (distance(i) < distance(chosen))
            chosen = i;
    }
    return chosen;
}

} // namespace gfx
