/*
 * Turns an imported mesh into vertex and index lists split into subsets by material. The static
 * path keeps the file's vertices once and sorts only the faces. The skinned path first gathers
 * each vertex's strongest bone weights, then cuts each material's faces into groups whose bones
 * fit one palette. Each group is written with its own copies of the vertices, their palette slots
 * and weights. A mesh whose weights name a vertex that does not exist, or whose faces cannot fit a
 * palette, yields no skinned geometry.
 */
#include "models/MeshBuilding.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

struct Influence {
    int bone = 0;
    float weight = 0.0f;
};
using Influences = std::vector<Influence>;

MeshVertex vertexOf(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames, int v) {
    MeshVertex vertex;
    vertex.position = mesh.positions[v];
    vertex.normal = frames[v].normal;
    vertex.uv = mesh.uvs[v];
    vertex.tangent = frames[v].tangent;
    return vertex;
}

// Face indices sorted by material, keeping file order within a material.
std::vector<int> facesByMaterial(const ImportedMesh& mesh) {
    std::vector<int> order(mesh.faces.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps the faces of one material in file order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return mesh.faceMaterials[a] < mesh.faceMaterials[b]; });
    return order;
}

std::optional<std::vector<Influences>> influencesOf(const ImportedMesh& mesh) {
    std::vector<Influences> influences(mesh.positions.size());
    for (std::size_t b = 0; b < mesh.bones.size(); ++b) {
        for (const auto& [vertex, weight] : mesh.bones[b].weights) {
            // A single out-of-range vertex index refuses the whole mesh.
            if (vertex < 0 || vertex >= static_cast<int>(influences.size())) return std::nullopt;
            // Zero or negative weights are dropped, so such a bone does not count toward the
            // vertex's influences.
            if (weight > 0.0f) influences[vertex].push_back({static_cast<int>(b), weight});
        }
    }
    for (Influences& list : influences) {
        // Influences are sorted strongest first, and the stable sort lets ties keep bone order.
        std::stable_sort(list.begin(), list.end(), [](Influence a, Influence b) { return a.weight > b.weight; });
        if (list.size() > kMaxVertexInfluences) list.resize(kMaxVertexInfluences);
        float sum = 0.0f;
        for (const Influence& influence : list) sum += influence.weight;
        // The weights kept after the cut are rescaled to sum to 1; for example, 0.5 and 0.3 become
        // 0.625 and 0.375. An empty list divides nothing.
        for (Influence& influence : list) influence.weight /= sum;
    }
    return influences;
}

// The palette being filled for one attribute group.
class Palette {
public:
    explicit Palette(int size) : size_(size) {}

    // Adds the bones of the face when they fit; false (and nothing added) when they do not.
    bool admit(const std::array<int, 3>& face, const std::vector<Influences>& influences) {
        std::vector<int> added;
        for (const int v : face) {
            for (const Influence& influence : influences[v]) {
                // A bone already in the palette, or already collected from another vertex of this
                // face, is counted once.
                if (!slots_.contains(influence.bone) &&
                    std::find(added.begin(), added.end(), influence.bone) == added.end()) {
                    added.push_back(influence.bone);
                }
            }
        }
        // Admission is all or nothing. For example, a palette of size 4 holding bones 1 and 2
        // admits a face needing 2, 3 and 5 (two new bones), but not one needing 3, 5 and 6.
        if (static_cast<int>(slots_.size() + added.size()) > size_) return false;
        for (const int bone : added) {
            slots_.emplace(bone, static_cast<int>(boneIds_.size()));
            boneIds_.push_back(bone);
        }
        return true;
    }
    // Every bone of an admitted face is in slots_, so at() finds it for the vertices of that
    // group.
    int slot(int bone) const { return slots_.at(bone); }
    std::vector<int> boneIds() const {
        std::vector<int> ids = boneIds_;
        // Unused slots are padded with -1 up to the palette size.
        ids.resize(static_cast<std::size_t>(size_), -1);
        return ids;
    }
    bool empty() const { return boneIds_.empty(); }

private:
    int size_;
    std::map<int, int> slots_;  // bone -> slot
    std::vector<int> boneIds_;
};

// Writes one attribute group: its own copies of the vertices it uses, indices counted from its first.
class GroupWriter {
public:
    GroupWriter(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames,
                const std::vector<Influences>& influences, MeshGeometry& out)
        : mesh_(mesh), frames_(frames), influences_(influences), out_(out) {}

