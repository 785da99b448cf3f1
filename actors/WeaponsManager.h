#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "gfx/Effect.h"
#include "math/Matrix.h"
#include "math/Vector.h"

class Effect;
class Engine;
class RenderTarget;

namespace gfx {
class Texture;
}

// The player's weapons: which one is in hand, its recoil after a shot and its lowering and raising
// while the hand switches, its shots through the projectile manager, its muzzle flash, its scope, and
// its drawing in camera space with the weapon effect.
class WeaponsManager {
public:
    static constexpr int kScopeTargetSize = 128;

    WeaponsManager();
    ~WeaponsManager();
    WeaponsManager(const WeaponsManager&) = delete;
    WeaponsManager& operator=(const WeaponsManager&) = delete;

    // Reads "data/<fileName>": the weapons in file order, each with its model, and the scope target.
    // False when the file is missing, holds no "BEGIN#", or a model or the target fails (logged).
    bool load(Engine& engine, const std::string& fileName);

    // Whether a shot would go off now: the fire rate has passed and no switch is under way.
    bool canFire() const { return canFire_ && !lowering_ && !raising_; }
    // Fires projectile `type` from the muzzle along the camera's look, unless the last shot is too
    // recent or the weapon is being lowered (the raised weapon being brought back may fire).
    void fire(Engine& engine, int type);
    // Starts lowering the weapon in hand to bring up weapon `index` after `time` seconds. False for an
    // index outside the weapons; a switch already lowering goes on unchanged.
    bool switchWeapon(int index, float time);
    // Zoom by the smoothed frame time `dt`: narrowing steps at once, widening once the accumulator
    // has caught up with the zoom.
    void zoomIn(float dt);
    void zoomOut(float dt);

    // One game frame: recoil, switching and the flash timer.
    void update(float dt);
    // The weapon in hand in camera space: with the weapon effect, or into the shadow map during the
    // shadow pass (`shadowMap` then being the effect already begun).
    void draw(Engine& engine);
    void drawShadowCaster(Engine& engine, Effect& shadowMap);
    // Before the rest of the frame, the depth of the weapon in hand alone, so that what it will cover
    // fails the depth test before it is shaded. The full draw later writes the same depths and passes
    // where this one wrote. Skipped for a weapon whose effect blends, which must show what lies behind.
    void drawDepth(Engine& engine);

    int weaponCount() const { return static_cast<int>(weapons_.size()); }
    Weapon* currentWeapon();
    const Weapon* currentWeapon() const;
    Weapon& weapon(int index) { return weapons_[static_cast<std::size_t>(index)]; }
    // Scripts write the index directly; one outside the weapons leaves nothing in hand.
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index) { current_ = index; }
    bool flashLit() const { return flashLit_; }
    math::Vec3 flashPosition() const { return {flashMatrix_.m[3][0], flashMatrix_.m[3][1], flashMatrix_.m[3][2]}; }
    // The muzzle's frame at the last draw of the weapon.
    const math::Matrix& flashMatrix() const { return flashMatrix_; }
    math::Vec3 currentOffset() const { return currentOffset_; }
    bool lowering() const { return lowering_; }
    bool raising() const { return raising_; }
    float switchTimer() const { return switchTimer_; }
    float zoomAccumulator() const { return zoomAccumulator_; }
    // The magnified screen centre that the scope subset shows; null before the load made it.
    gfx::Texture* scopeTexture() const;
    // Half the side of the screen square that the scope shows; 0 with no weapon in hand.
    int currentZoom() const;
    // Copies the centre of the back buffer into the scope texture.
    void copyScope(Engine& engine) const;

private:
    struct Handles {
        gfx::EffectHandle worldView, projection, worldViewProjection, world, colour, normalMap, eye, sun, light,
            textureAdjust, scope, projectedShadow, depthTexture;
    };

    bool finishLoad(Engine& engine);
    void fetchHandles(Engine& engine, gfx::Effect& effect);
    math::Matrix weaponWorld(const Weapon& weapon, const math::Matrix& inverseView) const;
    // The depth-only draw sets the same parameters, so the shader places the weapon where the full
    // draw will, but leaves the flash and its light alone (its flicker draws a random number).
    enum class DrawKind { kFull, kDepthOnly };
    void drawPass(Engine& engine, gfx::Effect& effect, Weapon& weapon, DrawKind kind);
    math::Vec4 flashLight(Engine& engine, Weapon& weapon);
    void setShadowTextures(const Engine& engine, gfx::Effect& effect) const;

    std::vector<Weapon> weapons_;
    math::Vec3 currentOffset_;
    std::unique_ptr<RenderTarget> scopeTarget_;
    math::Matrix flashMatrix_ = math::matrixIdentity();
    float fireTimer_ = 0.0f;
    bool canFire_ = true;
    int current_ = 0;
    int next_ = 0;
    bool flashLit_ = false;
    float flashTimer_ = 0.0f;
    Handles handles_{};
    int effect_ = -1;
    float zoomAccumulator_ = 0.0f;
    bool lowering_ = false;
    bool raising_ = false;
    float switchTimer_ = 0.0f;
    float switchTime_ = 0.0f;
};
