#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "ModelFixture.h"
#include "gfx/D3DConstants.h"
#include "math/Transform.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderGl.h"

namespace {

// Not black: a model drawn without textures shades close to black.
constexpr std::uint32_t kClearColour = 0xFF3060A0;

// The model drawn on the real device with the shipped pawn and shadow-map effects, seen from 40 units
// in front of the origin.
class AnimatedModelDrawTest : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        device = &startDevice();
        std::filesystem::create_directories(root / "models");
        std::filesystem::create_directories(root / "textures");
        engine = std::make_unique<Engine>(root.string());
        engine->screenWidth = kScreenSize;
        engine->screenHeight = kScreenSize;
        engine->hashManager = std::make_unique<HashManager>();
        engine->textures = std::make_unique<TextureList>(50);
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->cameraMode = Camera::kFixedMode;
        engine->camera->setPosition({0.0f, 0.0f, 40.0f});
        engine->placeCamera();
        // The depth pass of the toon outline is seen from the camera, which keeps the shadow draw on screen.
        engine->config.toonDepth = true;
        engine->effectsManager = std::make_unique<EffectsManager>(20);
        ASSERT_TRUE(
            loadDefaultEffects(*engine, *engine->effectsManager, engine->effects, shadowSwitchesOf(engine->config)));
    }
    void TearDown() override {
        engine.reset();
        RenderGlFixture::TearDown();
    }

    // A 4 x 4 image of one colour, 0xRRGGBB; BMP or PNG after the name.
    void writeColour(const std::string& name, std::uint32_t rgb) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 16; ++i) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                         static_cast<std::uint8_t>(rgb)});
        }
        const std::string path = (root / "textures" / name).string();
        const bool bmp = name.ends_with(".bmp");
        ASSERT_TRUE(bmp ? stbi_write_bmp(path.c_str(), 4, 4, 3, pixels.data())
                        : stbi_write_png(path.c_str(), 4, 4, 3, pixels.data(), 12));
    }

    // Draws in `mode` (0 pawn, 1 shadow map) on a cleared back buffer and reads it back.
    std::vector<std::uint32_t> draw(AnimatedModel& model, int mode) {
        Effect& effect = *engine->effectsManager->effect(mode == 0 ? engine->effects.pawn : engine->effects.shadowMap);
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
        const int passes = mode == 0 ? effect.beginPawnPasses(engine->drawContext(), detailTexture) : effect.beginTechnique();
        EXPECT_GT(passes, 0);
        effect.beginPass(0);
        model.drawModel(engine->modelDrawSetup(), mode);
        effect.endPass();
        effect.end();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    }

    // The back-buffer pixel (0xAARRGGBB) where the world point lands.
    std::uint32_t pixelAt(const std::vector<std::uint32_t>& pixels, math::Vec3 point) const {
        const math::Vec3 ndc = math::vec3TransformCoord(point, engine->camera->viewProjection());
        const int x = static_cast<int>((ndc.x + 1.0f) * 0.5f * kScreenSize);
        const int y = static_cast<int>((1.0f - ndc.y) * 0.5f * kScreenSize);
        EXPECT_TRUE(x >= 0 && x < kScreenSize && y >= 0 && y < kScreenSize) << point.x << " " << point.y;
        return pixels[static_cast<std::size_t>(std::clamp(y, 0, kScreenSize - 1) * kScreenSize + std::clamp(x, 0, kScreenSize - 1))];
    }
    bool covered(const std::vector<std::uint32_t>& pixels, math::Vec3 point) const {
        return pixelAt(pixels, point) != kClearColour;
    }

    gfx::Device* device = nullptr;
    std::unique_ptr<Engine> engine;
    const gfx::Texture* detailTexture = nullptr;
};

// The palette moves each box with its bone, in the pawn pass and in the shadow pass alike.
TEST_F(AnimatedModelDrawTest, SkinnedBoxesAreDrawnWhereTheirBonesAre) {
    AnimatedModel model;
    ASSERT_TRUE(model.loadModel(*engine, writeXFile(root, *engine, "figure.x", content::xFileText(twoBoneFigure()))));
    ASSERT_NE(model.root()->mesh->mesh, nullptr);
    auto controller = model.cloneController(1);
    controller->setTrackEnable(0, true);
    for (const int mode : {0, 1}) {
        controller->setTrackPosition(0, 0.0);
        model.applyPose(*controller);
        model.updateModel(math::matrixIdentity());
        auto pixels = draw(model, mode);
        EXPECT_TRUE(covered(pixels, {-10, 0, 0})) << mode;
        EXPECT_TRUE(covered(pixels, {10, 0, 0})) << mode;
        EXPECT_FALSE(covered(pixels, {0, 0, 0})) << mode;
        EXPECT_FALSE(covered(pixels, {15, 0, 0})) << mode;

        controller->setTrackPosition(0, 0.5);
        model.applyPose(*controller);
        model.updateModel(math::matrixIdentity());
        pixels = draw(model, mode);
        EXPECT_TRUE(covered(pixels, {15, 0, 0})) << mode;
        EXPECT_FALSE(covered(pixels, {10, 0, 0})) << mode;
    }
}

