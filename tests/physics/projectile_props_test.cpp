#include <string>

#include "PhysicsFixture.h"
#include "actors/PawnFrame.h"
#include "actors/ProjectileManager.h"
#include "particles/ParticleSystemManager.h"

namespace {

// A fast, small shot (900 units a second, radius 0.3) fired along +z at a prop or a pawn standing
// 40 units ahead: at any frame time it strikes what is in its way rather than flying past between
// two frames.
class ProjectileProps : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine->particles = std::make_unique<ParticleSystemManager>();
        writeFile("data/particle.orv", "BEGIN# EFFECTNAME# dust NUMPARTICLES# 1 END#\n");
        ASSERT_TRUE(engine->particles->loadParticleData(*engine, engine->renderStateTables.get(), "particle.orv"));
        engine->projectiles = std::make_unique<ProjectileManager>();
        writeFile("data/projectiles.orv", "BEGIN# SPEED# 900 SIZE# 0.3 MASS# 0.2 RANGE# 3000 END#");
        ASSERT_TRUE(engine->projectiles->load(*engine, "projectiles.orv"));
        placePlayer({500, 4, 500});
    }

    // Flies the shot frame by frame until it ends; false when it is still flying after 2 seconds.
    bool shootAlongZ(double frameTime) {
        engine->smoothedFrameTime = frameTime;
        EXPECT_TRUE(engine->projectiles->launch({0, 4, 0}, {0, 0, 1}, false, -1, 0));
        for (double flown = 0.0; flown < 2.0; flown += frameTime) {
            engine->projectiles->update(*engine);
            if (engine->projectiles->aliveCount() == 0) return true;
        }
        return false;
    }
};

// The crate takes the shot's push (velocity x mass) and shows its hit effect where the shot struck.
TEST_F(ProjectileProps, AShotPushesThePropInItsWayAtAnyFrameTime) {
    for (const double frameTime : {0.02, 0.1, 0.5}) {
        SCOPED_TRACE(frameTime);
        engine->particles->clearParticles();
        ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 4 40 0 dust NULL"));
        ASSERT_TRUE(shootAlongZ(frameTime));
        EXPECT_NEAR(physics().velocity(0).z, 900.0f * 0.2f, 1e-3f);
        ASSERT_EQ(engine->particles->activeInstanceCount(), 1);
        const float struckAt = engine->particles->instance(0)->position.z;
        // The first step whose sphere reaches the crate's face at z 39, steps being at most 0.6 long.
        EXPECT_GE(struckAt, 38.7f - 1e-3f);
        EXPECT_LT(struckAt, 39.3f);
    }
}

// The pawn's bone volumes take the hit, however far the shot flies in a frame.
TEST_F(ProjectileProps, AShotHitsThePawnInItsWayAtAnyFrameTime) {
    writeFile("scripts/guard.s", "guard {\n INIT [() { SetPosition(0.0, 3.0, 40.0); }]\n}\n");
    ASSERT_TRUE(loadBoxPawns({"guard"}));
    updatePawns(*engine);
    for (const double frameTime : {0.02, 0.1, 0.5}) {
        SCOPED_TRACE(frameTime);
        pawn(0).hit = {};
        ASSERT_TRUE(shootAlongZ(frameTime));
        EXPECT_TRUE(pawn(0).hit.hit);
    }
}

}  // namespace
