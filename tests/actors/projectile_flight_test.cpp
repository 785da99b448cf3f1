/*
 * Tests how ProjectileManager launches, moves and retires projectiles, through a fixture that
 * loads three types from text and launches them high in the air. Each test launches through
 * launch(), advances time with fly() and inspects the slots through projectile(i), count() and
 * aliveCount(). count() is the table's used length, which still includes ended slots below the
 * top, while aliveCount() counts only live slots. Several tests rely on launches filling slot
 * indices in order, with ended slots filled before the table grows.
 */
#include "ProjectileFixture.h"

namespace {

class ProjectileFlight : public ProjectileFixture {
protected:
    // Type 0 flies 100 units at 50 a second; type 1 ends after one unit; type 2 goes far.
    void SetUp() override {
        ProjectileFixture::SetUp();
        // The three records load in order as types 0, 1 and 2, which the tests name by index; a
        // failed load stops the test before any launch.
        ASSERT_TRUE(loadTypes("BEGIN# SPEED# 50 RANGE# 100 END#\nBEGIN# SPEED# 50 RANGE# 1 END#\n"
                              "BEGIN# SPEED# 50 RANGE# 100000 END#\n"));
    }

    // Up in the air, away from anything to hit.
    bool launch(int type, math::Vec3 direction = {1, 0, 0}) {
        // Height 500 keeps the shot clear of anything to hit; false and -1 launch it as a shot not
        // fired by a pawn, with no shooter index.
        return projectiles().launch({0, 500, 0}, direction, false, -1, type);
    }
};

TEST_F(ProjectileFlight, LaunchFillsTheSlotFromItsType) {
    ASSERT_TRUE(projectiles().launch({1, 2, 3}, {0, 0, 2}, true, 4, 0));
    ASSERT_EQ(projectiles().count(), 1);
    const Projectile& shot = projectiles().projectile(0);
    EXPECT_TRUE(shot.alive);
    EXPECT_EQ(shot.position, (math::Vec3{1, 2, 3}));
    EXPECT_EQ(shot.previousPosition, (math::Vec3{1, 2, 3}));
    // Speed 50 times the direction (0, 0, 2) gives (0, 0, 100), so launch scales the given
    // direction without normalising it.
    EXPECT_EQ(shot.velocity, (math::Vec3{0, 0, 100})) << "the direction is not normalised";
    // The launch squares the type's range of 100, giving 10000.
    EXPECT_FLOAT_EQ(shot.range, 10000.0f);
    EXPECT_TRUE(shot.firedByPawn);
    EXPECT_EQ(shot.shooter, 4);
    EXPECT_EQ(shot.type, 0);
}

TEST_F(ProjectileFlight, AProjectileEndsWhenItHasFlownItsRange) {
    ASSERT_TRUE(launch(0));
    // At 50 units a second each 0.1 s frame moves 5 units, so 19 frames reach x 95, with the
    // previous position one frame back at 90.
    for (int frame = 0; frame < 19; ++frame) fly(0.1f);
    ASSERT_TRUE(projectiles().projectile(0).alive) << "95 units after 1.9 seconds";
    EXPECT_FLOAT_EQ(projectiles().projectile(0).position.x, 95.0f);
    EXPECT_FLOAT_EQ(projectiles().projectile(0).previousPosition.x, 90.0f);
    fly(0.1f);
    fly(0.1f);
    // After 21 frames the shot is past 100 units, so its slot ends, and count() drops to zero
    // because that slot was the top one.
    EXPECT_FALSE(projectiles().projectile(0).alive) << "gone after about two seconds";
    EXPECT_EQ(projectiles().count(), 0);
}

TEST_F(ProjectileFlight, UnknownTypesAreRefused) {
    // Only types 0 to 2 exist after SetUp, so -1 and 3 fall outside the type table and nothing is
    // launched.
    EXPECT_FALSE(launch(-1));
    EXPECT_FALSE(launch(3));
    EXPECT_EQ(projectiles().count(), 0);
}

TEST_F(ProjectileFlight, EndedSlotsAreReusedAndAFullTableAppends) {
    ASSERT_TRUE(launch(2));
    ASSERT_TRUE(launch(1));
    ASSERT_TRUE(launch(2));
    // Type 1's range is one unit, so a single 5-unit frame ends slot 1 while slots 0 and 2 keep
    // flying.
    fly(0.1f);  // the middle one has flown its one unit
    ASSERT_FALSE(projectiles().projectile(1).alive);
    EXPECT_EQ(projectiles().count(), 3);

    ASSERT_TRUE(launch(2, {0, 1, 0}));
    EXPECT_TRUE(projectiles().projectile(1).alive) << "the hole is filled first";
    EXPECT_EQ(projectiles().count(), 3);

    ASSERT_TRUE(launch(2, {0, 0, 1}));
    EXPECT_EQ(projectiles().count(), 4) << "with no hole the table grows";
    fly(0.1f);
    // The appended slot 3 moves 5 units along z in the next frame, like any other live slot.
    EXPECT_FLOAT_EQ(projectiles().projectile(3).position.z, 5.0f) << "the appended one flies at once";
}

// A table that was once full keeps working as its projectiles end, in whatever order they end.
TEST_F(ProjectileFlight, AFullTableRefusesUntilASlotEnds) {
    ASSERT_TRUE(launch(2));
    // Slot 0 is the long-range type 2 and every other slot the one-unit type 1, so one frame
    // leaves only slot 0 alive.
    for (int i = 1; i < ProjectileManager::kCapacity; ++i) ASSERT_TRUE(launch(1)) << i;
    EXPECT_FALSE(launch(2));
    fly(0.1f);
    EXPECT_EQ(projectiles().aliveCount(), 1);
    // All ended slots above the surviving slot 0 are trimmed, which makes room for the launch that
    // follows.
    EXPECT_EQ(projectiles().count(), 1) << "ended slots at the top are handed back";
    EXPECT_TRUE(launch(2));
}

}  // namespace
