// The weapon in hand drawn in camera space: its world is built from the inverse view, so it stays
// in front of the eye wherever the camera goes.
#include "actors/Player.h"
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/Random.h"
#include "gfx/Device.h"
#include "gfx/Mesh.h"
#include "math/Inverse.h"
#include "particles/ParticleSystemManager.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"

namespace {

// The flash's light flickers between these radii while it is lit.
constexpr float kFlashRadiusLow = 0.5f;
constexpr float kFlashRadiusHigh = 1.0f;

math::Matrix inverseOf(const math::Matrix& m) { return math::matrixInverse(m).value_or(math::matrixIdentity()); }

math::Vec4 point(math::Vec3 p, float w) { return {p.x, p.y, p.z, w}; }

void drawSubsets(gfx::Device& device, const Weapon& weapon) {
    for (int subset = 0; subset < weapon.materialCount; ++subset) weapon.mesh->drawSubset(device, subset);
}

}  // namespace

math::Matrix WeaponsManager::weaponWorld(const Weapon& weapon, const math::Matrix& toWorld) const {
    return weapon.rotation * weapon.scale * math::matrixTranslation(currentOffset_) * toWorld;
}

void WeaponsManager::draw(Engine& engine) {
    Weapon* weapon = currentWeapon();
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(effect_) : nullptr;
    if (!weapon || !weapon->mesh || !effect || !engine.camera || engine.frame.shadowPass) return;
    const int passes = effect->beginTechnique();
    for (int pass = 0; pass < passes; ++pass) {
        effect->beginPass(pass);
        drawPass(engine, effect->effect(), *weapon);
        effect->endPass();
    }
    if (passes > 0) effect->end();
}

void WeaponsManager::drawShadowCaster(Engine& engine, Effect& shadowMap) {
    Weapon* weapon = currentWeapon();
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!weapon || !weapon->mesh || !engine.camera || !device) return;
    shadowMap.bindShadowCaster(engine.drawContext(), weaponWorld(*weapon, inverseOf(engine.camera->view())), nullptr, 0);
    drawSubsets(*device, *weapon);
}

void WeaponsManager::setShadowTextures(const Engine& engine, gfx::Effect& effect) const {
    effect.setTexture(handles_.depthTexture, targetTexture(engine.shadowTargets[0]));
    effect.setTexture(handles_.projectedShadow, targetTexture(engine.shadowTargets[1]));
}

// The muzzle flash lights the weapon while it lasts and its particles follow the muzzle; once it
// has died the player's own light, when on, shines from the muzzle instead.
math::Vec4 WeaponsManager::flashLight(Engine& engine, Weapon& weapon) {
    const math::Vec3 muzzle = flashPosition();
    if (flashLit_) {
        if (engine.particles) engine.particles->positionEffect(weapon.flashInstance, muzzle);
        const math::Vec4 light = point(muzzle, randomRange(kFlashRadiusLow, kFlashRadiusHigh));
        if (weapon.flashTime < flashTimer_) flashLit_ = false;
        return light;
    }
    const Player* player = engine.player.get();
    if (!player || !player->lightOn) {
        weapon.flashInstance = -1;
        return {};
    }
    return point(muzzle, player->lightRadius);
}

void WeaponsManager::drawPass(Engine& engine, gfx::Effect& effect, Weapon& weapon) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device) return;
    const Camera& camera = *engine.camera;
    const math::Matrix& view = camera.view();
    const math::Matrix& projection = camera.projection();
    const math::Matrix toWorld = inverseOf(view);
    const math::Matrix world = weaponWorld(weapon, toWorld);

    effect.setVector(handles_.eye, point(camera.look(), 1.0f));
    effect.setMatrix(handles_.world, view);
    effect.setMatrix(handles_.worldView, weapon.worldViewProjection * view);
    effect.setMatrix(handles_.projection, projection);
    weapon.worldViewProjection = world * view * projection;
    effect.setMatrix(handles_.worldViewProjection, weapon.worldViewProjection);
    effect.setMatrix(handles_.textureAdjust, world * engine.frame.lightView * projection * engine.frame.textureAdjust[0]);
    effect.setTexture(handles_.colour, weapon.colour.get());
    effect.setTexture(handles_.normalMap, weapon.normalMap.get());
    setShadowTextures(engine, effect);
    flashMatrix_ = weapon.rotation * math::matrixTranslation(currentOffset_) *
                   math::matrixTranslation(weapon.flashOffset) * toWorld;
    effect.setVector(handles_.light, flashLight(engine, weapon));
    effect.setVector(handles_.sun, {engine.frame.sunOffset[0], engine.frame.sunOffset[1], engine.frame.sunOffset[2], engine.frame.sunOffset[3]});

    for (int subset = 0; subset < weapon.materialCount; ++subset) {
        if (weapon.scope) {
            // The lens shows the scope target; the subsets after it need their own texture back.
            const bool lens = subset == weapon.scopeSubset;
            effect.setTexture(handles_.colour, lens ? scopeTexture() : weapon.colour.get());
            effect.setBool(handles_.scope, lens);
        }
        effect.commitChanges();
        weapon.mesh->drawSubset(*device, static_cast<unsigned>(subset));
    }
    // A lens drawn last must not leave the next weapon, which may have none, drawn as a lens.
    if (weapon.scope) effect.setBool(handles_.scope, false);
}
