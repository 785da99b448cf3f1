/*
 * Tests the script commands and fields that act on the WeaponsManager: firing, switching, setting
 * the weapon in hand, rotating and offsetting it, and zooming. SetUp loads two weapons, the first
 * with a fire rate of 0.5 seconds, and a script whose INIT does nothing. The last test shows every
 * command and field doing nothing once the manager is gone.
 */
#include "WeaponFixture.h"

#include "math/Rotation.h"

namespace {

class WeaponCommands : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x FIRERATE# 0.5 END# BEGIN# MODEL# gun.x END#"));
        ASSERT_TRUE(load("INIT [() { }]"));
    }
};

TEST_F(WeaponCommands, FireBulletShootsAndCanFireSaysWhenItMayAgain) {
    EXPECT_TRUE(field("canFire").asBool());
    command("FireBullet", {skValue(0)});
    EXPECT_EQ(projectiles().aliveCount(), 1);
    EXPECT_FALSE(field("canFire").asBool());
    // Made before the fire rate has passed since the first shot, this call adds no projectile.
    command("FireBullet", {skValue(7)});
    EXPECT_EQ(projectiles().aliveCount(), 1);
}

// The lowering lasts whole seconds.
TEST_F(WeaponCommands, SwitchWeaponCutsTheTimeToWholeSeconds) {
    struct Case {
        float time;
        float firstFrame;
        bool raisingAfter;
    };
    // The time is cut to whole seconds: 1.9 lowers for 1 second, so raising has begun at 1.05 but
    // not at 0.95, and 0.5 lowers for 0 seconds, so raising has begun after any frame.
    for (const Case& c : {Case{1.9f, 1.05f, true}, Case{1.9f, 0.95f, false}, Case{0.5f, 0.01f, true}}) {
        SCOPED_TRACE(c.time);
        // A new manager for each case, so no case starts partway through the previous case's
        // switch.
        engine->weapons = std::make_unique<WeaponsManager>();
        ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x END# BEGIN# MODEL# gun.x END#"));
        command("SwitchWeapon", {skValue(1), skValue(c.time)});
        EXPECT_TRUE(weapons().lowering());
        weapons().update(c.firstFrame);
        EXPECT_EQ(weapons().raising(), c.raisingAfter);
    }
}

TEST_F(WeaponCommands, TheWeaponFieldsReadAndSetTheWeaponInHand) {
    EXPECT_EQ(field("currentWeapon").asInt(), 0);
    ASSERT_TRUE(load("INIT [() { SetWeapon = 1; }]"));
    // Running the INIT order performs the SetWeapon assignment.
    script->runOrder();
    EXPECT_EQ(weapons().currentIndex(), 1);
    EXPECT_EQ(field("currentWeapon").asInt(), 1);
}

TEST_F(WeaponCommands, RotateAndOffsetActOnTheWeaponInHand) {
    command("RotateWeapon", {skValue(0.5f), skValue(0.25f), skValue(0.125f)});
    command("OffsetWeapon", {skValue(1.0f), skValue(2.0f), skValue(3.0f)});
    EXPECT_EQ(weapons().weapon(0).rotation, math::matrixRotationYawPitchRoll(0.5f, 0.25f, 0.125f));
    EXPECT_EQ(weapons().weapon(0).offset, (math::Vec3{1, 2, 3}));
    // Only the weapon in hand, index 0, is changed.
    EXPECT_EQ(weapons().weapon(1).offset, (math::Vec3{}));
}

TEST_F(WeaponCommands, ZoomCommandsStepByTheSmoothedFrameTime) {
    engine->smoothedFrameTime = 0.0;
    command("ZoomScopeIn", {});
    // Zooming in steps from 64 to 63 in the same call.
    EXPECT_EQ(weapons().currentZoom(), 63);
    command("ZoomScopeOut", {});
    EXPECT_EQ(weapons().currentZoom(), 63) << "the accumulator went back to 0";
    EXPECT_FLOAT_EQ(weapons().zoomAccumulator(), 0.0f);
}

TEST_F(WeaponCommands, WithoutWeaponsTheCommandsAndFieldsDoNothing) {
    engine->weapons.reset();
    command("FireBullet", {skValue(0)});
    command("SwitchWeapon", {skValue(1), skValue(1.0f)});
    command("ZoomScopeIn", {});
    command("RotateWeapon", {skValue(0.5f), skValue(0.25f), skValue(0.125f)});
    EXPECT_EQ(projectiles().aliveCount(), 0);
    EXPECT_FALSE(field("canFire").asBool());
    // With no manager the fields answer false and 0.
    EXPECT_EQ(field("currentWeapon").asInt(), 0);
}

}  // namespace
