/*
 * Tests WeaponsManager directly: where a shot starts and the fire-rate wait, recoil, the lowering
 * and raising of a switch, zoom steps and limits, and a current index beyond the weapons. Each
 * update advances the weapon's timers and offset by the seconds given, and fire only shoots when
 * those timers allow it. MuzzleFlash adds a particle effect started by the shot, which the draw
 * moves to the muzzle and which ends after the flash time.
 */
#include "WeaponFixture.h"

#include "particles/ParticleSystemManager.h"
#include "render/SceneLight.h"

namespace {

// Two weapons: 0 fires every half second and recoils along -z; 1 sits elsewhere. Both drop 10 units a
// second while being lowered.
class Weapons : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x FIRERATE# 0.5 OFFSET# 1 -1 2 FLASHOFFSET# 0 0 3 RECOIL# 0 0 -4 "
                                "SWITCH# 0 -10 0 FLASHTIME# 0.1 END#\n"
                                "BEGIN# MODEL# scoped.x FIRERATE# 1 OFFSET# -1 -1 2 SWITCH# 0 -10 0 END#\n"));
    }

    // Counts live projectiles, so each shot that was fired adds one.
    int shots() const { return engine->projectiles->aliveCount(); }
};

TEST_F(Weapons, AShotLeavesTheMuzzleAlongTheView) {
    lookFrom({10, 20, 30});
    weapons().update(0.0f);  // the weapon settles at its offset
    weapons().fire(*engine, 0);
    ASSERT_EQ(shots(), 1);
    const Projectile& shot = projectiles().projectile(0);
    // Eye (10, 20, 30) + offset (1, -1, 2) + flash offset (0, 0, 3) = (11, 19, 35).
    expectNear(shot.position, {11, 19, 35}, "eye + offset + flash offset");
    expectNear(shot.velocity, {0, 0, 10});
    // The player's shot is not a pawn's and names no shooter.
    EXPECT_FALSE(shot.firedByPawn);
    EXPECT_EQ(shot.shooter, -1);
    EXPECT_TRUE(weapons().flashLit());
}

TEST_F(Weapons, TheNextShotWaitsForTheFireRate) {
    weapons().fire(*engine, 0);
    weapons().fire(*engine, 0);
    EXPECT_EQ(shots(), 1);
    EXPECT_FALSE(weapons().canFire());
    weapons().update(0.3f);
    weapons().fire(*engine, 0);
    EXPECT_EQ(shots(), 1);
    // 0.6 seconds is past the 0.5 fire rate.
    weapons().update(0.3f);  // 0.6 seconds since the shot
    EXPECT_TRUE(weapons().canFire());
    weapons().fire(*engine, 0);
    EXPECT_EQ(shots(), 2);
}

TEST_F(Weapons, AfterAShotTheWeaponRecoilsUntilItMayFireAgain) {
    weapons().fire(*engine, 0);
    weapons().update(0.25f);
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{1, -1, 1})) << "offset + recoil x 0.25 s";
    weapons().update(0.3f);
    EXPECT_TRUE(weapons().canFire());
    // 0.55 seconds after the shot: z = 2 − 4 × 0.55 = -0.2.
    expectNear(weapons().currentOffset(), {1, -1, -0.2f}, "the frame that re-arms still recoils");
    weapons().update(0.1f);
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{1, -1, 2})) << "then it snaps back";
}

TEST_F(Weapons, ASwitchLowersTheOldWeaponAndRaisesTheNewAlongTheSamePath) {
    ASSERT_TRUE(weapons().switchWeapon(1, 1.0f));
    EXPECT_FALSE(weapons().canFire());
    weapons().fire(*engine, 0);
    EXPECT_EQ(shots(), 0) << "no shot while lowering";

    weapons().update(0.5f);
    // y = -1 − 10 × 0.5 = -6.
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{1, -6, 2}));
    weapons().update(0.75f);  // 1.25 s: lowered
    EXPECT_TRUE(weapons().raising());
    EXPECT_EQ(weapons().currentIndex(), 1);
    // y = -1 − 10 × 1.25 = -13.5, though the weapon in hand is already index 1.
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{1, -13.5f, 2})) << "the old weapon's last step down";

    weapons().fire(*engine, 0);
    EXPECT_EQ(shots(), 1) << "the weapon being raised fires";
    weapons().update(0.25f);
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{-1, -11, 2})) << "the new weapon comes up from 1 s down";
    weapons().update(1.0f);
    EXPECT_FALSE(weapons().raising());
    EXPECT_FALSE(weapons().lowering());
}

