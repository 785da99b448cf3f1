#include "models/XFileImport.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "models/XFileRead.h"

namespace {

// An X file that names no AnimTicksPerSecond counts in the format's default.
constexpr double kDefaultTicksPerSecond = 4800.0;
// The library's name for the node it invents above several top-level frames.
constexpr const char* kInventedRoot = "$dummy_root";
// Its name for the node it invents to hold meshes written outside every frame.
constexpr const char* kInventedMeshRoot = "$dummy_node";

int unnamedFrames = 0;
int unnamedMeshes = 0;

// The library's matrices carry column vectors; ours carry row vectors. This is the only transpose.
math::Matrix toMatrix(const aiMatrix4x4& m) {
    return {{{m.a1, m.b1, m.c1, m.d1}, {m.a2, m.b2, m.c2, m.d2}, {m.a3, m.b3, m.c3, m.d3}, {m.a4, m.b4, m.c4, m.d4}}};
}

// The same transpose for a rotation: the conjugate turns the opposite way round, which is what a
// row vector needs of a column-vector quaternion.
math::Quaternion toQuaternion(const aiQuaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

math::Vec3 toVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string textureOf(const aiMaterial& material) {
    aiString path;
    if (material.GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS) return {};
    return path.C_Str();
}

// Bones are matched by name across the node's pieces, which the library splits by material.
int boneSlot(ImportedMesh& mesh, const aiBone& bone) {
    const std::string name = bone.mName.C_Str();
    for (std::size_t b = 0; b < mesh.bones.size(); ++b) {
        if (mesh.bones[b].name == name) return static_cast<int>(b);
    }
    mesh.bones.push_back({name, toMatrix(bone.mOffsetMatrix), {}});
    return static_cast<int>(mesh.bones.size()) - 1;
}

int materialSlot(ImportedMesh& mesh, std::map<unsigned, int>& slots, const aiScene& scene, unsigned material) {
    const auto [it, added] = slots.try_emplace(material, static_cast<int>(mesh.textureNames.size()));
    if (added) {
        mesh.textureNames.push_back(material < scene.mNumMaterials ? textureOf(*scene.mMaterials[material]) : "");
        mesh.fileMaterials.push_back(material);
    }
    return it->second;
}

// What makes two of the library's vertices one: the library hands out one vertex per face corner,
// and welding them back must not merge corners that differ in texture coordinates or in weights.
struct CornerKey {
    std::array<float, 5> place;  // x, y, z, u, v
    std::vector<std::pair<int, float>> weights;  // (bone, weight) in bone order

    bool operator<(const CornerKey& other) const {
        return std::tie(place, weights) < std::tie(other.place, other.weights);
    }
};

std::vector<std::vector<std::pair<int, float>>> cornerWeights(ImportedMesh& mesh, const aiMesh& piece) {
    std::vector<std::vector<std::pair<int, float>>> weights(piece.mNumVertices);
    for (unsigned b = 0; b < piece.mNumBones; ++b) {
        const aiBone& bone = *piece.mBones[b];
        const int slot = boneSlot(mesh, bone);
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& weight = bone.mWeights[w];
            if (weight.mVertexId < piece.mNumVertices) weights[weight.mVertexId].emplace_back(slot, weight.mWeight);
        }
    }
    for (auto& list : weights) std::sort(list.begin(), list.end());
    return weights;
}

class MeshBuilder {
public:
    MeshBuilder(const aiScene& scene, XFileUse use) : scene_(scene), use_(use) {}

    void appendPiece(const aiMesh& piece) {
        const auto weights = cornerWeights(mesh_, piece);
        std::map<CornerKey, int> welded;  // within the piece, as the library would join
        std::vector<int> vertexOf(piece.mNumVertices);
        for (unsigned v = 0; v < piece.mNumVertices; ++v) vertexOf[v] = vertexFor(piece, v, weights[v], welded);
        const int material = materialSlot(mesh_, materials_, scene_, piece.mMaterialIndex);
        for (unsigned f = 0; f < piece.mNumFaces; ++f) {
            const aiFace& face = piece.mFaces[f];
            if (face.mNumIndices != 3) continue;  // points and lines left over after triangulation
            mesh_.faces.push_back({vertexOf[face.mIndices[0]], vertexOf[face.mIndices[1]], vertexOf[face.mIndices[2]]});
            mesh_.faceMaterials.push_back(material);
        }
    }

