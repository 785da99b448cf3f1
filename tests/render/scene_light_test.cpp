/*
 * Checks the light computed for the player's object and for pawns from the weapon flash and the
 * player's light. The w component carries the light's radius, and a w of zero means no light.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/Effect.h"
#include "render/SceneLight.h"

namespace {

// The last field, 32, is what the tests read back as w when the player's light is on.
PlayerLight playerAt(math::Vec3 position, bool lightOn) { return {true, position, 8.0f, lightOn, 32.0f}; }

TEST(SceneLight, ObjectLightFollowsTheFlashThenThePlayersLight) {
    const WeaponFlash unlit{false, {1, 2, 3}};
    const PlayerLight dark = playerAt({}, false);
    const PlayerLight lit = playerAt({}, true);
    EXPECT_EQ(flashLightPosition(unlit, dark, 0.0f).w, 0.0f);
    EXPECT_EQ(flashLightPosition(unlit, PlayerLight{}, 0.0f).x, 0.0f);
    const math::Vec4 steady = flashLightPosition(unlit, lit, 0.0f);
    EXPECT_EQ(steady.x, 1.0f);
    EXPECT_EQ(steady.w, 32.0f);

    // A lit flash flickers between draws, always within [radius, radius + 16).
    std::srand(7);
    const WeaponFlash flash{true, {1, 2, 3}};
    const float first = flashLightPosition(flash, dark, 0.0f).w;
    const float second = flashLightPosition(flash, dark, 0.0f).w;
    EXPECT_NE(first, second);
    for (const float r : {first, second}) {
        EXPECT_GE(r, 32.0f);
        EXPECT_LT(r, 48.0f);
    }
}

TEST(SceneLight, PawnIsLitByTheFlashOnlyWithinReach) {
    const WeaponFlash flash{true, {0, 0, 0}};
    PawnLook near;
    near.position = {20, 0, 0};
    near.radius = 7.0f;  // 8 + 14 >= 20: the spheres meet
    PawnLook far = near;
    far.position = {200, 0, 0};
    const PlayerLight dark = playerAt({}, false);
    const PlayerLight lit = playerAt({}, true);

    EXPECT_GE(pawnLightPosition(flash, dark, near).w, 32.2f);
    // Out of the flash's reach, a pawn falls back to the player's light: 32 when it is on and 0
    // when it is off.
    EXPECT_EQ(pawnLightPosition(flash, lit, far).w, 32.0f);
    EXPECT_EQ(pawnLightPosition(flash, dark, far).w, 0.0f);
    EXPECT_EQ(pawnLightPosition(WeaponFlash{}, lit, near).w, 0.0f);
}

}  // namespace
