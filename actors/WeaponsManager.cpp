/*
 * Loads the weapon records and runs the weapon in hand: firing through the projectile manager, the
 * timed lower-and-raise switch, zoom steps and the scope copy out of the back buffer. load fills
 * the weapons through readKey, then finishLoad makes the scope render target and fetches the
 * effect's parameter handles. fire clears canFire_, and update sets it again once fireTimer_
 * passes the weapon's fire rate. update also moves current_ to next_ when lowering outlasts
 * switchTime_, and the currentOffset_ it computes places the muzzle in fire.
 */
#include "actors/WeaponsManager.h"

#include "actors/ProjectileManager.h"
#include "core/BeginEndRecords.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "math/Inverse.h"
#include "math/Rotation.h"
#include "math/Transform.h"
#include "particles/ParticleSystemManager.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"

namespace {

math::Vec3 readVec3(TokenReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    return {x, y, z};
}

// False without a hash manager; -1 from the particle effect table marks an unknown name.
bool isParticleEffect(const Engine& engine, const std::string& name) {
    return engine.hashManager && engine.hashManager->particleEffects.lookup(name) != -1;
}

// Applies one key to `weapon`; false only when its model does not load. Other tokens are skipped.
bool readKey(Engine& engine, TokenReader& in, const std::string& key, Weapon& weapon) {
    // Each record starts with no live flash particle instance.
    if (key == "BEGIN#") {
        weapon.flashInstance = -1;
    } else if (key == "MODEL#") {
        // The record's success rests on its model alone.
        return loadWeaponModel(engine, in.readToken(), weapon);
    } else if (key == "MUZZLEFLASH#") {
        const std::string name = in.readToken();
        // An unknown effect name leaves muzzleFlash as it was.
        if (isParticleEffect(engine, name)) weapon.muzzleFlash.assign(name);
    } else if (key == "SCALE#") {
        const float s = in.readFloat();
        weapon.scale = math::matrixScaling(s, s, s);
    } else if (key == "FLASHTIME#") {
        weapon.flashTime = in.readFloat();
    } else if (key == "ROTATION#") {
        const math::Vec3 angles = readVec3(in);  // yaw, pitch, roll
        weapon.rotation = math::matrixRotationYawPitchRoll(angles.x, angles.y, angles.z);
    } else if (key == "FIRERATE#") {
        weapon.fireRate = in.readFloat();
    } else if (key == "OFFSET#") {
        weapon.offset = readVec3(in);
    } else if (key == "FLASHOFFSET#") {
        weapon.flashOffset = readVec3(in);
    } else if (key == "RECOIL#") {
        weapon.recoil = readVec3(in);
    } else if (key == "SWITCH#") {
        weapon.switchOffset = readVec3(in);
    }
    return true;
}

// Row 3 holds the translation, so this is the frame's origin.
math::Vec3 translationOf(const math::Matrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

// Camera space to world: identity when there is no camera or the view cannot be inverted.
math::Matrix inverseView(const Engine& engine) {
    const math::Matrix view = engine.camera ? engine.camera->view() : math::matrixIdentity();
    return math::matrixInverse(view).value_or(math::matrixIdentity());
}

}  // namespace

WeaponsManager::WeaponsManager() = default;
WeaponsManager::~WeaponsManager() = default;

bool WeaponsManager::load(Engine& engine, const std::string& fileName) {
    auto read = readBeginEndRecords<Weapon>(
        engine.mediaPath("data", fileName),
        [&engine](TokenReader& in, const std::string& key, Weapon& weapon) { return readKey(engine, in, key, weapon); });
    // On a failed read the previous weapons are kept.
    if (!read) return false;
    weapons_ = std::move(*read);
    return finishLoad(engine);
}

bool WeaponsManager::finishLoad(Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    // The target is replaced before creation, so a failed creation still leaves a new, unusable
    // target.
    scopeTarget_ = std::make_unique<RenderTarget>();
    if (!device || !scopeTarget_->createTarget(engine, *device, kScopeTargetSize, kScopeTargetSize,
                                               gfx::D3DFMT_A8R8G8B8, 1)) {
        return false;
    }
    // Handles are fetched only when the effects manager has this effect; otherwise handles_ keeps
    // its earlier values.
    effect_ = engine.effects.weapon;
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(effect_) : nullptr;
    if (effect) fetchHandles(engine, effect->effect());
    return true;
}

void WeaponsManager::fetchHandles(Engine& engine, gfx::Effect& effect) {
    const Configuration& config = engine.config;
    // Cleared first, so the shadow handles not fetched under the current configuration are empty
    // rather than left over.
    handles_ = Handles{};
    handles_.worldView = effect.parameterByName("worldViewMatrix");
    handles_.projection = effect.parameterByName("projMatrix");
    handles_.worldViewProjection = effect.parameterByName("matWorldViewProj");
    handles_.world = effect.parameterByName("matWorld");
    handles_.colour = effect.parameterByName("Tex0");
    handles_.normalMap = effect.parameterByName("Tex1");
    handles_.eye = effect.parameterByName("vecEye");
    handles_.sun = effect.parameterByName("sunDir");
    handles_.light = effect.parameterByName("lightPos");
    handles_.textureAdjust = effect.parameterByName("texAdjMat");
    handles_.scope = effect.parameterByName("scope");
    if (config.projShadow) handles_.projectedShadow = effect.parameterByName("projTexture");
    if (config.depthShadow && !config.toonDepth) handles_.depthTexture = effect.parameterByName("depthTexture");
}

Weapon* WeaponsManager::currentWeapon() {
    // setCurrentIndex accepts any value, so the index is checked on every use.
    return current_ >= 0 && current_ < weaponCount() ? &weapons_[static_cast<std::size_t>(current_)] : nullptr;
}

const Weapon* WeaponsManager::currentWeapon() const {
    return current_ >= 0 && current_ < weaponCount() ? &weapons_[static_cast<std::size_t>(current_)] : nullptr;
}

void WeaponsManager::fire(Engine& engine, int type) {
    Weapon* weapon = currentWeapon();
    // Lowering blocks a shot but raising does not.
    if (!canFire_ || lowering_ || !weapon) return;
    fireTimer_ = 0.0f;
    canFire_ = false;
    const math::Matrix toWorld = inverseView(engine);
    // Weapon frame in camera space (rotation, scale, swayed offset, flash offset), then carried
    // into the world; its origin is the muzzle.
    const math::Matrix muzzle = weapon->rotation * weapon->scale * math::matrixTranslation(currentOffset_) *
                                math::matrixTranslation(weapon->flashOffset) * toWorld;
    // The camera's +z in world space; as a normal it ignores the view's translation.
    const math::Vec3 look = math::vec3TransformNormal({0.0f, 0.0f, 1.0f}, toWorld);
    if (engine.projectiles) engine.projectiles->launch(translationOf(muzzle), look, false, -1, type);
    flashLit_ = true;
    flashTimer_ = 0.0f;
    // The draw carries the flash to the muzzle every frame.
    weapon->flashInstance =
        engine.particles ? engine.particles->spawnEffectByName(engine.hashManager.get(), {}, weapon->muzzleFlash.view()) : -1;
}

bool WeaponsManager::switchWeapon(int index, float time) {
    if (index < 0 || index >= weaponCount()) return false;
    // A switch already lowering keeps its first target, yet the call still reports success.
    if (lowering_) return true;
    lowering_ = true;
    // A request while raising restarts lowering with the timer at zero.
    raising_ = false;
    switchTimer_ = 0.0f;
    switchTime_ = time;
    next_ = index;
    return true;
}

void WeaponsManager::zoomIn(float dt) {
    Weapon* weapon = currentWeapon();
    if (!weapon) return;
    // Each call takes zoom*dt+1 off the accumulator, and the zoom drops one step whenever it sits
    // at or below zoom-1, so with the accumulator at 0 a zoom of 4 drops to 3 on the first call.
    zoomAccumulator_ -= static_cast<float>(weapon->zoom) * dt + 1.0f;
    if (zoomAccumulator_ <= static_cast<float>(weapon->zoom - 1)) --weapon->zoom;
    if (weapon->zoom < weapon->zoomMinimum) {
        zoomAccumulator_ = 0.0f;
        weapon->zoom = weapon->zoomMinimum;
    }
}

void WeaponsManager::zoomOut(float dt) {
    Weapon* weapon = currentWeapon();
    if (!weapon) return;
    // With zoom 4, accumulator 0 and dt 0.1 each call adds 1.4: 1.4, 2.8, 4.2, 5.6, so the zoom
    // reaches 5 on the fourth call, one step at most per call.
    zoomAccumulator_ += static_cast<float>(weapon->zoom) * dt + 1.0f;
    if (static_cast<float>(weapon->zoom + 1) <= zoomAccumulator_) ++weapon->zoom;
    if (weapon->zoomMaximum < weapon->zoom) {
        zoomAccumulator_ = 0.0f;
        weapon->zoom = weapon->zoomMaximum;
    }
}

// The weapon that was in hand when the frame began sets the offset, even in the frame that swaps it.
void WeaponsManager::update(float dt) {
    // A default weapon stands in when nothing is in hand, so the offsets take its default fields.
    static const Weapon emptyHand;
    const Weapon* weapon = currentWeapon();
    const Weapon& inHand = weapon ? *weapon : emptyHand;
    flashTimer_ += dt;
    if (lowering_) {
        switchTimer_ += dt;
        // With switchTime_ 0.5 and dt 0.2 the timer goes 0.2, 0.4, 0.6, and the swap happens at
        // 0.6.
        if (switchTime_ < switchTimer_) {
            lowering_ = false;
            raising_ = true;
            current_ = next_;
        }
        currentOffset_ = inHand.offset + inHand.switchOffset * switchTimer_;
    } else if (raising_) {
        // Raising counts the timer back down from where lowering stopped, so the 0.6 above falls
        // to 0.4, 0.2, 0.0 and the switch ends.
        switchTimer_ -= dt;
        if (switchTimer_ <= 0.0f) lowering_ = raising_ = false;
        currentOffset_ = inHand.offset + inHand.switchOffset * switchTimer_;
    } else {
        currentOffset_ = inHand.offset;
        if (!canFire_) {
            fireTimer_ += dt;
            if (inHand.fireRate < fireTimer_) canFire_ = true;
            // The recoil grows with the time since the shot until the weapon can fire again.
            currentOffset_ += inHand.recoil * fireTimer_;
        }
    }
}

gfx::Texture* WeaponsManager::scopeTexture() const { return scopeTarget_ ? scopeTarget_->texture() : nullptr; }

int WeaponsManager::currentZoom() const {
    const Weapon* weapon = currentWeapon();
    return weapon ? weapon->zoom : 0;
}

void WeaponsManager::copyScope(Engine& engine) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    gfx::Surface* backBuffer = engine.primarySurfaces.backBuffer;
    gfx::Surface* scope = scopeTarget_ ? scopeTarget_->surface() : nullptr;
    const int zoom = currentZoom();
    // A zoom of 0 or less copies nothing.
    if (!device || !backBuffer || !scope || zoom <= 0) return;
    // The scene may be drawn smaller than the window (the render scale): the scope's share of it shrinks alike.
    const int x = backBuffer->width() / 2, y = backBuffer->height() / 2;
    // Multiplying before dividing keeps precision: zoom 32, a 960-wide back buffer and a 1280-wide
    // screen give half 24, a 48-pixel square.
    const int half = engine.screenWidth > 0 ? zoom * backBuffer->width() / engine.screenWidth : zoom;
    const gfx::Rect centre{x - half, y - half, x + half, y + half};
    // The small centre square is stretched over the whole scope surface with linear filtering,
    // which magnifies it.
    device->stretchRect(*backBuffer, &centre, *scope, nullptr, gfx::D3DTEXF_LINEAR);
}