    ImportedMesh take() { return std::move(mesh_); }

private:
    // Flattened models are joined by the library already, in every component, normals included.
    int vertexFor(const aiMesh& piece, unsigned v, const std::vector<std::pair<int, float>>& weights,
                  std::map<CornerKey, int>& welded) {
        const aiVector3D p = piece.mVertices[v];
        const aiVector3D uv = piece.HasTextureCoords(0) ? piece.mTextureCoords[0][v] : aiVector3D();
        const int next = static_cast<int>(mesh_.positions.size());
        if (use_ == XFileUse::Animated) {
            const auto [it, added] = welded.try_emplace(CornerKey{{p.x, p.y, p.z, uv.x, uv.y}, weights}, next);
            if (!added) return it->second;
        }
        mesh_.positions.push_back(toVec3(p));
        mesh_.normals.push_back(piece.HasNormals() ? toVec3(piece.mNormals[v]) : math::Vec3{});
        mesh_.uvs.push_back({uv.x, uv.y});
        for (const auto& [bone, weight] : weights) mesh_.bones[static_cast<std::size_t>(bone)].weights.emplace_back(next, weight);
        return next;
    }

    const aiScene& scene_;
    const XFileUse use_;
    ImportedMesh mesh_;
    std::map<unsigned, int> materials_;
};

// The library names each mesh after its frame; the file's own names come from its outline, matched
// to the frames in the order both list them. Nothing when the two disagree on the frames.
using MeshNames = std::map<const aiNode*, std::string>;

bool isInventedRoot(const aiScene& scene, const aiNode& node) {
    const std::string name = node.mName.C_Str();
    return &node == scene.mRootNode && (name == kInventedRoot || name == kInventedMeshRoot);
}

MeshNames meshNamesOf(const aiScene& scene, const XFileOutline& outline) {
    MeshNames names;
    if (!outline.read) return names;
    std::size_t nextFrame = 0;
    std::vector<const aiNode*> pending{scene.mRootNode};
    while (!pending.empty()) {
        const aiNode* node = pending.back();
        pending.pop_back();
        if (isInventedRoot(scene, *node)) {
            if (outline.looseMeshName) names[node] = *outline.looseMeshName;
        } else if (nextFrame < outline.frameMeshNames.size()) {
            if (const auto& name = outline.frameMeshNames[nextFrame]) names[node] = *name;
            ++nextFrame;
        } else {
            return {};
        }
        for (unsigned c = node->mNumChildren; c-- > 0;) pending.push_back(node->mChildren[c]);
    }
    return nextFrame == outline.frameMeshNames.size() ? names : MeshNames{};
}

// The scene being turned into ours, with what the file's outline names and what the model is for.
struct SceneReading {
    const aiScene& scene;
    MeshNames meshNames;
    XFileUse use;

