#pragma once

#include <string>

#include "PawnFixture.h"
#include "actors/PawnFrame.h"
#include "actors/ProjectileManager.h"

inline void expectNear(math::Vec3 actual, math::Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Box pawns and a player from PawnFixture, with a projectile manager whose types the test writes.
class ProjectileFixture : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        engine->projectiles = std::make_unique<ProjectileManager>();
    }

    // Writes "data/projectiles.orv" and loads it.
    bool loadTypes(const std::string& text) {
        writeFile("data/projectiles.orv", text);
        return projectiles().load(*engine, "projectiles.orv");
    }

    ProjectileManager& projectiles() { return *engine->projectiles; }

    // One game frame of the projectiles, `seconds` long.
    void fly(float seconds) {
        engine->smoothedFrameTime = seconds;
        projectiles().update(*engine);
    }
};
