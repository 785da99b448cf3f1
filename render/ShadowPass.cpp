#include "render/ShadowPass.h"

#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "math/View.h"
#include "render/Camera.h"
#include "render/DrawContext.h"
#include "render/Effect.h"
#include "render/RenderTarget.h"
#include "render/ShadowCasters.h"

namespace {

constexpr unsigned kClearAll = gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL;
constexpr std::uint32_t kNoDepth = 0x00000000;     // the depth map: nothing drawn yet
constexpr std::uint32_t kUnshadowed = 0xFFFFFFFF;  // the projected map: fully lit

enum class ShadowKind { Depth, Projected };

void drawCasters(const ShadowPassSetup& setup, Effect& shadowMap, ShadowKind kind) {
    const ShadowCasters& casters = setup.casters;
    const ShadowPassSwitches& switches = setup.switches;
    if (!switches.indoors) casters.run(ShadowCaster::Trees, shadowMap);
    if (switches.worldShadows) casters.run(ShadowCaster::WorldObjects, shadowMap);
    casters.run(ShadowCaster::Pawns, shadowMap);
    casters.run(ShadowCaster::PhysicsObjects, shadowMap);
    // Only the toon depth map, seen from the camera, has room for the weapon in hand.
    if (kind == ShadowKind::Depth && switches.toonDepth && switches.renderWeapon) {
        casters.run(ShadowCaster::Weapon, shadowMap);
    }
}

void drawShadowKind(const ShadowPassSetup& setup, FrameState& frame, gfx::Device& device, Effect& shadowMap,
                    ShadowKind kind) {
    const bool depth = kind == ShadowKind::Depth;
    frame.shadowPassIndex = depth ? 0 : 1;
    shadowMap.beginPass(frame.shadowPassIndex);
    const RenderTarget* target = setup.targets[depth ? 0 : 1];
    if (target) target->bindTarget(device);
    device.clear(kClearAll, depth ? kNoDepth : kUnshadowed, 1.0f, 0);
    drawCasters(setup, shadowMap, kind);
    shadowMap.endPass();
}

// Whether the shadow targets already hold this frame's shadows: nothing that shapes them (the sun's
// view, which follows the player; the camera, to whose view trees are culled; the switches; the
// casters' own descriptions) changed since they were drawn. The toon depth map is seen from the
// camera with the weapon in hand, so it is never kept.
bool shadowsUnchanged(const ShadowPassSetup& setup, const FrameState& frame, ShadowReuse& reuse) {
    const ShadowPassSwitches& switches = setup.switches;
    ShadowFingerprint fingerprint;
    if (switches.toonDepth || !setup.casters.describeAll(fingerprint)) {
        reuse.forget();
        return false;
    }
    fingerprint.add(frame.lightView);
    if (setup.camera) fingerprint.add(setup.camera->viewProjection());
    const bool shaping[] = {switches.depthShadow, switches.projShadow, switches.worldShadows, switches.indoors};
    fingerprint.add(shaping);
    return reuse.holds(fingerprint.value());
}

}  // namespace

math::Matrix computeLightView(const math::Vec3& focus, const FrameState& frame) {
    const math::Vec3 sun{frame.sunOffset[0], frame.sunOffset[1], frame.sunOffset[2]};
    return math::matrixLookAtLH(focus + sun, focus, {0.0f, 1.0f, 0.0f});
}

void renderShadowPass(const ShadowPassSetup& setup, FrameState& frame, ShadowReuse& reuse) {
    const ShadowPassSwitches& switches = setup.switches;
    if (!switches.depthShadow && !switches.projShadow) return;
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* shadowMap = setup.shadowMap;
    if (!device || !shadowMap) return;

    frame.lightView = computeLightView(setup.focus, frame);
    if (shadowsUnchanged(setup, frame, reuse)) return;
    frame.shadowPass = true;
    shadowMap->beginTechnique();
    if (switches.depthShadow) drawShadowKind(setup, frame, *device, *shadowMap, ShadowKind::Depth);
    if (switches.projShadow) drawShadowKind(setup, frame, *device, *shadowMap, ShadowKind::Projected);
    shadowMap->end();
    setup.primarySurfaces.restore(*device);
    frame.shadowPass = false;
}
