#include <cmath>

#include "FoliageFixture.h"
#include "render/EffectsManager.h"
#include "world/FoliageFrame.h"

namespace {

constexpr float kSpacing = 3.0f;

class ForestTest : public FoliageFixture {
protected:
    void SetUp() override {
        FoliageFixture::SetUp();
        writeModel("red.x", crossedTreeModel("red.png", "red.png"));
        writeModel("blue.x", crossedTreeModel("blue.png", "blue.png"));
        writeColour("red.png", 0xFF0000);
        writeColour("blue.png", 0x0000FF);
    }

    const Forest& addForest(std::vector<GridPosition> positions, bool blocks, float switchDistance) {
        if (!engine->forests) engine->forests = std::make_unique<ForestManager>(4);
        ForestLook look;
        look.blocks = blocks;
        look.switchDistance = switchDistance;
        EXPECT_TRUE(engine->forests->addForest(*engine, "red.x", "blue.x", positions, look));
        engine->foliageLoaded = true;
        return engine->forests->forest(engine->forests->count() - 1);
    }
};

// Each tree stands on the terrain at its grid position, turned about y; its box is the model's,
// carried along, and its trunk a tenth as wide; the forest's box holds every tree.
TEST_F(ForestTest, TreesStandOnTheTerrain) {
    loadTerrain(kSpacing, 4);
    const Forest& forest = addForest({{10, 20}, {40, 25}, {100, 30}}, true, 50);
    ASSERT_EQ(forest.trees.size(), 3u);
    const GridPosition grid[] = {{10, 20}, {40, 25}, {100, 30}};
    for (std::size_t t = 0; t < forest.trees.size(); ++t) {
        const Tree& tree = forest.trees[t];
        const math::Vec3 at{grid[t].x * kSpacing, 0.0f, grid[t].z * kSpacing};
        EXPECT_EQ(tree.position().x, at.x);
        EXPECT_EQ(tree.position().z, at.z);
        EXPECT_FLOAT_EQ(tree.position().y, engine->terrains->heightAt(at.x, at.z));
        EXPECT_FLOAT_EQ(tree.world.m[1][1], 1.0f) << "upright";
        const float turn = std::atan2(-tree.world.m[0][2], tree.world.m[0][0]);
        EXPECT_GE(turn, 0.0f);
        EXPECT_LT(turn, 3.0f);
        for (std::size_t k = 0; k < 8; ++k) {
            const math::Vec3 crown = tree.bounds.worldCorners[k] - tree.position();
            const math::Vec3 trunk = tree.trunk.worldCorners[k] - tree.position();
            EXPECT_NEAR(trunk.x * 10.0f, crown.x, 1e-3f);
            EXPECT_NEAR(trunk.z * 10.0f, crown.z, 1e-3f);
            EXPECT_FLOAT_EQ(trunk.y, crown.y);
            const math::Vec3 p = tree.bounds.worldCorners[k];
            EXPECT_TRUE(p.x >= forest.boxMin.x && p.y >= forest.boxMin.y && p.z >= forest.boxMin.z);
            EXPECT_TRUE(p.x <= forest.boxMax.x && p.y <= forest.boxMax.y && p.z <= forest.boxMax.z);
        }
    }
    EXPECT_LT(forest.trees[0].position().y, forest.trees[1].position().y) << "the ground rises with x";
}

// Only trunks stop: a sphere in the crown but clear of the trunk box passes, and only blocking
// forests count.
TEST_F(ForestTest, OnlyTrunksOfBlockingForestsStopSpheres) {
    engine->terrainSpacing = 1.0f;
    addForest({{0, 0}}, true, 50);
    addForest({{30, 0}}, false, 50);
    const struct {
        math::Vec3 centre;
        float radius;
        bool stopped;
    } cases[] = {
        {{1.0f, 5.0f, 0.0f}, 0.6f, true},     // against the trunk
        {{0.0f, 5.0f, 0.0f}, 0.1f, true},     // inside it
        {{4.0f, 15.0f, 0.0f}, 0.5f, false},   // in the crown, clear of the trunk
        {{0.0f, 40.0f, 0.0f}, 1.0f, false},   // above the tree
        {{30.0f, 5.0f, 0.0f}, 1.0f, false},   // the trunk of a forest that does not block
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine->forests->sphereHitsBlockingTrunk(c.centre, c.radius), c.stopped)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
}

// With a switch distance of 50, a tree 40 from the eye draws model A (red) and one 60 away model B
// (blue); in the shadow pass only the near one casts.
class ForestDrawTest : public ForestTest {
protected:
    void SetUp() override {
        ForestTest::SetUp();
        engine->terrainSpacing = 1.0f;
        seeAsFarAs(1000.0f);
        addForest({{-15, 40}, {15, 60}}, true, 50);
        lookFrom({0.0f, 10.0f, 0.0f}, 0.0f, 0.0f);
    }
    static bool isRed(std::uint32_t p) { return red(p) > 100 && blue(p) < 40; }
    static bool isBlue(std::uint32_t p) { return blue(p) > 100 && red(p) < 40; }
};

TEST_F(ForestDrawTest, NearTreesDrawModelAFarTreesModelB) {
    beginFrame();
    drawFoliage(*engine);
    const std::vector<std::uint32_t> pixels = endFrame();
    const int half = kScreenSize / 2;
    EXPECT_GT(countIn(pixels, 0, half, isRed), 10);
    EXPECT_EQ(countIn(pixels, 0, half, isBlue), 0);
    EXPECT_GT(countIn(pixels, half, kScreenSize, isBlue), 5);
    EXPECT_EQ(countIn(pixels, half, kScreenSize, isRed), 0);

    lookFrom({0.0f, 10.0f, 0.0f}, 3.14159265f, 0.0f);  // the forest behind the eye is not drawn
    beginFrame();
    drawFoliage(*engine);
    EXPECT_EQ(countIn(endFrame(), 0, kScreenSize, [](std::uint32_t p) { return p != kClearColour; }), 0);
}

// The shadow-map effect's projected pass, seen from the camera itself, shows which trees cast.
TEST_F(ForestDrawTest, OnlyModelATreesCastShadows) {
    Effect& shadowMap = *engine->effectsManager->effect(engine->effects.shadowMap);
    engine->frame.lightView = engine->camera->view();
    engine->frame.shadowPass = true;
    engine->frame.shadowPassIndex = 1;
    device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    device->beginScene();
    shadowMap.beginTechnique();
    shadowMap.beginPass(1);
    drawShadowTrees(*engine, shadowMap);
    shadowMap.endPass();
    shadowMap.end();
    const std::vector<std::uint32_t> pixels = endFrame();
    const auto shaded = [](std::uint32_t p) { return red(p) < 200; };
    const int half = kScreenSize / 2;
    EXPECT_GT(countIn(pixels, 0, half, shaded), 10);
    EXPECT_EQ(countIn(pixels, half, kScreenSize, shaded), 0);
}

}  // namespace
