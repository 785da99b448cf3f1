/*
 * Computes the "lightPos" the effects read, packed as (x, y, z, radius) with the position always
 * taken from the muzzle. When no light applies, the result is all zeros.
 */
#include "render/SceneLight.h"

#include "core/Frustum.h"
#include "core/Random.h"
#include "render/Effect.h"

namespace {

// Upper end of the random flicker added to the radius. Pawns use 0.2 as the lower end; other
// callers pass their own.
constexpr float kFlickerCeiling = 16.0f;
constexpr float kPawnFlickerFloor = 0.2f;

math::Vec4 lightAt(math::Vec3 position, float radius) { return {position.x, position.y, position.z, radius}; }

bool playerLightOn(const PlayerLight& player) { return player.present && player.lightOn; }

}  // namespace

math::Vec4 flashLightPosition(const WeaponFlash& flash, const PlayerLight& player, float flickerFloor) {
    // An absent player adds a radius of 0, so a lit flash still gives a flicker-only radius.
    // Example: floor 0.2 with no player gives a radius in [0.2, 16).
    const float radius = player.present ? player.lightRadius : 0.0f;
    if (flash.lit) return lightAt(flash.position, radius + randomRange(flickerFloor, kFlickerCeiling));
    if (playerLightOn(player)) return lightAt(flash.position, radius);
    return {};
}

math::Vec4 pawnLightPosition(const WeaponFlash& flash, const PlayerLight& player, const PawnLook& pawn) {
    // Unlike flashLightPosition, an unlit flash gives zeros here even when the player's light is
    // on.
    if (!flash.lit || !player.present) return {};
    // Only the pawn's radius is doubled; the player's sphere keeps its own radius.
    if (spheresOverlap(player.position, player.radius, pawn.position, 2.0f * pawn.radius)) {
        return lightAt(flash.position, player.lightRadius + randomRange(kPawnFlickerFloor, kFlickerCeiling));
    }
    // Reached only with a lit flash that is out of range.
    if (playerLightOn(player)) return lightAt(flash.position, player.lightRadius);
    return {};
}
