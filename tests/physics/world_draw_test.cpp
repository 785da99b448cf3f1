#include "StaticWorldFixture.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "world/WorldObjectsDraw.h"

namespace {

constexpr std::uint32_t kClearColour = 0xFF0000FF;  // blue: no red at all

// Quads of the fixture's model (x 10..13, y 5..7 in model space, facing -z) placed in groups, seen
// by a camera at z -20 looking along +z.
class WorldDrawTest : public StaticWorldFixture {
protected:
    void SetUp() override {
        StaticWorldFixture::SetUp();
        writeModel("quad.x", quadModel());
        engine->config.worldScale = 1;
        engine->createLevelObjects();
    }

    // One group at the origin; each entry is (z, enabled).
    void loadSegments(const std::vector<std::pair<int, bool>>& segments) {
        std::string text = "detail.png 1\n" + std::to_string(segments.size()) + " 0 0 0\n";
        for (const auto& [z, enabled] : segments) {
            text += "quad.x 0 0 0 " + std::to_string(z) + " FALSE none none 400 0.25 200 0.5 100 1 " +
                    (enabled ? "TRUE" : "FALSE") + "\n";
        }
        writeFile("data/world.orv", text);
        ASSERT_TRUE(engine->levelLoaders.world("world.orv"));
    }

    std::vector<int> listed(const EndMarkedList<SegmentRecord>& list) const {
        std::vector<int> segments;
        for (const SegmentRecord& record : list) segments.push_back(record.segment);
        return segments;
    }

    // Red channel of the centre pixel after drawing the visible segments.
    int drawnRedAtCentre() {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
        device->beginScene();
        drawWorldSegments(*engine);
        device->endScene();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return static_cast<int>((pixels[kScreenSize / 2 * kScreenSize + kScreenSize / 2] >> 16) & 0xFF);
    }
};

// Enabled segments in view are listed with their group, index, model and matrix; a disabled one
// is neither listed nor drawn.
TEST_F(WorldDrawTest, DisabledSegmentsAreNotListedOrDrawn) {
    loadSegments({{0, false}, {10, true}, {-100, true}});
    lookFrom({11.5f, 6, -20});
    collectWorldSegments(*engine);
    EXPECT_EQ(listed(engine->visibility->visibleSegments), (std::vector<int>{1})) << "behind the camera: -100";
    const SegmentRecord& record = engine->visibility->visibleSegments[0];
    EXPECT_EQ(record.group, 0);
    EXPECT_EQ(record.model, engine->hashManager->models.lookup("quad.x"));
    EXPECT_EQ(record.world, world().group(0).segments[1].world);
    EXPECT_EQ(engine->visibility->visibleSegments[1].model, -1) << "closed";
    EXPECT_GT(drawnRedAtCentre(), 20);
    engine->resetLevel();
    engine->createLevelObjects();
    loadSegments({{10, false}});
    collectWorldSegments(*engine);
    EXPECT_EQ(engine->visibility->visibleSegments.size(), 0);
    EXPECT_EQ(drawnRedAtCentre(), 0);
}

// A group is tested first: looking away from it, none of its segments is listed.
TEST_F(WorldDrawTest, GroupOutOfViewSkipsItsSegments) {
    loadSegments({{0, true}});
    lookFrom({11.5f, 6, 300}, 0.0f);
    collectWorldSegments(*engine);
    EXPECT_EQ(engine->visibility->visibleSegments.size(), 0);
    lookFrom({11.5f, 6, 300}, 3.14159265f);
    collectWorldSegments(*engine);
    EXPECT_EQ(engine->visibility->visibleSegments.size(), 1);
}

// Shadows come from segments near the player whether or not they are in view, and never from a
// level without a player.
TEST_F(WorldDrawTest, ShadowListHoldsSegmentsNearThePlayer) {
    loadSegments({{0, true}, {-100, true}, {5000, true}});
    engine->frame.sunOffset[1] = 300.0f;
    lookFrom({11.5f, 6, -20});
    collectWorldSegments(*engine);
    EXPECT_EQ(engine->visibility->shadowSegments.size(), 0);

    placePlayer({11.5f, 6, -20}, 2.0f);
    collectWorldSegments(*engine);
    EXPECT_EQ(listed(engine->visibility->shadowSegments), (std::vector<int>{0, 1}));
    EXPECT_EQ(listed(engine->visibility->visibleSegments), (std::vector<int>{0}));
}

// In the shadow pass each caster draws at 0.75 of its faces; in the frame the detail follows the
// player's distance.
TEST_F(WorldDrawTest, DetailFollowsDistanceAndTheShadowPass) {
    writeModel("grid.x", [] {
        std::string vertices, faces;
        const int n = 12;
        for (int r = 0; r <= n; ++r) {
            for (int c = 0; c <= n; ++c) vertices += std::to_string(c) + ";" + std::to_string(r) + ";0;,\n";
        }
        vertices.pop_back(), vertices.pop_back(), vertices += ";\n";
        int count = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int a = r * (n + 1) + c, b = a + n + 1;
                faces += "3;" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(b + 1) + ";,\n";
                faces += "3;" + std::to_string(a) + "," + std::to_string(b + 1) + "," + std::to_string(a + 1) + ";,\n";
                count += 2;
            }
        }
        faces.pop_back(), faces.pop_back(), faces += ";\n";
        return "xof 0303txt 0032\nMesh Grid {\n" + std::to_string((n + 1) * (n + 1)) + ";\n" + vertices +
               std::to_string(count) + ";\n" + faces + "}\n";
    }());
    writeFile("data/world.orv", "detail.png 1 1 0 0 0\ngrid.x 0 0 0 0 FALSE none none 400 0.25 200 0.5 100 1 TRUE\n");
    ASSERT_TRUE(engine->levelLoaders.world("world.orv"));
    MaterialSet& model = *engine->models->model(0);
    ASSERT_TRUE(model.isProgressive());
    ASSERT_GT(model.mesh()->detailLevelCount(), 2);
    const int full = model.mesh()->maxFaces();

    lookFrom({6, 6, -20});
    const struct {
        float playerZ;
        float fraction;
    } cases[] = {{-50, 1.0f}, {-150, 0.5f}, {-300, 0.25f}};
    for (const auto& c : cases) {
        placePlayer({0, 0, c.playerZ}, 1.0f);
        collectWorldSegments(*engine);
        drawnRedAtCentre();
        const int wanted = static_cast<int>(static_cast<float>(full) * c.fraction);
        EXPECT_NEAR(model.mesh()->faceCount(), wanted, std::max(1, wanted / 10)) << c.playerZ;
    }

    engine->frame.sunOffset[1] = 300.0f;
    placePlayer({0, 0, -50}, 1.0f);
    collectWorldSegments(*engine);
    ASSERT_EQ(engine->visibility->shadowSegments.size(), 1);
    engine->frame.shadowPass = true;
    Effect& shadowMap = *engine->effectsManager->effect(engine->effects.shadowMap);
    shadowMap.beginTechnique();
    shadowMap.beginPass(1);
    drawShadowWorldSegments(*engine, shadowMap);
    shadowMap.endPass();
    shadowMap.end();
    engine->frame.shadowPass = false;
    const int shadowFaces = static_cast<int>(static_cast<float>(full) * 0.75f);
    EXPECT_NEAR(model.mesh()->faceCount(), shadowFaces, shadowFaces / 10) << "back up from the far level";
}

}  // namespace