TEST_F(Weapons, SwitchesThatChangeNothing) {
    EXPECT_FALSE(weapons().switchWeapon(2, 1.0f));
    EXPECT_FALSE(weapons().switchWeapon(-1, 1.0f));
    EXPECT_FALSE(weapons().lowering());

    // Switching to the weapon in hand still lowers and raises it.
    ASSERT_TRUE(weapons().switchWeapon(0, 1.0f));  // to the weapon in hand: still lowered and raised
    EXPECT_TRUE(weapons().lowering());
    weapons().update(0.5f);
    EXPECT_TRUE(weapons().switchWeapon(1, 5.0f)) << "a switch under way goes on as it was";
    weapons().update(0.75f);
    EXPECT_TRUE(weapons().raising());
    // The second switch kept neither its index nor its time: the first switch's one-second
    // lowering ends and index 0 is raised.
    EXPECT_EQ(weapons().currentIndex(), 0);
}

TEST_F(Weapons, ZoomingInStepsAtOnceAndZoomingOutWaitsForTheAccumulator) {
    for (int i = 0; i < 100; ++i) weapons().zoomIn(0.0f);
    // Stopped at 8 however many steps are asked for.
    EXPECT_EQ(weapons().currentZoom(), 8);
    EXPECT_FLOAT_EQ(weapons().zoomAccumulator(), 0.0f);
    for (int i = 0; i < 8; ++i) weapons().zoomOut(0.0f);
    EXPECT_EQ(weapons().currentZoom(), 8) << "the accumulator stands at 8";
    weapons().zoomOut(0.0f);
    EXPECT_EQ(weapons().currentZoom(), 9);
    for (int i = 0; i < 1000; ++i) weapons().zoomOut(0.01f);
    // Zooming out stops at 64.
    EXPECT_EQ(weapons().currentZoom(), 64);
}

TEST_F(Weapons, AnIndexOutsideTheWeaponsLeavesNothingInHand) {
    // Only two weapons exist, so index 7 names none.
    weapons().setCurrentIndex(7);
    weapons().update(0.1f);
    weapons().fire(*engine, 0);
    weapons().zoomIn(0.1f);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(weapons().currentZoom(), 0);
    EXPECT_EQ(weapons().currentOffset(), (math::Vec3{}));
}

}  // namespace

namespace {

// The muzzle flash: a particle effect started with the shot and carried to the muzzle by the draw,
// lighting the scene for the weapon's flash time.
class MuzzleFlash : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine->particles = std::make_unique<ParticleSystemManager>();
        // Defines a particle effect named flash, which the weapon's MUZZLEFLASH key names.
        writeFile("data/particle.orv", "BEGIN# EFFECTNAME# flash NUMPARTICLES# 2 END#\n");
        ASSERT_TRUE(engine->particles->loadParticleData(*engine, engine->renderStateTables.get(), "particle.orv"));
        ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x MUZZLEFLASH# flash OFFSET# 0 0 5 FLASHOFFSET# 0 1 2 "
                                "FLASHTIME# 0.1 END#"));
        // Eye (10, 0, 0) + offset (0, 0, 5) + flash offset (0, 1, 2) places the muzzle at (10, 1,
        // 7).
        lookFrom({10, 0, 0});
        weapons().update(0.0f);
    }
    void drawWeapon() {
        device->beginScene();
        weapons().draw(*engine);
        device->endScene();
    }
};

TEST_F(MuzzleFlash, TheFlashFollowsTheMuzzleAndLightsTheSceneForItsTime) {
    weapons().fire(*engine, 0);
    const int flash = weapons().weapon(0).flashInstance;
    ASSERT_GE(flash, 0);
    drawWeapon();
    expectNear(weapons().flashPosition(), {10, 1, 7});
    expectNear(engine->particles->instance(flash)->position, {10, 1, 7});
    EXPECT_TRUE(weapons().flashLit());
    EXPECT_TRUE(engine->drawContext().flash.lit);

    // 0.15 seconds is past the flash time of 0.1.
    weapons().update(0.15f);
    drawWeapon();  // the draw that finds the flash time over puts the light out
    EXPECT_FALSE(weapons().flashLit());
    drawWeapon();
    EXPECT_EQ(weapons().weapon(0).flashInstance, -1) << "with the player's light off nothing follows the muzzle";
}

}  // namespace
