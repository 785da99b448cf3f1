#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ModelFixture.h"
#include "math/Quaternion.h"
#include "models/XFileImport.h"
#include "models/XFileOutline.h"
#include "world/StaticModelImport.h"

#include <zlib.h>

namespace {

// Numbers chosen by hand: "Root" is moved by (1, 2, 3); "Arm" turns x onto y and sits 5 up; the mesh
// is a unit quad of two faces, skinned half to each frame; "Walk" keys "Arm" at ticks 0 and 100.
constexpr const char* kHandWritten = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 1.0,2.0,3.0,1.0;; }
 Frame Arm {
  FrameTransformMatrix { 0.0,1.0,0.0,0.0, -1.0,0.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,5.0,0.0,1.0;; }
 }
 Mesh Body {
  4; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;;
  2; 3;0,1,2;, 3;1,3,2;;
  MeshMaterialList { 1; 2; 0, 0;; Material { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "skin.png"; } } }
  MeshTextureCoords { 4; 0.0;0.0;, 0.0;1.0;, 1.0;0.0;, 1.0;1.0;; }
  XSkinMeshHeader { 1; 1; 2; }
  SkinWeights { "Root"; 2; 0,1; 1.0,1.0; 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, -1.0,-2.0,-3.0,1.0;; }
  SkinWeights { "Arm"; 2; 2,3; 1.0,0.25; 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 }
}
AnimationSet Walk {
 Animation {
  { Arm }
  AnimationKey { 0; 2; 0;4;0.7071068,0.0,0.0,0.7071068;;, 100;4;1.0,0.0,0.0,0.0;;; }
  AnimationKey { 2; 2; 0;3;0.0,5.0,0.0;;, 100;3;10.0,5.0,0.0;;; }
 }
}
)";

void expectMatrixNear(const math::Matrix& actual, const math::Matrix& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << r << "," << c;
    }
}

int vertexAt(const ImportedMesh& mesh, math::Vec3 p) {
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        if (mesh.positions[v] == p) return static_cast<int>(v);
    }
    return -1;
}

class XFileImportTest : public ModelFixture {
protected:
    ImportedScene import(const std::string& name, const std::string& text) {
        std::string error;
        auto scene = importXFile(writeModel(name, text), error);
        EXPECT_TRUE(scene) << error;
        return scene ? std::move(*scene) : ImportedScene{};
    }
};

TEST_F(XFileImportTest, FramesKeepTheFileMatricesInRowVectorOrder) {
    const ImportedScene scene = import("hand.x", kHandWritten);
    ASSERT_EQ(scene.roots.size(), 1u);
    const ImportedFrame& root = scene.roots[0];
    EXPECT_EQ(root.name, "Root");
    expectMatrixNear(root.local, math::matrixTranslation(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Arm");
    expectMatrixNear(root.children[0].local, {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}}});
}

TEST_F(XFileImportTest, VerticesFacesAndWeightsComeBackAsWritten) {
    const ImportedScene scene = import("hand.x", kHandWritten);
    ASSERT_TRUE(scene.roots.at(0).mesh);
    const ImportedMesh& mesh = *scene.roots[0].mesh;
    ASSERT_EQ(mesh.positions.size(), 4u);
    ASSERT_EQ(mesh.faces.size(), 2u);
    // The second face, (0,1,0) (1,1,0) (1,0,0), keeps its clockwise order.
    const auto& face = mesh.faces[1];
    EXPECT_EQ(mesh.positions[face[0]], (math::Vec3{0, 1, 0}));
    EXPECT_EQ(mesh.positions[face[1]], (math::Vec3{1, 1, 0}));
    EXPECT_EQ(mesh.positions[face[2]], (math::Vec3{1, 0, 0}));
    const int corner = vertexAt(mesh, {0, 1, 0});
    EXPECT_EQ(mesh.uvs[corner], (math::Vec2{0, 1}));
    ASSERT_EQ(mesh.textureNames, std::vector<std::string>{"skin.png"});

    ASSERT_EQ(mesh.bones.size(), 2u);
    EXPECT_EQ(mesh.bones[0].name, "Root");
    expectMatrixNear(mesh.bones[0].offset, math::matrixTranslation(-1.0f, -2.0f, -3.0f));
    const ImportedBone& arm = mesh.bones[1];
    ASSERT_EQ(arm.weights.size(), 2u);
    const int light = vertexAt(mesh, {1, 1, 0});
    const auto lightWeight = std::find_if(arm.weights.begin(), arm.weights.end(), [&](auto w) { return w.first == light; });
    ASSERT_NE(lightWeight, arm.weights.end());
    EXPECT_FLOAT_EQ(lightWeight->second, 0.25f);
}