// Bones 0..68 weigh boxes on the left, bone 69 one on the right; only the second attribute group's own
// palette can lift bone 69's box.
TEST_F(AnimatedModelDrawTest, EachAttributeGroupDrawsWithItsOwnPalette) {
    constexpr int kBones = 70;
    content::XMesh mesh;
    content::XFrame rootFrame{"Root", content::xIdentity(), std::nullopt, {}};
    for (int b = 0; b < kBones; ++b) {
        const std::string name = "Bone" + std::to_string(b);
        const float x = b + 1 == kBones ? 10.0f : -10.0f;
        mesh.skin.push_back({name, {}, {}, content::xTranslation(-x, 0, 0)});
        appendBox(mesh, {x, 0, 0}, 1.0f, b);
        rootFrame.children.push_back({name, content::xTranslation(x, 0, 0), std::nullopt, {}});
    }
    rootFrame.mesh = mesh;
    AnimatedModel model;
    ASSERT_TRUE(model.loadHierarchy(*engine, writeXFile(root, *engine, "many.x", content::xFileText({std::nullopt, {rootFrame}, {}}))));
    ASSERT_GE(model.root()->mesh->geometry.subsets.size(), 2u);
    model.setBoneRotation("Bone69", math::matrixTranslation(0.0f, 8.0f, 0.0f));
    model.updateModel(math::matrixIdentity());
    const auto pixels = draw(model, 0);
    EXPECT_TRUE(covered(pixels, {-10, 0, 0}));
    EXPECT_TRUE(covered(pixels, {10, 8, 0}));
    EXPECT_FALSE(covered(pixels, {10, 0, 0}));
}

// Each subset shows its own material's texture. The lightmaps (black: no cloth tint) and a grey
// detail texture keep the colour as the texture gives it.
TEST_F(AnimatedModelDrawTest, SubsetsShowTheirMaterialsTextures) {
    for (const char* name : {"red_lightmap.bmp", "blue_lightmap.bmp"}) writeColour(name, 0x000000);
    writeColour("red.png", 0xFF0000);
    writeColour("blue.png", 0x0000FF);
    writeColour("grey.png", 0x808080);
    content::XMesh mesh;
    appendBox(mesh, {-8, 0, 0}, 3.0f, 0);
    appendBox(mesh, {8, 0, 0}, 3.0f, 0);
    mesh.materialTextures = {"red.png", "blue.png"};
    mesh.faceMaterials.assign(12, 0);
    mesh.faceMaterials.resize(24, 1);
    AnimatedModel model;
    const content::XFile file{std::nullopt, {{"Prop", content::xIdentity(), mesh, {}}}, {}};
    ASSERT_TRUE(model.loadHierarchy(*engine, writeXFile(root, *engine, "prop.x", content::xFileText(file))));
    const ModelMeshContainer& container = *model.root()->mesh;
    ASSERT_EQ(container.materials.size(), 2u);
    EXPECT_EQ(container.materials[0].texture, engine->hashManager->textures.lookup("red.png"));
    EXPECT_EQ(container.materials[1].lightmap, engine->hashManager->textures.lookup("blue_lightmap.bmp"));
    EXPECT_TRUE(container.lightmaps);

    model.updateModel(math::matrixIdentity());
    detailTexture = engine->textures->colour(engine->textures->load(*engine, "grey.png"));
    const auto pixels = draw(model, 0);
    const std::uint32_t left = pixelAt(pixels, {-8, 0, -3});
    const std::uint32_t right = pixelAt(pixels, {8, 0, -3});
    EXPECT_GT((left >> 16) & 0xFF, (left & 0xFF) + 32) << std::hex << left;
    EXPECT_GT(right & 0xFF, ((right >> 16) & 0xFF) + 32) << std::hex << right;
}

// One material without its "_lightmap.bmp" clears the set's lightmap flag, wherever it stands.
TEST_F(AnimatedModelDrawTest, AMissingLightmapClearsTheLightmapFlag) {
    writeColour("red.png", 0xFF0000);
    writeColour("red_lightmap.bmp", 0x000000);
    writeColour("blue.png", 0x0000FF);
    content::XMesh mesh;
    appendBox(mesh, {0, 0, 0}, 1.0f, 0);
    mesh.faceMaterials.assign(6, 0);
    mesh.faceMaterials.resize(12, 1);
    for (const auto& textures : {std::vector<std::string>{"blue.png", "red.png"}, std::vector<std::string>{"red.png", "blue.png"}}) {
        mesh.materialTextures = textures;
        AnimatedModel model;
        const content::XFile file{std::nullopt, {{"Prop", content::xIdentity(), mesh, {}}}, {}};
        ASSERT_TRUE(model.loadHierarchy(*engine, writeXFile(root, *engine, "prop.x", content::xFileText(file))));
        const ModelMeshContainer& container = *model.root()->mesh;
        EXPECT_FALSE(container.lightmaps) << textures[0];
        EXPECT_NE(container.materials[0].texture, -1);
        EXPECT_NE(container.materials[1].texture, -1);
    }
    EXPECT_TRUE(loggedPair(*engine, "Could Not Load Texture:", "blue_lightmap.bmp"));
}

}  // namespace
