/*
 * Reads the model file into memory, outlines those bytes and refuses the file on any fault the
 * outline found, then hands the same bytes to the importing library. The library's structure
 * validation runs on its raw result before the caller's own post-processing steps. The final scene
 * is walked by plain loops that check frame depth, mesh references, face and bone indices,
 * material indices and animation keys. Once the bytes are read, `outline` is written back even if
 * the file is refused later, and each check stops at its first fault with one message in `error`.
 */
#include "models/XFileRead.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Fails for anything that is not a regular file; the error code keeps the filesystem query from
// throwing. The whole file is then copied into `bytes` unchanged.
bool readBytes(const std::string& path, std::string& bytes) {
    // A folder (what an empty model name builds) opens as a stream and throws on reading.
    std::error_code notRegular;
    if (!std::filesystem::is_regular_file(path, notRegular)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// The library may add one root above the file's top-level frames.
constexpr int kMaxNodeDepth = kMaxFrameDepth + 1;

// Walks the nodes with an explicit stack, so deep files cannot overflow the walk itself. The root
// counts as depth 1, so 256 nested frames under a root the library added reach 257 and pass, while
// one level more fails.
bool framesFit(const aiScene& scene, std::string& error) {
    std::vector<std::pair<const aiNode*, int>> pending{{scene.mRootNode, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // The comma expression stores the message and returns false in one statement, as every
        // check below does.
        if (depth > kMaxNodeDepth) return error = "frames nested deeper than 256", false;
        for (unsigned m = 0; m < node->mNumMeshes; ++m) {
            if (node->mMeshes[m] >= scene.mNumMeshes) return error = "a frame names a mesh that does not exist", false;
        }
        for (unsigned c = 0; c < node->mNumChildren; ++c) {
            if (!node->mChildren[c]) return error = "a frame without its child", false;
            // A child is pushed only after its pointer is checked, so no null node is ever popped.
            pending.emplace_back(node->mChildren[c], depth + 1);
        }
    }
    return true;
}

// A face with no indices passes without its pointer being read; every index must lie below the
// vertex count, so with 4 vertices an index of 4 fails.
bool facesFit(const aiMesh& mesh, std::string& error) {
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices > 0 && !face.mIndices) return error = "a face without its indices", false;
        for (unsigned i = 0; i < face.mNumIndices; ++i) {
            if (face.mIndices[i] >= mesh.mNumVertices) return error = "a face index past the vertices", false;
        }
    }
    return true;
}

bool bonesFit(const aiMesh& mesh, std::string& error) {
    if (mesh.mNumBones > 0 && !mesh.mBones) return error = "a mesh without its bones", false;
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone* bone = mesh.mBones[b];
        if (!bone || (bone->mNumWeights > 0 && !bone->mWeights)) return error = "a bone without its weights", false;
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            if (bone->mWeights[w].mVertexId >= mesh.mNumVertices) return error = "a bone weight past the vertices", false;
        }
    }
    return true;
}

bool meshesFit(const aiScene& scene, std::string& error) {
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!mesh || (mesh->mNumVertices > 0 && !mesh->mVertices) || (mesh->mNumFaces > 0 && !mesh->mFaces)) {
            return error = "a mesh without its vertices or faces", false;
        }
        // With 2 materials, index 2 fails; the later mesh conversion can then index materials
        // without a check.
        if (mesh->mMaterialIndex >= scene.mNumMaterials) return error = "a material index past the materials", false;
        if (!facesFit(*mesh, error) || !bonesFit(*mesh, error)) return false;
    }
    return true;
}

bool animationsFit(const aiScene& scene, std::string& error) {
    for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
        const aiAnimation* animation = scene.mAnimations[a];
        // A count of zero may come with a null array; any count above zero needs its array.
        if (!animation || (animation->mNumChannels > 0 && !animation->mChannels)) return error = "an empty animation", false;
        for (unsigned c = 0; c < animation->mNumChannels; ++c) {
            const aiNodeAnim* channel = animation->mChannels[c];
            const bool keysThere = channel && (channel->mNumPositionKeys == 0 || channel->mPositionKeys) &&
                                   (channel->mNumRotationKeys == 0 || channel->mRotationKeys) &&
                                   (channel->mNumScalingKeys == 0 || channel->mScalingKeys);
            if (!keysThere) return error = "an animation channel without its keys", false;
        }
    }
    return true;
}

}  // namespace

const aiScene* readXFile(Assimp::Importer& importer, const std::string& path, unsigned steps, XFileOutline& outline,
                         std::string& error) {
    std::string bytes;
    if (!readBytes(path, bytes)) {
        error = "cannot open " + path;
        return nullptr;
    }
    outline = outlineXFile(bytes);
    if (!outline.fault.empty()) {
        error = outline.fault;
        return nullptr;
    }
    // The library reads exactly the bytes checked above. Its validation runs before any other step;
    // a file of frames and animation sets alone (an animation for another model) is no fault of it.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "x");
    // Marking a mesh-less scene incomplete before validation keeps the validation step from
    // refusing it. The cast is needed because the importer hands the scene back as const.
    if (scene && scene->mNumMeshes == 0) const_cast<aiScene*>(scene)->mFlags |= AI_SCENE_FLAGS_INCOMPLETE;
    // Validation is applied alone first, so it sees the library's raw output; each step may return
    // null, which is handled below.
    if (scene) scene = importer.ApplyPostProcessing(aiProcess_ValidateDataStructure);
    if (scene) scene = importer.ApplyPostProcessing(steps);
    if (!scene || !scene->mRootNode) {
        error = importer.GetErrorString();
        return nullptr;
    }
    // Order matters only for which message is reported; all three must pass before the scene is
    // returned.
    if (!framesFit(*scene, error) || !meshesFit(*scene, error) || !animationsFit(*scene, error)) return nullptr;
    return scene;
}
