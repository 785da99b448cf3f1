#pragma once

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "actors/PawnFixture.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "physics/WorldManager.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "render/ParameterHandles.h"
#include "world/TerrainManager.h"

// A closed box of `half` units each way around its origin, one textured material.
inline std::string crateModel(float half) {
    const std::string h = std::to_string(half);
    const std::string n = "-" + h;
    return "xof 0303txt 0032\nMaterial Wood { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;;"
           " TextureFilename { \"crate.png\"; } }\nMesh Crate {\n8;\n" +
           n + ";" + n + ";" + n + ";, " + n + ";" + n + ";" + h + ";, " + h + ";" + n + ";" + n + ";, " + h + ";" + n +
           ";" + h + ";,\n" + n + ";" + h + ";" + n + ";, " + n + ";" + h + ";" + h + ";, " + h + ";" + h + ";" + n +
           ";, " + h + ";" + h + ";" + h + ";;\n" + R"(12;
3;0,2,1;, 3;1,2,3;, 3;4,5,6;, 3;5,7,6;, 3;0,1,4;, 3;1,5,4;,
3;2,6,3;, 3;3,6,7;, 3;0,4,2;, 3;2,4,6;, 3;1,3,5;, 3;3,7,5;;
MeshTextureCoords { 8; 0.0;0.0;, 0.0;1.0;, 1.0;0.0;, 1.0;1.0;, 0.0;0.0;, 0.0;1.0;, 1.0;0.0;, 1.0;1.0;; }
MeshMaterialList { 1; 12; 0,0,0,0,0,0,0,0,0,0,0,0;; { Wood } }
}
)";
}

// A wall of one quad in the plane z = 0, from x -10 to 10 and y 0 to 20: solid only where its
// triangles are.
inline const char* const kWallModel = R"(xof 0303txt 0032
Material Stone { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { "crate.png"; } }
Mesh Wall {
  4;
  -10.0; 0.0; 0.0;, -10.0; 20.0; 0.0;, 10.0; 20.0; 0.0;, 10.0; 0.0; 0.0;;
  2;
  3; 0, 1, 2;,
  3; 0, 2, 3;;
  MeshTextureCoords { 4; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }
  MeshMaterialList { 1; 2; 0, 0;; { Stone } }
}
)";

// One segment of a world file at world scale 1: model, position, whether its box collides.
struct PlacedSegment {
    std::string model;
    math::Vec3 position;
    bool boxCollision = false;
};

// The pawn fixture on the real device (static models need one), with unit world scale, the
// collision manager the start-up would make, and the crate and wall models in the game root.
class PhysicsFixture : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        useDevice(true);
        GraphicsDevice& graphics = GraphicsDevice::instance();
        ASSERT_TRUE(graphics.create(window, 64, 64, false)) << graphics.lastError();
        engine->config.worldScale = 1;
        engine->createLevelObjects();
        engine->collision = std::make_unique<CollisionManager>();
        startEffects();
        engine->smoothedFrameTime = 0.02;
        engine->frameTime = 0.02;
        writeColour("crate.png");
        writeFile("models/crate.x", crateModel(1.0f));
        writeFile("models/wall.x", kWallModel);
    }

    // The terrain and physics-object effects, and a camera to draw with.
    void startEffects() {
        engine->screenWidth = 64;
        engine->screenHeight = 64;
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->effectsManager = std::make_unique<EffectsManager>(3);
        engine->effects.terrain = engine->effectsManager->loadEffect(*engine, "terrain.fx");
        engine->effects.objectMapping = engine->effectsManager->loadEffect(*engine, "ObjectMapping.fx");
        ASSERT_GE(engine->effects.terrain, 0);
        ASSERT_GE(engine->effects.objectMapping, 0);
        const ShadowSwitches switches{engine->config.depthShadow, engine->config.projShadow, engine->config.toonDepth};
        engine->effectsManager->effect(engine->effects.objectMapping)->fetchHandles(handle_sets::objects, switches);
    }

    void writeColour(const std::string& name) {
        const std::vector<std::uint8_t> pixels(4 * 4 * 3, 0x80);
        std::filesystem::create_directories(root / "textures");
        ASSERT_TRUE(stbi_write_png((root / "textures" / name).c_str(), 4, 4, 3, pixels.data(), 12));
    }

    bool loadPhysics(const std::string& text) {
        writeFile("data/physics.orv", text);
        return engine->levelLoaders.physics("physics.orv");
    }

    // One group at the origin holding the segments.
    bool loadWorld(const std::vector<PlacedSegment>& segments) {
        writeColour("detail.png");
        std::string text = "detail.png\n1\n" + std::to_string(segments.size()) + " 0 0 0\n";
        for (const PlacedSegment& s : segments) {
            text += s.model + " 0 " + std::to_string(s.position.x) + " " + std::to_string(s.position.y) + " " +
                    std::to_string(s.position.z) + (s.boxCollision ? " TRUE" : " FALSE") +
                    " none none 400 1 200 1 100 1 TRUE\n";
        }
        writeFile("data/world.orv", text);
        return engine->levelLoaders.world("world.orv");
    }

    // A flat first terrain `height` above 0 with squares of `spacing` units.
    bool loadFlatTerrain(float height, float spacing) {
        const std::vector<std::uint8_t> bytes(960 * 960, 100);
        EXPECT_TRUE(stbi_write_png((root / "textures" / "map.png").c_str(), 960, 960, 1, bytes.data(), 960));
        writeFile("data/terrain.orv", "SCALE# " + std::to_string(height / 100.0f) + " SPACING# " +
                                          std::to_string(spacing) +
                                          " TERRAIN# map.png crate.png crate.png crate.png crate.png none none END#\n");
        return engine->levelLoaders.terrain("terrain.orv");
    }

    PhysicsManager& physics() { return *engine->physics; }
    const PhysicsObject& object(int index) { return engine->physics->object(index); }

    // The game frame's physics step at the fixture's frame times.
    void stepPhysics() { physics().step(engine->player.get(), engine->frameTime, engine->smoothedFrameTime); }

    // Steps the simulation alone for `seconds` at the fixture's frame time.
    void simulateFor(float seconds) {
        const float dt = static_cast<float>(engine->frameTime);
        for (float t = 0.0f; t < seconds; t += dt) physics().simulate(dt, dt);
    }
};
