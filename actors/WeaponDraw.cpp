// The weapon in hand drawn in camera space: its world is built from the inverse view, so it stays
// in front of the eye wherever the camera goes.
#include "actors/Player.h"
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/Random.h"
#include "gfx/D3DConstants.h"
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

// A render state as a pass of the effect draws with it: its own value, or the device's when it sets none.
std::uint32_t stateInPass(const Effect& effect, int pass, unsigned state, const gfx::Device& device) {
    return effect.effect().passState(pass, state).value_or(device.renderState(state));
}

// The depth written first leaves the picture as it was when every pass is opaque (what lies behind
// would be covered anyway) and passes the depth test on equal depth (the full draw meets its own).
bool depthFirstKeepsThePicture(const Effect& effect, int passes, const gfx::Device& device) {
    for (int pass = 0; pass < passes; ++pass) {
        if (stateInPass(effect, pass, gfx::D3DRS_ALPHABLENDENABLE, device) != 0) return false;
        if (stateInPass(effect, pass, gfx::D3DRS_ZFUNC, device) != gfx::D3DCMP_LESSEQUAL) return false;
    }
    return true;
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
        drawPass(engine, effect->effect(), *weapon, DrawKind::kFull);
        effect->endPass();
    }
    if (passes > 0) effect->end();
}

void WeaponsManager::drawDepth(Engine& engine) {
    Weapon* weapon = currentWeapon();
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(effect_) : nullptr;
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!weapon || !weapon->mesh || !effect || !engine.camera || !device || engine.frame.shadowPass) return;
    const int passes = effect->beginTechnique();
    if (passes == 0) return;
    if (depthFirstKeepsThePicture(*effect, passes, *device)) {
        const std::uint32_t colourWrites = device->renderState(gfx::D3DRS_COLORWRITEENABLE);
        const math::Matrix lastWorldViewProjection = weapon->worldViewProjection;
        device->setRenderState(gfx::D3DRS_COLORWRITEENABLE, 0);
        for (int pass = 0; pass < passes; ++pass) {
            effect->beginPass(pass);
            drawPass(engine, effect->effect(), *weapon, DrawKind::kDepthOnly);
            effect->endPass();
        }
        device->setRenderState(gfx::D3DRS_COLORWRITEENABLE, colourWrites);
        weapon->worldViewProjection = lastWorldViewProjection;  // the full draw starts from the same
    }
    effect->end();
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

void WeaponsManager::drawPass(Engine& engine, gfx::Effect& effect, Weapon& weapon, DrawKind kind) {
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
    if (kind == DrawKind::kFull) {
        flashMatrix_ = weapon.rotation * math::matrixTranslation(currentOffset_) *
                       math::matrixTranslation(weapon.flashOffset) * toWorld;
        effect.setVector(handles_.light, flashLight(engine, weapon));
    }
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
