/*
 * Tests that projectiles stop against static scenery: a world segment built from
 * StaticWorldFixture's quad, and a flat terrain loaded from a generated height-map image. SetUp
 * installs a ProjectileManager with one type at 100 units a second. fly() fixes the smoothed frame
 * time before calling update, so each call moves a shot by a known step. loadWorld and loadTerrain
 * write the level files into the fixture's folders, hand them to the engine's loaders, and report
 * whether loading succeeded.
 */
#include <stb/stb_image_write.h>

#include "actors/ProjectileManager.h"
#include "core/VisibilityLists.h"
#include "physics/StaticWorldFixture.h"
#include "world/TerrainManager.h"

namespace {

// Shots at the scenery: the quad of StaticWorldFixture placed as a world segment (it spans x 10..13,
// y 5..7 at z 0), and a flat terrain.
class ProjectileWorldHits : public StaticWorldFixture {
protected:
    void SetUp() override {
        StaticWorldFixture::SetUp();
        writeModel("quad.x", quadModel());
        engine->projectiles = std::make_unique<ProjectileManager>();
        writeFile("data/projectiles.orv", "BEGIN# SPEED# 100 RANGE# 100000 SIZE# 0.5 END#");
        // The range of 100000 keeps the type from ending by distance in these tests, so only a hit
        // stops a shot.
        ASSERT_TRUE(engine->projectiles->load(*engine, "projectiles.orv"));
    }

    bool loadWorld(const std::string& enabled) {
        // The last field of the segment line is the one the tests vary: with TRUE the quad stops
        // shots, with FALSE shots pass it.
        writeFile("data/world.orv", "detail.png\n1\n1 0 0 0\nquad.x 0 0 0 0 FALSE none none 400 0.25 200 0.5 100 1.0 " +
                                        enabled + "\n");
        return engine->levelLoaders.world("world.orv");
    }

    // A flat terrain of 896 x 896 units whose every height-map byte is `level`, the one visible.
    bool loadTerrain(std::uint8_t level) {
        // Every byte equals level, so the terrain has the same height wherever the tests sample
        // it.
        const std::vector<std::uint8_t> bytes(960 * 960, level);
        if (!stbi_write_png((root / "textures" / "map.png").c_str(), 960, 960, 1, bytes.data(), 960)) return false;
        for (const char* name : {"first.png", "second.png", "third.png", "fourth.png"}) writeColour(name, 0x808080);
        writeFile("data/terrain.orv", "SCALE# 1 SPACING# 1 TERRAIN# map.png fourth.png first.png second.png third.png a b");
        if (!engine->terrains->loadTerrainFile(*engine, "terrain.orv")) return false;
        auto& visible = engine->visibility->visibleTerrains;
        visible.clear();
        // Clearing before pushing leaves terrain 0 as the list's sole entry, whatever the loader
        // put there.
        visible.push({0});
        visible.close();
        return true;
    }

    ProjectileManager& projectiles() { return *engine->projectiles; }
    const Projectile& shot() { return projectiles().projectile(0); }
    void fly() {
        engine->smoothedFrameTime = 0.125;  // 12.5 units a frame
        projectiles().update(*engine);
    }
};

TEST_F(ProjectileWorldHits, AShotStopsAtAWorldSegmentItReachesAndPassesBesideIt) {
    ASSERT_TRUE(loadWorld("TRUE"));
    // Launched 25 units before the quad's plane and inside its x and y span, the first shot needs
    // two 12.5-unit frames to reach z 0; the second, at x 40, flies outside the span.
    ASSERT_TRUE(projectiles().launch({11.5f, 6, -25}, {0, 0, 1}, false, -1, 0));
    ASSERT_TRUE(projectiles().launch({40, 6, -25}, {0, 0, 1}, false, -1, 0));
    fly();
    EXPECT_TRUE(shot().alive) << "still 12.5 units short";
    fly();
    EXPECT_FALSE(shot().alive);
    EXPECT_TRUE(projectiles().projectile(1).alive) << "far beside the quad";
}

TEST_F(ProjectileWorldHits, ShotsPassDisabledSegments) {
    ASSERT_TRUE(loadWorld("FALSE"));
    // Starting 12.5 units before z 0, this shot reaches the quad's plane in the first frame, so
    // staying alive shows the disabled segment is ignored.
    ASSERT_TRUE(projectiles().launch({11.5f, 6, -12.5f}, {0, 0, 1}, false, -1, 0));
    fly();
    EXPECT_TRUE(shot().alive);
}

TEST_F(ProjectileWorldHits, AShotIntoTheGroundStopsJustAboveIt) {
    ASSERT_TRUE(loadTerrain(10));
    const float ground = engine->terrains->terrain(0).heightAt(100, 100);
    // Starting 20 above the ground and falling 12.5 a frame, the shot is 7.5 above it after one
    // frame and would pass below it in the second, where it is stopped.
    ASSERT_TRUE(projectiles().launch({100, ground + 20, 100}, {0, -1, 0}, false, -1, 0));
    fly();
    EXPECT_TRUE(shot().alive);
    fly();
    EXPECT_FALSE(shot().alive);
    // The stop point is one unit above the terrain height, not where the path crosses the ground.
    EXPECT_FLOAT_EQ(shot().position.y, ground + 1.0f);
}

TEST_F(ProjectileWorldHits, BeyondTheTerrainTheSeaStopsShotsAtZero) {
    ASSERT_TRUE(loadTerrain(10));
    // x -50 lies outside the terrain, so the height used is the sea level 0: from y 20 the shot is
    // at 7.5 after one frame and is then stopped at 0.
    ASSERT_TRUE(projectiles().launch({-50, 20, 100}, {0, -1, 0}, false, -1, 0));
    fly();
    EXPECT_TRUE(shot().alive);
    fly();
    EXPECT_FALSE(shot().alive);
    EXPECT_FLOAT_EQ(shot().position.y, 0.0f);
}

}  // namespace
