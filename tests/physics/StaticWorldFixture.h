/*
 * Sets up static-world tests: the graphics device is started, then an Engine rooted at the test's
 * game root is given a camera, the terrain, bump-mapping and shadow-map effects, visibility lists
 * and empty level objects. The inline builders return text-format model files that tests write
 * into the root with writeModel. Tests then place the camera with lookFrom and the player with
 * placePlayer, load their data, and inspect world() or the message log. TearDown destroys the
 * engine before the base fixture's own teardown runs.
 */
#pragma once

#include <stb/stb_image_write.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "core/HashManager.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "core/VisibilityLists.h"
#include "physics/WorldManager.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "render/ParameterHandles.h"
#include "render/RenderGl.h"
#include "world/MaterialSet.h"

// A quad of 3 x 2 units facing -z, its vertices written at the child frame's origin, the frames
// moving it by (10, 0, 0) and then (0, 5, 0): once flattened it spans (10, 5, 0) .. (13, 7, 0).
inline std::string quadModel(const std::string& texture = "stone.png") {
    // The texture name is spliced between two raw strings, so it lands inside the quoted
    // TextureFilename.
    return R"(xof 0303txt 0032
Material Stone {
  1.0; 1.0; 1.0; 1.0;;
  0.0;
  0.0; 0.0; 0.0;;
  0.0; 0.0; 0.0;;
  TextureFilename { ")" + texture + R"("; }
}
Frame Root {
  FrameTransformMatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 10.0, 0.0, 0.0, 1.0;; }
  Frame Child {
    FrameTransformMatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 5.0, 0.0, 1.0;; }
    Mesh Quad {
      4;
      0.0; 0.0; 0.0;,
      0.0; 2.0; 0.0;,
      3.0; 2.0; 0.0;,
      3.0; 0.0; 0.0;;
      2;
      3; 0, 1, 2;,
      3; 0, 2, 3;;
      MeshNormals { 1; 0.0; 0.0; -1.0;; 2; 3; 0, 0, 0;, 3; 0, 0, 0;; }
      MeshTextureCoords { 4; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 0.25;; }
      MeshMaterialList { 1; 2; 0, 0;; { Stone } }
    }
  }
}
)";
}

// Two triangles side by side with a material each, textures `first` and `second`.
inline std::string twoMaterialModel(const std::string& first, const std::string& second) {
    // Builds one Material block whose only varying parts are its name and texture file.
    const auto material = [](const std::string& name, const std::string& texture) {
        return "Material " + name + " { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { \"" +
               texture + "\"; } }\n";
    };
    // MeshMaterialList gives material indices 1, 0, so the first triangle (x 0..1) uses B with
    // `second`'s texture and the second triangle (x 2..3) uses A with `first`'s.
    return "xof 0303txt 0032\n" + material("A", first) + material("B", second) + R"(
Mesh Pair {
  6;
  0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;,
  2.0; 0.0; 0.0;, 2.0; 1.0; 0.0;, 3.0; 0.0; 0.0;;
  2;
  3; 0, 1, 2;,
  3; 3, 4, 5;;
  MeshTextureCoords { 6; 0.0; 0.0;, 0.0; 1.0;, 1.0; 0.0;, 0.0; 0.0;, 0.0; 1.0;, 1.0; 0.0;; }
  MeshMaterialList { 2; 2; 1, 0;; { A } { B } }
}
)";
}

// An engine on the real device with the terrain, world-object and shadow-map effects, a camera and
// empty level objects; models, textures and data files are written into its game root.
class StaticWorldFixture : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        // The device is started before the engine exists, and the effects below are loaded after
        // it.
        device = &startDevice();
        std::filesystem::create_directories(root / "textures");
        std::filesystem::create_directories(root / "models");
        engine = std::make_unique<Engine>(root.string());
        engine->screenWidth = kScreenSize;
        engine->screenHeight = kScreenSize;
        engine->hashManager = std::make_unique<HashManager>();
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->effectsManager = std::make_unique<EffectsManager>(3);
        engine->effects.terrain = engine->effectsManager->loadEffect(*engine, "terrain.fx");
        engine->effects.bumpMapping = engine->effectsManager->loadEffect(*engine, "BumpMapping.fx");
        engine->effects.shadowMap = engine->effectsManager->loadEffect(*engine, "shadowmap.fx");
        ASSERT_GE(engine->effects.bumpMapping, 0);
        ASSERT_GE(engine->effects.shadowMap, 0);
        // The handle sets are fetched with the engine config's shadow switches, so they match
        // whatever the config enables.
        const ShadowSwitches switches{engine->config.depthShadow, engine->config.projShadow, engine->config.toonDepth};
        engine->effectsManager->effect(engine->effects.bumpMapping)->fetchHandles(handle_sets::objects, switches);
        engine->effectsManager->effect(engine->effects.shadowMap)->fetchHandles(handle_sets::shadowMap, switches);
        engine->visibility = std::make_unique<VisibilityLists>(engine->config);
        engine->createLevelObjects();
        // Both the model list and the world manager must exist, since the tests reach them through
        // engine->models and world().
        ASSERT_TRUE(engine->models && engine->world);
        // stone.png is quadModel's default texture, so that model loads without further setup.
        writeColour("stone.png", 0xFFFFFF);
        writeColour("detail.png", 0x808080);
    }
    void TearDown() override {
        // Resetting here makes the engine go before the base fixture tears down.
        engine.reset();
        RenderGlFixture::TearDown();
    }

    // An opaque image of one colour, 0xRRGGBB; ".bmp" names are written as BMP.
    void writeColour(const std::string& name, std::uint32_t rgb, int size = 4) {
        // Pixels are packed RGB, row after row; for example size 4 gives 16 pixels and 48 bytes.
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size * size; ++i) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                         static_cast<std::uint8_t>(rgb)});
        }
        const std::string path = (root / "textures" / name).string();
        // The PNG row stride is size * 3 because the rows carry no padding.
        const bool written = name.ends_with(".bmp") ? stbi_write_bmp(path.c_str(), size, size, 3, pixels.data())
                                                    : stbi_write_png(path.c_str(), size, size, 3, pixels.data(), size * 3);
        ASSERT_TRUE(written);
    }
    void writeModel(const std::string& name, const std::string& text) { writeFile("models/" + name, text); }

    // Only true when `message` is directly followed by `name` on the next log line; the i + 1
    // bound keeps the lookahead in range, so an empty or one-line log gives false.
    bool loggedPair(const std::string& message, const std::string& name) const {
        const auto& lines = engine->messageLog.lines();
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] == message && lines[i + 1] == name) return true;
        }
        return false;
    }

    // Looks from `eye` along +z, turned by `yaw`.
    void lookFrom(math::Vec3 eye, float yaw = 0.0f) {
        Camera& camera = *engine->camera;
        camera.resetCamera();
        camera.yaw(yaw);
        // The camera is given the negated eye point.
        camera.setPosition(-eye);
        engine->cameraMode = Camera::kFixedMode;
        engine->placeCamera();
        // The frustum planes are recomputed from the new view-projection, so visibility tests see
        // this view rather than a stale one.
        engine->frame.frustumPlanes = frustumPlanesFrom(camera.viewProjection());
    }

    void placePlayer(math::Vec3 position, float radius) {
        // Any earlier player is replaced, leaving only its position and radius set.
        engine->player = std::make_unique<Player>();
        engine->player->setPosition(position);
        engine->player->setRadius(radius);
    }

    const WorldManager& world() const { return *engine->world; }

    // Not owned; it points at the device startDevice returned.
    gfx::Device* device = nullptr;
    std::unique_ptr<Engine> engine;
};
