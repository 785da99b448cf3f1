#include "PhysicsFixture.h"

namespace {

// A box pawn as the current pawn, the game script loaded, and two crates side by side.
class PhysicsCommandsTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ASSERT_TRUE(loadBoxPawns({"mover"}));
        ASSERT_TRUE(load("INIT [() { }]"));
        ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 1 3 0 NULL NULL\nOBJECT# crate.x 1 0 1 4 0 NULL NULL"));
    }
};

// The first touched object takes the pawn's velocity times the frame time; one object per call.
TEST_F(PhysicsCommandsTest, PushObjectsPushesTheFirstTouchedObject) {
    engine->currentPawn = 0;
    pawn(0).setRadius(3.5f);  // reaches both crates
    pawn(0).setPosition({0, 1, 0});
    pawn(0).setVelocity({0, 0, 50});
    command("PushObjects", {});
    EXPECT_EQ(physics().velocity(0), (math::Vec3{0, 0, 50 * 0.02f}));
    EXPECT_EQ(physics().velocity(1), (math::Vec3{}));

    pawn(0).setPosition({0, 1, -40});
    command("PushObjects", {});
    EXPECT_EQ(physics().velocity(0), (math::Vec3{0, 0, 50 * 0.02f}));

    engine->currentPawn = -1;
    pawn(0).setPosition({0, 1, 0});
    command("PushObjects", {});
    EXPECT_EQ(physics().velocity(0), (math::Vec3{0, 0, 50 * 0.02f}));
}

TEST_F(PhysicsCommandsTest, AddExplosionStoresABlast) {
    command("AddExplosion", {skValue(1.0f), skValue(2.0f), skValue(3.0f), skValue(50.0f), skValue(10.0f)});
    const Explosion& blast = physics().explosions()[0];
    EXPECT_TRUE(blast.inUse);
    EXPECT_EQ(blast.position, (math::Vec3{1, 2, 3}));
    EXPECT_EQ(blast.radius, 50.0f);
    EXPECT_EQ(blast.force, 10.0f);
    EXPECT_EQ(blast.elapsed, 0.0f);
}

}  // namespace
