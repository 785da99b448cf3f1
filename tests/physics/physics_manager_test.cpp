#include <cmath>

#include "PhysicsFixture.h"

namespace {

using PhysicsManagerTest = PhysicsFixture;

constexpr float kGravity = -9.8f;

// Records in file order; tokens between records are skipped; the yaw is read and not applied; hit
// names resolve through the name tables. The player's box comes after the file's boxes.
TEST_F(PhysicsManagerTest, ReadsObjectsAndBodies) {
    engine->hashManager->particleEffects.insert("sparks", 3);
    engine->hashManager->sounds.insert("clank", 7);
    placePlayer({0, 50, 0});
    ASSERT_TRUE(loadPhysics("crates by the gate\n"
                            "OBJECT# crate.x 2.5 10 20 30 45 sparks clank\n"
                            "BODY# 0 0 0 100 2 100\n"
                            "OBJECT# crate.x 1 -5 3 0 90 NULL NULL\n"));
    ASSERT_EQ(physics().objectCount(), 2);
    const PhysicsObject& first = object(0);
    EXPECT_EQ(first.model, engine->hashManager->models.lookup("crate.x"));
    EXPECT_EQ(first.mass, 2.5f);
    EXPECT_EQ(first.hitEffect, 3);
    EXPECT_EQ(first.hitSound, 7);
    EXPECT_EQ(first.boxSize, (math::Vec3{2, 2, 2}));
    EXPECT_EQ(first.world, math::matrixTranslation(10, 20, 30));
    EXPECT_EQ(first.bounds.worldCorners[0], (math::Vec3{9, 19, 29}));
    EXPECT_EQ(object(1).hitEffect, -1);
    EXPECT_EQ(object(1).hitSound, -1);
    EXPECT_EQ(physics().playerBody(), 1);

    // Still unrotated once the simulation has reported: a resting start has nothing to turn it.
    physics().simulate(0.02f, 0.02f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(object(1).world.m[row][column], row == column ? 1.0f : 0.0f, 1e-6f);
        }
    }
}

// The player's box is the one after the file's boxes: index 0 without any; none without a player.
TEST_F(PhysicsManagerTest, PlayerBodyFollowsTheFilesBoxes) {
    struct Case {
        const char* file;
        bool player;
        int playerBody;
    };
    const Case cases[] = {
        {"OBJECT# crate.x 1 0 0 0 0 NULL NULL", true, 0},
        {"BODY# 0 0 0 1 1 1 BODY# 5 0 0 1 1 1", true, 2},
        {"BODY# 0 0 0 1 1 1", false, -1},
    };
    for (const Case& c : cases) {
        engine->player.reset();
        if (c.player) placePlayer({0, 0, 0});
        ASSERT_TRUE(loadPhysics(c.file)) << c.file;
        EXPECT_EQ(physics().playerBody(), c.playerBody) << c.file;
    }
}

// A missing file leaves the current level's objects alone; a model that does not load ends the game.
TEST_F(PhysicsManagerTest, FailedLoads) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 0 0 0 NULL NULL"));
    EXPECT_FALSE(engine->levelLoaders.physics("nosuch.orv"));
    EXPECT_EQ(physics().objectCount(), 1);

    EXPECT_FALSE(loadPhysics("OBJECT# crate.x 1 0 0 0 0 NULL NULL\nOBJECT# barrel.x 1 0 0 0 0 NULL NULL"));
    EXPECT_EQ(logTail(6), (std::vector<std::string>{"Could Not Load Model:", "barrel.x", "Could Not Load Object:",
                                                     "barrel.x", "Failed to Load Physical Object.", "barrel.x"}));
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(physics().objectCount(), 0);
    EXPECT_FALSE(physics().loaded());
}

// A record cut short by the end of the file reads its missing values as 0 and "no name".
TEST_F(PhysicsManagerTest, RecordCutShortAtTheEnd) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 3 7"));
    ASSERT_EQ(physics().objectCount(), 1);
    EXPECT_EQ(object(0).mass, 3.0f);
    EXPECT_EQ(object(0).world, math::matrixTranslation(7, 0, 0));
    EXPECT_EQ(object(0).hitEffect, -1);
}

// Objects fall under the level's gravity and come to rest on a fixed box.
TEST_F(PhysicsManagerTest, ObjectsFallOntoABody) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 10 0 0 NULL NULL\n"
                            "OBJECT# crate.x 1 50 10 0 0 NULL NULL\n"
                            "BODY# 0 0 0 20 2 20\n"));
    simulateFor(3.0f);
    EXPECT_NEAR(object(0).world.m[3][1], 2.0f, 0.1f);  // on the box's top at 1, its own half size above
    EXPECT_NEAR(physics().velocity(0).y, 0.0f, 0.05f);
    EXPECT_LT(object(1).world.m[3][1], -20.0f);  // nothing under it
    EXPECT_NEAR(object(0).bounds.worldCentre.y, object(0).world.m[3][1], 1e-4f);
}

