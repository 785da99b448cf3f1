#include "render/ShadowPass.h"

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "math/View.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"

namespace {

constexpr unsigned kClearAll = gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL;
constexpr std::uint32_t kNoDepth = 0x00000000;     // the depth map: nothing drawn yet
constexpr std::uint32_t kUnshadowed = 0xFFFFFFFF;  // the projected map: fully lit

enum class ShadowKind { Depth, Projected };

void drawCasters(const Engine& engine, Effect& shadowMap, ShadowKind kind) {
    const ShadowCasters& casters = engine.shadowCasters;
    if (!engine.indoors) casters.run(ShadowCaster::Trees, shadowMap);
    if (engine.config.worldShadows) casters.run(ShadowCaster::WorldObjects, shadowMap);
    casters.run(ShadowCaster::Pawns, shadowMap);
    casters.run(ShadowCaster::PhysicsObjects, shadowMap);
    // Only the toon depth map, seen from the camera, has room for the weapon in hand.
    if (kind == ShadowKind::Depth && engine.config.toonDepth && engine.renderWeapon) {
        casters.run(ShadowCaster::Weapon, shadowMap);
    }
}

void drawShadowKind(Engine& engine, gfx::Device& device, Effect& shadowMap, ShadowKind kind) {
    const bool depth = kind == ShadowKind::Depth;
    engine.frame.shadowPassIndex = depth ? 0 : 1;
    shadowMap.beginPass(engine.frame.shadowPassIndex);
    const auto& target = engine.shadowTargets[depth ? 0 : 1];
    if (target) target->bindTarget(device);
    device.clear(kClearAll, depth ? kNoDepth : kUnshadowed, 1.0f, 0);
    drawCasters(engine, shadowMap, kind);
    shadowMap.endPass();
}

// Whether the shadow targets already hold this frame's shadows: nothing that shapes them (the sun's
// view, which follows the player; the camera, to whose view trees are culled; the switches; the
// casters' own descriptions) changed since they were drawn. The toon depth map is seen from the
// camera with the weapon in hand, so it is never kept.
bool shadowsUnchanged(Engine& engine) {
    const Configuration& config = engine.config;
    ShadowFingerprint fingerprint;
    if (config.toonDepth || !engine.shadowCasters.describeAll(fingerprint)) {
        engine.shadowReuse.forget();
        return false;
    }
    fingerprint.add(engine.frame.lightView);
    if (engine.camera) fingerprint.add(engine.camera->viewProjection());
    const bool switches[] = {config.depthShadow, config.projShadow, config.worldShadows, engine.indoors};
    fingerprint.add(switches);
    return engine.shadowReuse.holds(fingerprint.value());
}

}  // namespace

math::Matrix computeLightView(const Engine& engine) {
    const math::Vec3 focus = engine.drawContext().playerLight.position;  // the origin without a player
    const math::Vec3 sun{engine.frame.sunOffset[0], engine.frame.sunOffset[1], engine.frame.sunOffset[2]};
    return math::matrixLookAtLH(focus + sun, focus, {0.0f, 1.0f, 0.0f});
}

void renderShadowPass(Engine& engine) {
    const Configuration& config = engine.config;
    if (!config.depthShadow && !config.projShadow) return;
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* shadowMap = engine.effectsManager ? engine.effectsManager->effect(engine.effects.shadowMap) : nullptr;
    if (!device || !shadowMap) return;

    engine.frame.lightView = computeLightView(engine);
    if (shadowsUnchanged(engine)) return;
    engine.frame.shadowPass = true;
    shadowMap->beginTechnique();
    if (config.depthShadow) drawShadowKind(engine, *device, *shadowMap, ShadowKind::Depth);
    if (config.projShadow) drawShadowKind(engine, *device, *shadowMap, ShadowKind::Projected);
    shadowMap->end();
    engine.primarySurfaces.restore(*device);
    engine.frame.shadowPass = false;
}
