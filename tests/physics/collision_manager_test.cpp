#include <cmath>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "actors/PlayerFrame.h"
#include "world/ForestManager.h"

namespace {

constexpr float kFrame = 0.02f;

class CollisionTest : public PhysicsFixture {
protected:
    CollisionManager& collision() { return *engine->collision; }

    Player& player(math::Vec3 position, float radius) {
        Player& p = placePlayer(position);
        p.setRadius(radius);
        return p;
    }

    // The player's update asks this with the move it is about to make.
    void resolve(math::Vec3 velocity) {
        Player& p = *engine->player;
        p.setVelocity(velocity);
        p.positionHistory[p.historyIndex] = p.position();
        gatherCollisionCandidates(collision(), engine->collisionScene());
        collision().resolve(engine->collisionScene(), p.position() + velocity * kFrame, velocity, p.radius());
    }

    void placePawn(int index, math::Vec3 position) {
        Pawn& p = pawn(index);
        p.setPosition(position);
        p.integrate(0.0f, false);
        p.updateBounds(p.world());
    }
};

// Tables fill to their size; later entries are dropped, not written over the first ones.
TEST_F(CollisionTest, CandidateTablesKeepTheFirstEntries) {
    for (int i = 0; i < 9; ++i) collision().addSegment(0, i, 100 + i);
    for (int i = 0; i < 5; ++i) collision().addTerrain(i);
    ASSERT_EQ(collision().segmentCount(), CollisionManager::kMaxSegments);
    EXPECT_EQ(collision().segment(7).segment, 7);
    EXPECT_EQ(collision().segment(7).model, 107);
    EXPECT_EQ(collision().terrainCount(), CollisionManager::kMaxTerrains);
    EXPECT_EQ(collision().terrain(3), 3);
    collision().clear();
    EXPECT_EQ(collision().segmentCount(), 0);
    EXPECT_EQ(collision().terrainCount(), 0);
}

// Only segments whose box the player's sphere touches are gathered, with their group, index and model.
TEST_F(CollisionTest, GatheringTakesSegmentsNearThePlayer) {
    ASSERT_TRUE(loadWorld({{"crate.x", {0, 4, 20}, true}, {"crate.x", {0, 4, 200}, true}, {"crate.x", {0, 4, -10}, true}}));
    player({0, 4, 0}, 10.0f);
    gatherCollisionCandidates(collision(), engine->collisionScene());
    ASSERT_EQ(collision().segmentCount(), 1);
    EXPECT_EQ(collision().segment(0).segment, 2);
    EXPECT_EQ(collision().segment(0).model, engine->hashManager->models.lookup("crate.x"));
}

// Walking into a segment cancels the move for the frame: the velocity is cleared and the player keeps
// its place. Segments are gathered where the player stands, so only one already within reach stops
// it. There is no sliding: a move along a face the player touches is stopped too, while one away
// from it goes on. The box test counts the whole box, the triangle test only the wall's face.
TEST_F(CollisionTest, SegmentsStopMovesIntoThem) {
    struct Case {
        const char* name;
        PlacedSegment segment;
        math::Vec3 start, velocity;
        bool blocked;
    };
    const Case cases[] = {
        {"into a box", {"crate.x", {0, 4, 5}, true}, {0, 4, 0}, {0, 0, 100}, true},
        {"along a box", {"crate.x", {0, 4, 5}, true}, {0, 4, 0}, {100, 0, 0}, true},
        {"away from a box", {"crate.x", {0, 4, 5}, true}, {0, 4, 0}, {0, 0, -100}, false},
        {"towards a box out of reach", {"crate.x", {0, 4, 6}, true}, {0, 4, 0}, {0, 0, 100}, false},
        {"into a wall", {"wall.x", {0, 0, 0}}, {0, 4, -4}, {0, 0, 100}, true},
        {"along a wall", {"wall.x", {0, 0, 0}}, {0, 4, -3}, {100, 0, 0}, true},
        {"away from a wall", {"wall.x", {0, 0, 0}}, {0, 4, -3}, {0, 0, -100}, false},
        // The wall's box holds the player's sphere, but its triangles do not reach it.
        {"beside a wall's end", {"wall.x", {0, 0, 0}}, {14.5f, 4, -1}, {0, 0, 50}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadWorld({c.segment})) << c.name;
        Player& p = player(c.start, 4.0f);
        resolve(c.velocity);
        EXPECT_EQ(p.velocity() == math::Vec3{}, c.blocked) << c.name;
        EXPECT_EQ(p.position(), c.start) << c.name;
    }
}

// A player found inside a segment without moving goes back to the newest history position that is
// clear, searching from the position stored this frame.
TEST_F(CollisionTest, StandingInsideRewindsToAClearPosition) {
    for (const PlacedSegment& segment : {PlacedSegment{"crate.x", {0, 4, 0}, true}, PlacedSegment{"wall.x", {0, 0, 0}}}) {
        ASSERT_TRUE(loadWorld({segment})) << segment.model;
        Player& p = player({0, 4, 0}, 4.0f);
        p.historyIndex = 1;
        p.positionHistory[0] = {0.5f, 4, 0};
        p.positionHistory[150] = {0, 4, -30};
        p.positionHistory[149] = {0, 4, -60};
        resolve({});
        EXPECT_EQ(p.position(), (math::Vec3{0, 4, -30})) << segment.model;
        EXPECT_EQ(p.velocity(), (math::Vec3{})) << segment.model;
    }
}

// With no clear position within reach the player ends on the last one looked at: the box test looks
// further back (200 steps, round the ring) than the triangle test (100).
TEST_F(CollisionTest, RewindGivesUpAtItsLimit) {
    struct Case {
        PlacedSegment segment;
        int lastSlot;
    };
    const Case cases[] = {
        {{"crate.x", {0, 4, 0}, true}, (5 - 200 + 2 * Player::kHistoryLength) % Player::kHistoryLength},
        {{"wall.x", {0, 0, 0}}, (5 - 100 + Player::kHistoryLength) % Player::kHistoryLength},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadWorld({c.segment})) << c.segment.model;
        Player& p = player({0, 4, 0}, 4.0f);
        // Every stored position is inside, and each is told apart by its x.
        for (int slot = 0; slot < Player::kHistoryLength; ++slot) p.positionHistory[slot] = {slot * 0.001f, 4, 0};
        p.historyIndex = 5;
        p.setPosition(p.positionHistory[5]);
        resolve({});
        EXPECT_EQ(p.position(), p.positionHistory[c.lastSlot]) << c.segment.model;
    }
}