// The first terrain is the ground: an object dropped over it stops on its surface.
TEST_F(PhysicsManagerTest, ObjectsFallOntoTheTerrain) {
    ASSERT_TRUE(loadFlatTerrain(10.0f, 4.0f));
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 100 30 100 0 NULL NULL"));
    simulateFor(4.0f);
    EXPECT_NEAR(object(0).world.m[3][1], 11.0f, 0.15f);
    EXPECT_NEAR(object(0).world.m[3][0], 100.0f, 0.1f);
}

// An object without mass stays where it was put and ignores pushes.
TEST_F(PhysicsManagerTest, ObjectsWithoutMassStayPut) {
    for (const char* mass : {"0", "-2", "nan"}) {
        ASSERT_TRUE(loadPhysics(std::string("OBJECT# crate.x ") + mass + " 0 10 0 0 NULL NULL")) << mass;
        physics().push(0, {5, 0, 0});
        simulateFor(0.5f);
        EXPECT_EQ(object(0).world, math::matrixTranslation(0, 10, 0)) << mass;
    }
}

// A projectile's impulse adds to the velocity of the first object its sphere touches.
TEST_F(PhysicsManagerTest, ProjectileHits) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 0.5 0 10 0 0 NULL NULL\nOBJECT# crate.x 1 0 10 1.5 0 NULL NULL"));
    const math::Vec3 impulse = math::Vec3{0, 0, 200} * 0.5f;
    const ObjectHitFeedback feedback{engine->particles.get(), engine->soundManager.get(), engine->player.get()};
    EXPECT_FALSE(physics().projectileTest(feedback, {0, 10, -5}, impulse, 1.0f));
    EXPECT_EQ(physics().velocity(0), (math::Vec3{}));
    // Both boxes reach the point; the first in file order takes the hit.
    EXPECT_TRUE(physics().projectileTest(feedback, {0, 10, 0.75f}, impulse, 0.5f));
    EXPECT_EQ(physics().velocity(0), (math::Vec3{0, 0, 100}));
    EXPECT_EQ(physics().velocity(1), (math::Vec3{}));
    physics().push(7, {1, 1, 1});  // outside the objects: nothing
    physics().push(-1, {1, 1, 1});
}

// For one second every object in reach is pushed every frame by the full force, away from the blast.
TEST_F(PhysicsManagerTest, ExplosionsPushForOneSecond) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 10 0 0 NULL NULL\nOBJECT# crate.x 1 200 10 0 0 NULL NULL"));
    ASSERT_TRUE(physics().explode({0, 10, -10}, 50.0f, 10.0f));
    for (int frame = 0; frame < 6; ++frame) physics().updateExplosions(0.25f);  // 0.25 .. 1.0 push; 1.25 ends
    EXPECT_EQ(physics().velocity(0), (math::Vec3{0, 0, 40}));
    EXPECT_EQ(physics().velocity(1), (math::Vec3{}));
    EXPECT_FALSE(physics().explosions()[0].inUse);
}

TEST_F(PhysicsManagerTest, ExplosionTableHoldsAHundred) {
    ASSERT_TRUE(loadPhysics(""));
    for (int i = 0; i < PhysicsManager::kExplosionSlots; ++i) ASSERT_TRUE(physics().explode({}, 1.0f, 1.0f));
    EXPECT_FALSE(physics().explode({}, 1.0f, 1.0f));
    physics().updateExplosions(1.5f);
    EXPECT_TRUE(physics().explode({}, 1.0f, 1.0f));
}

