// The shared operations of the object, pawn and shadow-map effects.
#include "actors/Player.h"
#include "engine/Engine.h"
#include "math/Inverse.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"
#include "render/SceneLight.h"

namespace {

using R = ParameterRole;

// The camera stores the negated eye.
math::Vec4 eyePosition(const Camera& camera, float w) {
    const math::Vec3 c = camera.position();
    return {-c.x, -c.y, -c.z, w};
}

math::Vec4 vec4(const float (&v)[4]) { return {v[0], v[1], v[2], v[3]}; }

// A singular matrix has no inverse; identity keeps the shader's arithmetic finite.
math::Matrix inverseOrIdentity(const math::Matrix& m) { return math::matrixInverse(m).value_or(math::matrixIdentity()); }

math::Matrix lightViewProjection(const Engine& engine) { return engine.lightView * engine.camera->projection(); }

}  // namespace

void Effect::setShadowTextures(const Engine& engine) {
    const Configuration& config = engine.config;
    if (config.depthShadow && !config.toonDepth) setTexture(R::DepthTexture, targetTexture(engine.shadowTargets[0]));
    if (config.projShadow) setTexture(R::ProjectedShadow, targetTexture(engine.shadowTargets[1]));
}

void Effect::setWorldObjectConstants(const Engine& engine, const gfx::CubeTexture* skyCube,
                                     const gfx::BaseTexture* detailTexture) {
    setVector(R::FogColour, vec4(engine.fogColour));
    setVector(R::SunDirectionObject, vec4(engine.sunOffset));
    setTexture(R::SkyCube, skyCube);
    setTexture(R::DetailTexture, detailTexture);
    setTexture(R::VolumeTexture, engine.lightManager ? engine.lightManager->volumeTexture() : nullptr);
}

int Effect::beginPawnPasses(const Engine& engine, const gfx::BaseTexture* detailTexture) {
    const int passes = beginTechnique();
    const Camera& camera = *engine.camera;
    const math::Matrix& view = camera.view();
    setVector(R::SunDirectionPawn, vec4(engine.sunOffset));
    setVector(R::EyePosition, eyePosition(camera, 0.0f));
    setMatrix(R::InverseView, inverseOrIdentity(view));
    setMatrix(R::ViewProjection, view * camera.projection());
    setFloat(R::FogEnd, engine.fogEnd);
    setFloat(R::FogStart, engine.fogStart);
    setVector(R::FogColour, vec4(engine.fogColour));
    setShadowTextures(engine);
    setTexture(R::DetailTexture, detailTexture);
    const math::Matrix lightProjection = lightViewProjection(engine);
    setMatrix(R::LightViewProjection, lightProjection);
    setMatrix(R::TextureAdjust, lightProjection * engine.textureAdjust[0]);
    return passes;
}

int Effect::beginObjectPasses(const Engine& engine) {
    const int passes = beginTechnique();
    setVector(R::EyePosition, eyePosition(*engine.camera, 1.0f));
    setFloat(R::FogEnd, engine.fogEnd);
    setFloat(R::FogStart, engine.fogStart);
    setShadowTextures(engine);
    setVector(R::LightPosition, flashLightPosition(currentWeaponFlash(engine), engine.player.get(), 0.0f));
    return passes;
}

void Effect::bindObjectInstance(const Engine& engine, const math::Matrix& world) {
    const Camera& camera = *engine.camera;
    setMatrix(R::World, world);
    setMatrix(R::WorldView, world * camera.view());
    setMatrix(R::Projection, camera.projection());
    setMatrix(R::InverseTransposeWorldObject, math::matrixTranspose(inverseOrIdentity(world)));
    setMatrix(R::WorldViewProjection, world * camera.viewProjection());
    const math::Matrix worldLight = world * lightViewProjection(engine);
    setMatrix(R::WorldLightViewProjection, worldLight);
    setMatrix(R::TextureAdjust, worldLight * engine.textureAdjust[0]);
    commitChanges();
}

void Effect::bindPawnInstance(const Engine& engine, const math::Matrix& world, const math::Matrix* bones,
                              int boneCount, const PawnLook& pawn) {
    const Camera& camera = *engine.camera;
    setMatrix(R::World, world);
    setMatrix(R::WorldView, world * camera.view());
    setMatrix(R::Projection, camera.projection());
    setMatrix(R::InverseTransposeWorldPawn, math::matrixTranspose(inverseOrIdentity(world)));
    setVector(R::ClothColour, pawn.clothColour);
    // Position only: a turning pawn must not turn its shadow lookup.
    const math::Matrix place = math::matrixTranslation(world.m[3][0], world.m[3][1], world.m[3][2]);
    setMatrix(R::TextureAdjust, place * lightViewProjection(engine) * engine.textureAdjust[0]);
    setMatrix(R::WorldViewProjection, world * camera.viewProjection());
    if (bones) effect_->setMatrixArray(handle(R::Bones), bones, boneCount);
    setFloat(R::BoneCount, static_cast<float>(boneCount));
    setVector(R::LightPosition, pawnLightPosition(currentWeaponFlash(engine), engine.player.get(), pawn));
    commitChanges();
}

void Effect::bindShadowCaster(const Engine& engine, const math::Matrix& world, const math::Matrix* bones,
                              int boneCount) {
    // The toon depth pass is seen from the player's camera, every other shadow from the sun; skinned
    // casters take the same viewpoint through the view-projection.
    const bool fromCamera = engine.shadowPassIndex == 0 && engine.config.toonDepth;
    const math::Matrix viewProjection = fromCamera ? engine.camera->viewProjection() : lightViewProjection(engine);
    setMatrix(R::WorldViewProjection, world * viewProjection);
    setMatrix(R::ViewProjection, viewProjection);
    if (bones) {
        effect_->setMatrixArray(handle(R::Bones), bones, boneCount);
        setFloat(R::BoneCount, static_cast<float>(boneCount));
    } else {
        setFloat(R::BoneCount, 0.0f);
    }
    commitChanges();
}