    bool naming() const { return use == XFileUse::Animated; }
};

std::optional<ImportedMesh> meshOf(const SceneReading& reading, const aiNode& node) {
    if (node.mNumMeshes == 0) return std::nullopt;
    MeshBuilder builder(reading.scene, reading.use);
    for (unsigned i = 0; i < node.mNumMeshes; ++i) builder.appendPiece(*reading.scene.mMeshes[node.mMeshes[i]]);
    ImportedMesh mesh = builder.take();
    const auto named = reading.meshNames.find(&node);
    mesh.name = named != reading.meshNames.end() ? named->second : reading.scene.mMeshes[node.mMeshes[0]]->mName.C_Str();
    if (mesh.name.empty() && reading.naming()) mesh.name = nextUnnamedMeshName();
    return mesh;
}

// Frames are named before their meshes and children, in file order, as the file is read. The read
// has bounded the depth.
ImportedFrame frameOf(const SceneReading& reading, const aiNode& node) {
    ImportedFrame frame;
    const std::string name = node.mName.C_Str();
    const bool unnamed = name.empty() || name == kInventedRoot;
    frame.name = !unnamed ? name : reading.naming() ? nextUnnamedFrameName() : std::string();
    frame.local = toMatrix(node.mTransformation);
    frame.mesh = meshOf(reading, node);
    for (unsigned c = 0; c < node.mNumChildren; ++c) frame.children.push_back(frameOf(reading, *node.mChildren[c]));
    return frame;
}

std::vector<ImportedFrame> rootsOf(const SceneReading& reading) {
    const aiNode& root = *reading.scene.mRootNode;
    const bool invented = std::string(root.mName.C_Str()) == kInventedRoot && root.mNumMeshes == 0 &&
                          root.mTransformation.IsIdentity();
    std::vector<ImportedFrame> roots;
    if (!invented) {
        roots.push_back(frameOf(reading, root));
        return roots;
    }
    for (unsigned c = 0; c < root.mNumChildren; ++c) roots.push_back(frameOf(reading, *root.mChildren[c]));
    return roots;
}

template <class Key, class Convert>
auto keysOf(const Key* keys, unsigned count, double ticksPerSecond, float& lastTime, Convert convert) {
    std::vector<AnimationKey<decltype(convert(keys[0].mValue))>> out;
    for (unsigned k = 0; k < count; ++k) {
        const float time = static_cast<float>(keys[k].mTime / ticksPerSecond);
        out.push_back({time, convert(keys[k].mValue)});
        lastTime = std::max(lastTime, time);
    }
    return out;
}

std::shared_ptr<const AnimationSet> animationOf(const aiAnimation& animation) {
    const double ticksPerSecond = animation.mTicksPerSecond > 0.0 ? animation.mTicksPerSecond : kDefaultTicksPerSecond;
    auto set = std::make_shared<AnimationSet>();
    set->name = animation.mName.C_Str();
    float lastTime = static_cast<float>(animation.mDuration / ticksPerSecond);
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        set->channels.push_back(
            {channel.mNodeName.C_Str(),
             keysOf(channel.mPositionKeys, channel.mNumPositionKeys, ticksPerSecond, lastTime, toVec3),
             keysOf(channel.mRotationKeys, channel.mNumRotationKeys, ticksPerSecond, lastTime, toQuaternion),
             keysOf(channel.mScalingKeys, channel.mNumScalingKeys, ticksPerSecond, lastTime, toVec3)});
    }
    set->length = lastTime;
    return set;
}

// Track n plays the file's n-th set, so a set that holds nothing, which the library drops, keeps its
// place as a set without channels. The library's own order when the outline cannot say.
std::vector<std::shared_ptr<const AnimationSet>> animationsOf(const aiScene& scene, const XFileOutline& outline) {
    std::vector<std::shared_ptr<const AnimationSet>> sets;
    const auto filled = std::count_if(outline.animationSets.begin(), outline.animationSets.end(),
                                      [](const XAnimationSetOutline& set) { return set.hasAnimation; });
    if (!outline.read || filled != static_cast<long>(scene.mNumAnimations)) {
        for (unsigned a = 0; a < scene.mNumAnimations; ++a) sets.push_back(animationOf(*scene.mAnimations[a]));
        return sets;
    }
    unsigned next = 0;
    for (const XAnimationSetOutline& set : outline.animationSets) {
        if (set.hasAnimation) {
            sets.push_back(animationOf(*scene.mAnimations[next++]));
            continue;
        }
        auto empty = std::make_shared<AnimationSet>();
        empty->name = set.name;
        sets.push_back(std::move(empty));
    }
    return sets;
}

std::string numbered(const char* pattern, int& counter) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, counter++);
    return name;
}

}  // namespace

std::string nextUnnamedFrameName() { return numbered("unknown_frame_%d", unnamedFrames); }
std::string nextUnnamedMeshName() { return numbered("unknown_mesh_%d", unnamedMeshes); }

std::optional<ImportedScene> importXFile(const std::string& path, std::string& error, XFileUse use) {
    Assimp::Importer importer;
    // Nothing here may flatten or reorder the frames: the node tree is the file's frame tree. Animated
    // vertices are welded here rather than by the library, whose welding ignores bone weights.
    unsigned steps = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate;
    if (use == XFileUse::Flattened) steps |= aiProcess_JoinIdenticalVertices;
    XFileOutline outline;
    const aiScene* scene = readXFile(importer, path, steps, outline, error);
    if (!scene) return std::nullopt;
    const SceneReading reading{*scene, use == XFileUse::Animated ? meshNamesOf(*scene, outline) : MeshNames{}, use};
    ImportedScene imported;
    imported.roots = rootsOf(reading);
    if (use == XFileUse::Animated) imported.animations = animationsOf(*scene, outline);
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) imported.fileTextures.push_back(textureOf(*scene->mMaterials[m]));
    return imported;
}