// The step follows the frame time within a fifth of the last step and at most 1/45 s, and a frame
// is caught up with as many steps as fit. A falling body's speed counts the steps taken.
TEST_F(PhysicsManagerTest, StepLengthAndCount) {
    struct Case {
        float previous;  // 0: the first step
        float frameTime, smoothed;
        float step;
        int steps;
    };
    const Case cases[] = {
        {0.0f, 0.01f, 0.01f, 0.01f, 1},
        {0.02f, 0.1f, 0.1f, PhysicsManager::kMaxStep, 5},
        {0.02f, 0.001f, 0.02f, 0.016f, 2},
        {0.0f, 0.05f, 0.01f, PhysicsManager::kMaxStep, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 1000 0 0 NULL NULL"));
        if (c.previous > 0.0f) physics().simulate(c.previous, c.previous);
        const float before = physics().velocity(0).y;
        physics().simulate(c.frameTime, c.smoothed);
        EXPECT_NEAR(physics().lastStep(), c.step, 1e-6f) << c.frameTime;
        EXPECT_NEAR(physics().velocity(0).y - before, kGravity * c.step * static_cast<float>(c.steps), 1e-4f)
            << c.frameTime;
    }
}

// A first frame without time cannot be caught up with: nothing moves, and the next frame starts fresh.
TEST_F(PhysicsManagerTest, FrameWithoutTimeMovesNothing) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 100 0 0 NULL NULL"));
    physics().simulate(0.0f, 0.02f);
    physics().simulate(std::nanf(""), 0.02f);
    EXPECT_EQ(physics().velocity(0), (math::Vec3{}));
    EXPECT_EQ(physics().lastStep(), 0.0f);
}

// The player's box goes where the player goes and shoves what it moves into.
TEST_F(PhysicsManagerTest, PlayersBoxShovesObjects) {
    Player& player = placePlayer({-30, 3, 0});
    player.setRadius(4.0f);
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 2 0 0 NULL NULL\nBODY# 0 0 0 200 2 200"));
    simulateFor(1.0f);
    const float restingX = object(0).world.m[3][0];
    for (float x = -30.0f; x <= 0.0f; x += 0.5f) {
        player.setPosition({x, 3, 0});
        physics().followPlayer(engine->player.get());
        physics().simulate(0.02f, 0.02f);
    }
    EXPECT_GT(object(0).world.m[3][0], restingX + 1.0f);
}

// A player put somewhere else by a script gets there at once: its box is not swept through what lies
// between. Carried over the five steps of a long frame, it would pass through the crate at the third.
TEST_F(PhysicsManagerTest, PlayersBoxPutFarAwayJumpsThere) {
    writeFile("models/bigcrate.x", crateModel(3.0f));
    Player& player = placePlayer({-300, 3, 0});
    player.setRadius(4.0f);
    ASSERT_TRUE(loadPhysics("OBJECT# bigcrate.x 1 63 4 0 0 NULL NULL\nBODY# 0 0 0 1000 2 1000"));
    simulateFor(1.0f);
    const math::Vec3 resting = object(0).bounds.worldCentre;
    player.setPosition({300, 3, 0});
    physics().followPlayer(engine->player.get());
    physics().simulate(0.1f, 0.1f);
    simulateFor(0.5f);
    EXPECT_LT(math::length(object(0).bounds.worldCentre - resting), 1e-3f);
}

// Clearing drops the simulation; a new level's file replaces the last one's objects.
TEST_F(PhysicsManagerTest, LoadReplacesAndClearEmpties) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 0 0 0 NULL NULL OBJECT# crate.x 1 5 0 0 0 NULL NULL"));
    ASSERT_TRUE(physics().explode({}, 1.0f, 1.0f));
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 9 0 0 0 NULL NULL"));
    EXPECT_EQ(physics().objectCount(), 1);
    EXPECT_FALSE(physics().explosions()[0].inUse);
    physics().clear();
    EXPECT_FALSE(physics().loaded());
    EXPECT_EQ(physics().objectCount(), 0);
    stepPhysics();  // nothing to step
}

// The demo's props load from the shipped files, and none starts inside another, which would throw
// them apart on the first step.
TEST_F(PhysicsManagerTest, ShippedPropsLoadApart) {
    const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
    // The shipped crate replaces the fixture's.
    for (const char* name : {"models/crate.x", "models/barrel.x", "textures/crate.png", "textures/barrel.png",
                             "textures/crate_lightmap.bmp", "textures/barrel_lightmap.bmp", "data/physics1.orv"}) {
        std::filesystem::copy_file(game / name, root / name, std::filesystem::copy_options::overwrite_existing);
    }
    ASSERT_TRUE(engine->levelLoaders.physics("physics1.orv"));
    ASSERT_GT(physics().objectCount(), 0);
    for (int a = 0; a < physics().objectCount(); ++a) {
        const BoundsRecord& first = object(a).bounds;
        for (int b = a + 1; b < physics().objectCount(); ++b) {
            const BoundsRecord& second = object(b).bounds;
            const bool apart = first.worldMax.x <= second.worldMin.x || second.worldMax.x <= first.worldMin.x ||
                               first.worldMax.y <= second.worldMin.y || second.worldMax.y <= first.worldMin.y ||
                               first.worldMax.z <= second.worldMin.z || second.worldMax.z <= first.worldMin.z;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
}

}  // namespace