// The rotation key at tick 0 is the turn of Arm's own matrix; without AnimTicksPerSecond a tick is 1/4800 s.
TEST_F(XFileImportTest, KeysTurnAsTheFrameMatrixAndCountTicksAtTheDefaultRate) {
    const ImportedScene scene = import("hand.x", kHandWritten);
    ASSERT_EQ(scene.animations.size(), 1u);
    const AnimationSet& walk = *scene.animations[0];
    EXPECT_EQ(walk.name, "Walk");
    EXPECT_NEAR(walk.length, 100.0f / 4800.0f, 1e-7f);
    ASSERT_EQ(walk.channels.size(), 1u);
    const AnimationChannel& arm = walk.channels[0];
    EXPECT_EQ(arm.frameName, "Arm");
    ASSERT_EQ(arm.rotations.size(), 2u);
    expectMatrixNear(math::matrixRotationQuaternion(arm.rotations[0].value),
                     {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    ASSERT_EQ(arm.positions.size(), 2u);
    EXPECT_NEAR(arm.positions[1].time, 100.0f / 4800.0f, 1e-7f);
    EXPECT_EQ(arm.positions[1].value, (math::Vec3{10, 5, 0}));
}

TEST_F(XFileImportTest, AnimTicksPerSecondSetsTheClock) {
    std::string text = kHandWritten;
    text.insert(text.find('\n') + 1, "AnimTicksPerSecond { 25; }\n");
    const ImportedScene scene = import("fast.x", text);
    ASSERT_EQ(scene.animations.size(), 1u);
    EXPECT_FLOAT_EQ(scene.animations[0]->length, 4.0f);
}

// The library puts a node of its own above several top-level frames; the model sees the frames.
TEST_F(XFileImportTest, TopLevelFramesStaySiblings) {
    const ImportedScene scene = import("two.x", "xof 0303txt 0032\nFrame First { }\nFrame Second { }\n");
    ASSERT_EQ(scene.roots.size(), 2u);
    EXPECT_EQ(scene.roots[0].name, "First");
    EXPECT_EQ(scene.roots[1].name, "Second");
}

TEST_F(XFileImportTest, MissingOrBrokenFilesGiveTheReason) {
    // The last is the models folder itself, what an empty model name builds.
    for (const std::string& path : {engine->mediaPath("models", "absent.x"), writeModel("broken.x", "xof 0303txt 0032\nFrame {"),
                                    engine->mediaPath("models", "")}) {
        std::string error;
        EXPECT_FALSE(importXFile(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}


// A triangle mesh whose extra records come last, inside one frame.
std::string triangleFile(const std::string& records) {
    return "xof 0303txt 0032\nFrame F { Mesh M { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; " + records +
           " } }\n";
}

std::string nestedFrames(int depth) {
    std::string text = "xof 0303txt 0032\n";
    for (int i = 0; i < depth; ++i) text += "Frame F" + std::to_string(i) + " {\n";
    text += std::string(static_cast<std::size_t>(depth), '}') + "\n";
    return text;
}

// The same nesting in the binary format: a name token and an opening brace per frame.
std::string nestedBinaryFrames(int depth) {
    std::string bytes = "xof 0303bin 0032";
    const auto word = [&bytes](std::uint16_t value) { bytes.append(reinterpret_cast<const char*>(&value), 2); };
    for (int i = 0; i < depth; ++i) {
        word(1);
        const std::uint32_t length = 5;
        bytes.append(reinterpret_cast<const char*>(&length), 4);
        bytes += "Frame";
        word(0x0a);
    }
    for (int i = 0; i < depth; ++i) word(0x0b);
    return bytes;
}

// A text X file packed as compressed X files are: a size word, "CK" and a raw deflate block per 32 KiB,
// each block with the previous block's text as its dictionary.
std::string compressed(const std::string& text) {
    std::string packed = "xof 0303tzip0032";
    const auto word = [&packed](std::uint16_t value) { packed.append(reinterpret_cast<const char*>(&value), 2); };
    const std::uint32_t total = static_cast<std::uint32_t>(text.size());
    packed.append(reinterpret_cast<const char*>(&total), 4);
    std::string previous;
    for (std::size_t at = 16; at < text.size(); at += 32768) {
        const std::string chunk = text.substr(at, 32768);
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        if (!previous.empty()) {
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(previous.data()), static_cast<uInt>(previous.size()));
        }
        std::string block(deflateBound(&stream, chunk.size()), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        stream.avail_in = static_cast<uInt>(chunk.size());
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        deflate(&stream, Z_FINISH);
        block.resize(stream.total_out);
        deflateEnd(&stream);
        word(static_cast<std::uint16_t>(chunk.size()));
        word(static_cast<std::uint16_t>(block.size() + 2));
        packed += "CK" + block;
        previous = chunk;
    }
    return packed;
}

// A compressed file reads as the text it packs.
TEST_F(XFileImportTest, CompressedFilesReadAsTheirText) {
    const ImportedScene scene = import("packed.x", compressed(kHandWritten));
    ASSERT_EQ(scene.roots.size(), 1u);
    EXPECT_EQ(scene.roots[0].name, "Root");
    ASSERT_TRUE(scene.roots[0].mesh);
    EXPECT_EQ(scene.roots[0].mesh->name, "Body");
    EXPECT_EQ(scene.animations.size(), 1u);
}

// Files that crash the importing library or overflow a walk over the frames are refused before they
// reach either, by the animated and the static import alike.
TEST_F(XFileImportTest, FilesTheLibraryCannotSurviveAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"frames nested past 256", nestedFrames(kMaxFrameDepth + 1)},
        {"binary frames nested past 256", nestedBinaryFrames(5000)},
        {"compressed frames nested past 256", compressed(nestedFrames(5000))},
        {"a material list of no materials", triangleFile("MeshMaterialList { 0; 1; 0;; }")},
        {"a normal index past the normals", triangleFile("MeshNormals { 1; 0.0;1.0;0.0;; 1; 3;0,0,7;; }")},
    };
    for (const Case& c : cases) {
        const std::string path = writeModel("refused.x", c.text);
        std::string error;
        EXPECT_FALSE(importXFile(path, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        error.clear();
        EXPECT_FALSE(importStaticModel(path, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(XFileImportTest, FramesNestedToTheLimitLoad) {
    const ImportedScene scene = import("deep.x", nestedFrames(kMaxFrameDepth));
    const ImportedFrame* frame = &scene.roots.at(0);
    int depth = 1;
    for (; !frame->children.empty(); frame = &frame->children[0]) ++depth;
    EXPECT_EQ(depth, kMaxFrameDepth);
}

// Mesh containers take the mesh's own name; unnamed meshes are numbered, not named after their frame.
TEST_F(XFileImportTest, MeshesKeepTheirOwnNames) {
    const ImportedScene scene = import("names.x", R"(xof 0303txt 0032
Frame Body {
  Mesh BodyMesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; }
  Frame Arm { Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; } }
}
)");
    const ImportedFrame& body = scene.roots.at(0);
    ASSERT_TRUE(body.mesh && body.children.at(0).mesh);
    EXPECT_EQ(body.mesh->name, "BodyMesh");
    EXPECT_EQ(body.children[0].mesh->name.rfind("unknown_mesh_", 0), 0u) << body.children[0].mesh->name;
}

// Track n plays the file's n-th set: a set with nothing in it keeps its place.
TEST_F(XFileImportTest, EmptyAnimationSetsKeepTheirTrack) {
    const ImportedScene scene = import("sets.x", R"(xof 0303txt 0032
Frame Body { }
AnimationSet Idle { }
AnimationSet Walk { Animation { { Body } AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 4800;3;1.0,0.0,0.0;;; } } }
AnimationSet Rest { }
)");
    ASSERT_EQ(scene.animations.size(), 3u);
    EXPECT_EQ(scene.animations[0]->name, "Idle");
    EXPECT_TRUE(scene.animations[0]->channels.empty());
    EXPECT_EQ(scene.animations[1]->name, "Walk");
    EXPECT_EQ(scene.animations[1]->channels.size(), 1u);
    EXPECT_EQ(scene.animations[2]->name, "Rest");
}

// Flattened, every frame's mesh is carried by its combined transform, normals turned with it, and
// faces keep the number of their material among the file's materials, not among their mesh's.
TEST_F(XFileImportTest, StaticModelsFlattenFramesAndKeepTheFilesMaterialNumbers) {
    const std::string path = writeModel("flat.x", R"(xof 0303txt 0032
Frame Near {
  Mesh A { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;;
    MeshNormals { 1; 0.0;0.0;-1.0;; 1; 3;0,0,0;; }
    MeshMaterialList { 1; 1; 0;; Material { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "a.png"; } } } }
}
Frame Far {
  FrameTransformMatrix { 0.0,0.0,-1.0,0.0, 0.0,1.0,0.0,0.0, 1.0,0.0,0.0,0.0, 10.0,0.0,0.0,1.0;; }
  Mesh B { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;;
    MeshNormals { 1; 0.0;0.0;-1.0;; 1; 3;0,0,0;; }
    MeshMaterialList { 2; 1; 1;;
      Material { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "b.png"; } }
      Material { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "c.png"; } } } }
}
)");
    std::string error;
    const std::optional<StaticModelData> data = importStaticModel(path, error);
    ASSERT_TRUE(data) << error;
    const gfx::MeshGeometry& geometry = data->geometry;
    ASSERT_EQ(geometry.faceCount(), 2u);
    ASSERT_EQ(data->materialTextures.size(), 3u);
    EXPECT_EQ(data->materialTextures[geometry.faceAttributes[0]], "a.png");
    EXPECT_EQ(data->materialTextures[geometry.faceAttributes[1]], "c.png");
    // The far triangle's corner (1, 0, 0) turns onto -z and moves 10 along x; its normal turns with it.
    const auto corner = std::find_if(geometry.indices.begin() + 3, geometry.indices.end(), [&](std::uint32_t v) {
        return math::length(geometry.position(v) - math::Vec3{10.0f, 0.0f, -1.0f}) < 1e-5f;
    });
    ASSERT_NE(corner, geometry.indices.end());
    const std::uint32_t turned = *corner;
    math::Vec3 normal;
    std::memcpy(&normal, geometry.vertices.data() + turned * geometry.stride + 12, sizeof normal);
    EXPECT_NEAR(normal.x, -1.0f, 1e-6f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-6f);
}

}  // namespace
