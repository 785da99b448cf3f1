#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "world/ModelList.h"
#include "core/VisibilityLists.h"
#include "gfx/D3DConstants.h"
#include "render/Effect.h"
#include "render/ParameterHandles.h"
#include "world/FloorGrassManager.h"
#include "world/FoliageFile.h"
#include "world/ForestManager.h"
#include "world/GrassManager.h"
#include "world/WaterManager.h"

// A tree of two crossed quads for the trunk (material 0, x and z within +-1, y 0..10) and two for the
// crown (material 1, x and z within +-5, y 8..20), so it shows from every side whatever its turn.
inline std::string crossedTreeModel(const std::string& bark, const std::string& leaf) {
    const auto material = [](const std::string& name, const std::string& texture) {
        return "Material " + name + " { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { \"" +
               texture + "\"; } }\n";
    };
    return "xof 0303txt 0032\n" + material("Bark", bark) + material("Leaf", leaf) + R"(
Mesh Tree {
  16;
  -1.0; 0.0; 0.0;, -1.0; 10.0; 0.0;, 1.0; 10.0; 0.0;, 1.0; 0.0; 0.0;,
  0.0; 0.0; -1.0;, 0.0; 10.0; -1.0;, 0.0; 10.0; 1.0;, 0.0; 0.0; 1.0;,
  -5.0; 8.0; 0.0;, -5.0; 20.0; 0.0;, 5.0; 20.0; 0.0;, 5.0; 8.0; 0.0;,
  0.0; 8.0; -5.0;, 0.0; 20.0; -5.0;, 0.0; 20.0; 5.0;, 0.0; 8.0; 5.0;;
  8;
  3; 0, 1, 2;, 3; 0, 2, 3;, 3; 4, 5, 6;, 3; 4, 6, 7;,
  3; 8, 9, 10;, 3; 8, 10, 11;, 3; 12, 13, 14;, 3; 12, 14, 15;;
  MeshTextureCoords { 16; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;, 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;,
    0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;, 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }
  MeshMaterialList { 2; 8; 0, 0, 0, 0, 1, 1, 1, 1;; { Bark } { Leaf } }
}
)";
}

// A flat square of 64 x 64 units around the origin, facing up: one water tile.
inline std::string waterTileModel() {
    return R"(xof 0303txt 0032
Mesh Tile {
  4;
  -32.0; 0.0; -32.0;, -32.0; 0.0; 32.0;, 32.0; 0.0; 32.0;, 32.0; 0.0; -32.0;;
  2;
  3; 0, 1, 2;, 3; 0, 2, 3;;
  MeshNormals { 1; 0.0; 1.0; 0.0;; 2; 3; 0, 0, 0;, 3; 0, 0, 0;; }
  MeshTextureCoords { 4; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }
}
)";
}

// The world fixture with the water, grass, tree, floor-grass and shadow-map effects and the
// visibility lists; models go to the game root's models folder.
class FoliageFixture : public WorldFixture {
protected:
    static constexpr std::uint32_t kClearColour = 0xFF000000;

    void SetUp() override {
        WorldFixture::SetUp();
        std::filesystem::create_directories(root / "models");
        EffectsManager& effects = *(engine->effectsManager = std::make_unique<EffectsManager>(8));
        EffectIndices& index = engine->effects;
        index.skyBox = -1;  // the sky's effect went with the old slots
        index.terrain = effects.loadEffect(*engine, "terrain.fx");
        index.water = effects.loadEffect(*engine, "water.fx");
        index.grass = effects.loadEffect(*engine, "grassEffect.fx");
        index.tree = effects.loadEffect(*engine, "treeEffect.fx");
        index.floorGrass = effects.loadEffect(*engine, "floorGrassEffect.fx");
        index.shadowMap = effects.loadEffect(*engine, "shadowmap.fx");
        ASSERT_EQ(effects.count(), 6) << "every effect compiles";
        const ShadowSwitches switches{engine->config.depthShadow, engine->config.projShadow, engine->config.toonDepth};
        effects.effect(index.grass)->fetchHandles(handle_sets::grass, switches);
        effects.effect(index.floorGrass)->fetchHandles(handle_sets::grass, switches);
        effects.effect(index.tree)->fetchHandles(handle_sets::tree, switches);
        effects.effect(index.shadowMap)->fetchHandles(handle_sets::shadowMap, switches);
        engine->visibility = std::make_unique<VisibilityLists>(engine->config);
        engine->createLevelObjects();
    }

    void writeModel(const std::string& name, const std::string& text) { writeFile("models/" + name, text); }

    // The camera can see as far as `distance`.
    void seeAsFarAs(float distance) {
        engine->camera->farDistance = distance;
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
    }

    // A terrain of the given spacing whose height rises by `rise` per grid column (0: flat at 0).
    void loadTerrain(float spacing, int rise) {
        writeGroundTextures();
        writeHeightMap("ground.png", 960, 960,
                       [rise](int, int column) { return static_cast<std::uint8_t>(std::min(column * rise / 4, 255)); });
        writeFile("data/terrain.orv", "TERRAIN# ground.png fourth.png first.png second.png third.png none none\nSCALE# 1 SPACING# " +
                                          std::to_string(spacing) + " END#\n");
        ASSERT_TRUE(engine->levelLoaders.terrain("terrain.orv"));
        ASSERT_EQ(engine->terrains->count(), 1);
    }

    bool loadFoliage(const std::string& text) {
        writeFile("data/foliage.orv", text);
        engine->foliageLoaded = loadFoliageFile(*engine, "foliage.orv");
        return engine->foliageLoaded;
    }

    void beginFrame() {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
        device->beginScene();
    }
    std::vector<std::uint32_t> endFrame() {
        device->endScene();
        return readBack();
    }

    static int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }
    static int red(std::uint32_t argb) { return channel(argb, 16); }
    static int green(std::uint32_t argb) { return channel(argb, 8); }
    static int blue(std::uint32_t argb) { return channel(argb, 0); }

    // How many pixels of the columns [left, right) satisfy `test`.
    static int countIn(const std::vector<std::uint32_t>& pixels, int left, int right,
                       const std::function<bool(std::uint32_t)>& test) {
        int count = 0;
        for (int row = 0; row < kScreenSize; ++row) {
            for (int column = left; column < right; ++column) {
                count += test(pixels[static_cast<std::size_t>(row * kScreenSize + column)]) ? 1 : 0;
            }
        }
        return count;
    }
};