    void write(int attribute, const std::vector<int>& faces, const Palette& palette) {
        MeshSubset subset;
        subset.attribute = attribute;
        subset.vertexStart = static_cast<int>(out_.vertices.size());
        subset.indexStart = static_cast<int>(out_.indices.size());
        subset.faceCount = static_cast<int>(faces.size());
        subset.boneIds = palette.boneIds();
        std::map<int, std::uint32_t> local;
        for (const int f : faces) {
            for (const int v : mesh_.faces[f]) {
                // Maps a mesh vertex to its index within the group, so a vertex shared by two
                // groups is copied into each. For example, faces (5,7,9) and (7,9,11) write
                // vertices 5, 7, 9 and 11 and indices 0,1,2,1,2,3.
                const auto [it, added] = local.try_emplace(v, static_cast<std::uint32_t>(local.size()));
                if (added) out_.vertices.push_back(skinnedVertex(v, palette));
                out_.indices.push_back(it->second);
            }
        }
        subset.vertexCount = static_cast<int>(local.size());
        out_.subsets.push_back(std::move(subset));
    }

private:
    // A vertex no bone weighs follows palette slot 0 in full.
    MeshVertex skinnedVertex(int v, const Palette& palette) const {
        MeshVertex vertex = vertexOf(mesh_, frames_, v);
        const Influences& list = influences_[v];
        // Slots past the vertex's own influences repeat its first bone's slot with zero weight, so
        // every index points at a bone in this palette.
        for (int i = 0; i < kMaxVertexInfluences; ++i) {
            const Influence* influence = i < static_cast<int>(list.size()) ? &list[i] : nullptr;
            const int slot = influence ? palette.slot(influence->bone) : (list.empty() ? 0 : palette.slot(list[0].bone));
            vertex.blendIndices[i] = static_cast<std::uint8_t>(slot);
            // Only the first three weights are written.
            if (i < 3) vertex.blendWeights[i] = influence ? influence->weight : 0.0f;
        }
        // A vertex that no bone weighs gets full weight on slot 0.
        if (list.empty()) vertex.blendWeights[0] = 1.0f;
        return vertex;
    }

    const ImportedMesh& mesh_;
    const std::vector<SurfaceFrame>& frames_;
    const std::vector<Influences>& influences_;
    MeshGeometry& out_;
};

int maxFaceInfluences(const ImportedMesh& mesh, const std::vector<Influences>& influences) {
    std::size_t most = 0;
    for (const auto& face : mesh.faces) {
        // The result is the largest influence count of any vertex used by a face.
        for (const int v : face) most = std::max(most, influences[v].size());
    }
    return static_cast<int>(most);
}

}  // namespace

MeshGeometry buildStaticGeometry(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames) {
    MeshGeometry out;
    // Every vertex is kept once in file order, so the indices below are the file's own vertex
    // numbers.
    for (int v = 0; v < static_cast<int>(mesh.positions.size()); ++v) out.vertices.push_back(vertexOf(mesh, frames, v));
    for (const int f : facesByMaterial(mesh)) {
        const int attribute = mesh.faceMaterials[f];
        // A new subset starts whenever the sorted material changes, so each material gets one
        // subset.
        if (out.subsets.empty() || out.subsets.back().attribute != attribute) {
            out.subsets.push_back({attribute, 0, static_cast<int>(out.vertices.size()),
                                   static_cast<int>(out.indices.size()), 0, {}});
        }
        for (const int v : mesh.faces[f]) out.indices.push_back(static_cast<std::uint32_t>(v));
        ++out.subsets.back().faceCount;
    }
    return out;
}

std::optional<MeshGeometry> buildSkinnedGeometry(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames) {
    const auto influences = influencesOf(mesh);
    // A mesh without bones has nothing to skin and is refused as well.
    if (!influences || mesh.bones.empty()) return std::nullopt;
    MeshGeometry out;
    out.skinned = true;
    // The palette holds all of the mesh's bones when they fit, and kMaxPaletteSize of them
    // otherwise.
    out.paletteSize = std::min(kMaxPaletteSize, static_cast<int>(mesh.bones.size()));
    out.maxFaceInfluences = maxFaceInfluences(mesh, *influences);

    GroupWriter writer(mesh, frames, *influences, out);
    const std::vector<int> order = facesByMaterial(mesh);
    std::size_t next = 0;
    // Each pass fills one palette group within one material. A group ends when the material
    // changes or the next face's bones no longer fit.
    while (next < order.size()) {
        const int attribute = mesh.faceMaterials[order[next]];
        Palette palette(out.paletteSize);
        std::vector<int> faces;
        // A face carries at most 3 x kMaxVertexInfluences bones, so it always fits an empty palette
        // of kMaxPaletteSize; a smaller palette means the mesh has fewer bones than that in all.
        while (next < order.size() && mesh.faceMaterials[order[next]] == attribute &&
               palette.admit(mesh.faces[order[next]], *influences)) {
            faces.push_back(order[next++]);
        }
        // A face that cannot enter even an empty palette would never advance next, so the whole
        // mesh is refused.
        if (faces.empty()) return std::nullopt;
        writer.write(attribute, faces, palette);
    }
    return out;
}