// Segments beyond the eighth that touches the player are not tested that frame.
TEST_F(CollisionTest, OnlyTheFirstEightSegmentsAreTested) {
    // Eight behind the player, clear of its next place, then one ahead in its way.
    std::vector<PlacedSegment> segments;
    for (int i = 0; i < 8; ++i) segments.push_back({"crate.x", {i * 0.1f, 4, -18}, true});
    segments.push_back({"crate.x", {0, 4, 20}, true});
    ASSERT_TRUE(loadWorld(segments));
    Player& p = player({0, 4, 0}, 20.0f);
    resolve({0, 0, 250});
    EXPECT_EQ(collision().segmentCount(), 8);
    EXPECT_NE(p.velocity(), (math::Vec3{}));
}

// Pawns block with half the player's radius; the collide flag decides, not whether the pawn is active.
TEST_F(CollisionTest, PawnsBlockByTheirCollideFlag) {
    ASSERT_TRUE(loadBoxPawns({"guard"}));
    struct Case {
        const char* name;
        bool collide, active;
        float playerZ;
        bool blocked;
    };
    const Case cases[] = {
        {"colliding", true, true, 4.0f, true},
        {"deactivated", true, false, 4.0f, true},
        {"not colliding", false, true, 4.0f, false},
        {"within the full radius only", true, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        pawn(0).collide = c.collide;
        pawn(0).active = c.active;
        placePawn(0, {0, 0, 10});
        Player& p = player({0, pawn(0).worldSphereCentre().y, c.playerZ}, 8.0f);
        resolve({0, 0, 100});
        EXPECT_EQ(p.velocity() == math::Vec3{}, c.blocked) << c.name;
    }
}

// Trees stop the player only while the foliage is loaded, and only those of a blocking forest; what
// counts is the narrow trunk, not the whole tree.
TEST_F(CollisionTest, TrunksOfBlockingForestsStopThePlayer) {
    struct Case {
        const char* name;
        bool foliageLoaded, blocks;
        float playerX;
        bool blocked;
    };
    const Case cases[] = {
        {"blocking forest", true, true, 0.0f, true},
        {"foliage not loaded", false, true, 0.0f, false},
        {"forest that lets through", true, false, 0.0f, false},
        {"beside the trunk, within the crown", true, true, 4.7f, false},
    };
    for (const Case& c : cases) {
        engine->forests = std::make_unique<ForestManager>(1);
        const GridPosition at[] = {{0.0f, 0.0f}};
        ForestLook look;
        look.blocks = c.blocks;
        ASSERT_TRUE(engine->forests->addForest(*engine, "crate.x", "crate.x", at, look)) << c.name;
        engine->foliageLoaded = c.foliageLoaded;
        Player& p = player({c.playerX, 0, -4.5f}, 4.0f);
        resolve({0, 0, 100});
        EXPECT_EQ(p.velocity() == math::Vec3{}, c.blocked) << c.name;
    }
}

// Touching a physics object shoves it by a tenth of the player's velocity and stops the player; the
// test sphere is half the player's.
TEST_F(CollisionTest, PlayerPushesPhysicsObjects) {
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 4 10 0 NULL NULL"));
    Player& far = player({0, 4, 0}, 8.0f);  // the full radius would reach the crate, half does not
    resolve({0, 0, 100});
    EXPECT_NE(far.velocity(), (math::Vec3{}));
    EXPECT_EQ(physics().velocity(0), (math::Vec3{}));

    Player& near = player({0, 4, 4}, 8.0f);
    resolve({0, 0, 100});
    EXPECT_EQ(near.velocity(), (math::Vec3{}));
    EXPECT_NEAR(physics().velocity(0).z, 100.0f * 0.1f, 1e-5f);
}

// Through the game frame's calls: a player walking at a wall stops short of it and stays out.
TEST_F(CollisionTest, WalkingPlayerStopsAtAWall) {
    ASSERT_TRUE(loadWorld({{"wall.x", {0, 0, 0}}}));
    Player& p = player({0, 4, -20}, 4.0f);
    for (int frame = 0; frame < 200; ++frame) {
        gatherCollisionCandidates(collision(), engine->collisionScene());
        p.walk(50.0f);
        updatePlayer(*engine);
    }
    // It comes up to where its sphere touches the wall's face, to within a small share of a step.
    EXPECT_LE(p.position().z, -4.0f);
    EXPECT_GT(p.position().z, -4.01f);
    EXPECT_EQ(p.position().x, 0.0f);
}

// A player walking at a wall at an angle slides along it and walks on past its end (the wall runs
// from x -10 to 10), never through it; one walking straight at it stops without drifting sideways.
TEST_F(CollisionTest, APlayerSlidesAlongAWallItMeetsAtAnAngle) {
    ASSERT_TRUE(loadWorld({{"wall.x", {0, 0, 0}}}));
    struct Case {
        float yawDegrees;
        float along;  // the way along the wall it ends up: +1, -1, or 0 for nowhere
    };
    for (const double frameTime : {0.02, 0.25}) {
        for (const Case& c : {Case{45.0f, 1.0f}, Case{-60.0f, -1.0f}, Case{0.0f, 0.0f}}) {
            SCOPED_TRACE("yaw " + std::to_string(c.yawDegrees) + " at frames of " + std::to_string(frameTime) + " s");
            engine->smoothedFrameTime = frameTime;
            Player& p = player({0, 4, -10}, 4.0f);
            p.setRotation(0.0f, c.yawDegrees * 0.017453293f, 0.0f);
            p.integrate(0.0f, false);
            for (double walked = 0.0; walked < 3.0; walked += frameTime) {
                p.walk(20.0f);
                updatePlayer(*engine);
                if (std::abs(p.position().x) < 10.0f) {
                    ASSERT_LE(p.position().z, -4.0f) << "x " << p.position().x;
                }
            }
            if (c.along == 0.0f) {
                EXPECT_EQ(p.position().x, 0.0f);
                EXPECT_NEAR(p.position().z, -4.0f, 0.5f);
            } else {
                EXPECT_GT(p.position().x * c.along, 14.0f);
                EXPECT_GT(p.position().z, 0.0f) << "it walks on past the wall's end";
            }
        }
    }
}

// However long the frame, a walking player ends on its own side of a wall, a segment's box, a
// physics object, a pawn or a blocking trunk, all standing at z 0 across its path, and gets close
// to it: the move is tested in steps, not only where the frame would end.
TEST_F(CollisionTest, NoFrameTimeCarriesThePlayerThroughWhatBlocksIt) {
    const std::function<void()> obstacles[] = {
        [&] { ASSERT_TRUE(loadWorld({{"wall.x", {0, 0, 0}}})); },
        [&] { ASSERT_TRUE(loadWorld({{"crate.x", {0, 4, 0}, true}})); },
        [&] { ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 4 0 0 NULL NULL")); },
        [&] {
            pawn(0).collide = true;
            placePawn(0, {0, 3, 0});
        },
        [&] {
            engine->forests = std::make_unique<ForestManager>(1);
            const GridPosition at[] = {{0.0f, 0.0f}};
            ForestLook look;
            look.blocks = true;
            ASSERT_TRUE(engine->forests->addForest(*engine, "crate.x", "crate.x", at, look));
            engine->foliageLoaded = true;
        },
    };
    const char* const names[] = {"wall", "box segment", "physics object", "pawn", "trunk"};
    ASSERT_TRUE(loadBoxPawns({"guard"}));
    for (const double frameTime : {0.02, 0.25, 1.0, 4.0}) {
        for (std::size_t kind = 0; kind < std::size(obstacles); ++kind) {
            SCOPED_TRACE(std::string(names[kind]) + " at frames of " + std::to_string(frameTime) + " s");
            ASSERT_TRUE(loadWorld({}));
            physics().clear();
            pawn(0).collide = false;
            engine->foliageLoaded = false;
            obstacles[kind]();
            engine->smoothedFrameTime = frameTime;
            Player& p = player({0, 4, -40}, 4.0f);
            for (double walked = 0.0; walked < 8.0; walked += frameTime) {
                gatherCollisionCandidates(collision(), engine->collisionScene());
                p.walk(50.0f);
                updatePlayer(*engine);
            }
            EXPECT_LT(p.position().z, 0.0f);
            EXPECT_GT(p.position().z, -12.0f);
        }
    }
}

// Whether a point lies inside a physics object's box of `half` units each way, as it stands turned.
bool insideObject(const PhysicsObject& object, math::Vec3 point, float half) {
    const math::Matrix& world = object.world;
    const math::Vec3 offset = point - math::Vec3{world.m[3][0], world.m[3][1], world.m[3][2]};
    for (int axis = 0; axis < 3; ++axis) {
        const math::Vec3 row{world.m[axis][0], world.m[axis][1], world.m[axis][2]};
        if (std::abs(math::dot(offset, row)) >= half) return false;
    }
    return true;
}

// Walking into a crate on the ground shoves it along ahead of the player, and the crate, however it
// tumbles, never comes down over the player.
TEST_F(CollisionTest, WalkingIntoACratePushesItAlong) {
    writeFile("models/bigcrate.x", crateModel(3.0f));
    ASSERT_TRUE(loadFlatTerrain(10.0f, 4.0f));
    Player& p = player({100, 12, 80}, 2.0f);
    ASSERT_TRUE(loadPhysics("OBJECT# bigcrate.x 4 100 13 100 0 NULL NULL"));
    for (int frame = 0; frame < 50; ++frame) stepPhysics();  // settles on the ground
    const float restingZ = object(0).world.m[3][2];
    for (int frame = 0; frame < 150; ++frame) {
        gatherCollisionCandidates(collision(), engine->collisionScene());
        p.walk(40.0f);
        updatePlayer(*engine);
        stepPhysics();
        ASSERT_FALSE(insideObject(object(0), p.position(), 3.0f)) << "frame " << frame;
    }
    EXPECT_GT(object(0).world.m[3][2], restingZ + 5.0f);
}

// A stack of three crates as the demo has one, walked into at short and long frames: the crates are
// shoved and may tip, but are never thrown. The player's box, moved the whole frame's way in the
// first of the frame's steps, once struck them hard enough to fling the top one 60 units up.
TEST_F(CollisionTest, WalkingIntoAStackShovesWithoutThrowing) {
    writeFile("models/bigcrate.x", crateModel(3.0f));
    for (const double frameTime : {0.02, 0.1, 0.25}) {
        SCOPED_TRACE("frames of " + std::to_string(frameTime) + " s");
        ASSERT_TRUE(loadFlatTerrain(10.0f, 4.0f));
        engine->smoothedFrameTime = frameTime;
        engine->frameTime = frameTime;
        Player& p = player({120, 12, 80}, 2.0f);
        ASSERT_TRUE(loadPhysics("OBJECT# bigcrate.x 4 116 13 100 0 NULL NULL\n"
                                "OBJECT# bigcrate.x 4 123 13 100 0 NULL NULL\n"
                                "OBJECT# bigcrate.x 4 119.5 19.5 100 0 NULL NULL\n"));
        for (double t = 0.0; t < 1.0; t += frameTime) stepPhysics();  // settles on the ground
        float highest = 0.0f;
        for (double t = 0.0; t < 4.0; t += frameTime) {
            gatherCollisionCandidates(collision(), engine->collisionScene());
            p.walk(48.0f);
            updatePlayer(*engine);
            stepPhysics();
            for (int i = 0; i < 3; ++i) highest = std::max(highest, object(i).world.m[3][1]);
        }
        // The top crate rests at 19; tipped over an edge of the crate under it, its centre rises to
        // 16 + 3 * sqrt(2).
        EXPECT_LT(highest, 20.3f);
    }
}

}  // namespace
