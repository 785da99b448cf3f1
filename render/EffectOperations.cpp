// The shared operations of the object, pawn and shadow-map effects.
#include "render/DrawContext.h"
#include "math/Inverse.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/LightManager.h"
#include "render/SceneLight.h"

namespace {

using R = ParameterRole;

// The camera stores the negated eye.
math::Vec4 eyePosition(const Camera& camera, float w) {
    // Example: a camera storing (-10, 5, 0) gives the eye (10, -5, 0); w is 0 for the pawn effect
    // and 1 for the object effect.
    const math::Vec3 c = camera.position();
    return {-c.x, -c.y, -c.z, w};
}

math::Vec4 vec4(const float (&v)[4]) { return {v[0], v[1], v[2], v[3]}; }

// A singular matrix has no inverse; identity keeps the shader's arithmetic finite.
math::Matrix inverseOrIdentity(const math::Matrix& m) { return math::matrixInverse(m).value_or(math::matrixIdentity()); }

// Pairs the sun's view with the player camera's projection; draw.camera must be non-null here.
math::Matrix lightViewProjection(const DrawContext& draw) { return draw.lightView * draw.camera->projection(); }

}  // namespace

void Effect::setShadowTextures(const DrawContext& draw) {
    // Depth map only with depth shadows on and toon depth off, projected map only with projected
    // shadows on; an off switch sends nothing for that role.
    if (draw.depthShadow && !draw.toonDepth) setTexture(R::DepthTexture, draw.shadowMaps[0]);
    if (draw.projShadow) setTexture(R::ProjectedShadow, draw.shadowMaps[1]);
}

// Per-list values only; fog distances, shadow maps and instance matrices come from
// beginObjectPasses and bindObjectInstance.
void Effect::setWorldObjectConstants(const DrawContext& draw, const gfx::CubeTexture* skyCube,
                                     const gfx::BaseTexture* detailTexture) {
    setVector(R::FogColour, vec4(draw.fogColour));
    setVector(R::SunDirectionObject, vec4(draw.sunOffset));
    setTexture(R::SkyCube, skyCube);
    setTexture(R::DetailTexture, detailTexture);
    setTexture(R::VolumeTexture, draw.volumeTexture);
}

// Parameters are sent even when begin failed and the pass count returned is 0.
int Effect::beginPawnPasses(const DrawContext& draw, const gfx::BaseTexture* detailTexture) {
    const int passes = beginTechnique();
    const Camera& camera = *draw.camera;
    const math::Matrix& view = camera.view();
    setVector(R::SunDirectionPawn, vec4(draw.sunOffset));
    setVector(R::EyePosition, eyePosition(camera, 0.0f));
    setMatrix(R::InverseView, inverseOrIdentity(view));
    setMatrix(R::ViewProjection, view * camera.projection());
    setFloat(R::FogEnd, draw.fogEnd);
    setFloat(R::FogStart, draw.fogStart);
    setVector(R::FogColour, vec4(draw.fogColour));
    setShadowTextures(draw);
    setTexture(R::DetailTexture, detailTexture);
    const math::Matrix lightProjection = lightViewProjection(draw);
    setMatrix(R::LightViewProjection, lightProjection);
    // Mapped into depth-map texels; bindPawnInstance later overwrites TextureAdjust with the
    // pawn's place folded in.
    setMatrix(R::TextureAdjust, lightProjection * draw.textureAdjust[0]);
    return passes;
}

int Effect::beginObjectPasses(const DrawContext& draw) {
    const int passes = beginTechnique();
    setVector(R::EyePosition, eyePosition(*draw.camera, 1.0f));
    setFloat(R::FogEnd, draw.fogEnd);
    setFloat(R::FogStart, draw.fogStart);
    setShadowTextures(draw);
    setVector(R::LightPosition, flashLightPosition(draw.flash, draw.playerLight, 0.0f));
    return passes;
}

void Effect::bindObjectInstance(const DrawContext& draw, const math::Matrix& world) {
    const Camera& camera = *draw.camera;
    setMatrix(R::World, world);
    setMatrix(R::WorldView, world * camera.view());
    setMatrix(R::Projection, camera.projection());
    // Normals go through the transpose of the inverse world, so a non-uniform scale keeps them
    // perpendicular to the surface.
    setMatrix(R::InverseTransposeWorldObject, math::matrixTranspose(inverseOrIdentity(world)));
    setMatrix(R::WorldViewProjection, world * camera.viewProjection());
    // Computed once and reused, so TextureAdjust is exactly worldLight * textureAdjust[0].
    const math::Matrix worldLight = world * lightViewProjection(draw);
    setMatrix(R::WorldLightViewProjection, worldLight);
    setMatrix(R::TextureAdjust, worldLight * draw.textureAdjust[0]);
    commitChanges();
}

void Effect::bindPawnInstance(const DrawContext& draw, const math::Matrix& world, const math::Matrix* bones,
                              int boneCount, const PawnLook& pawn) {
    const Camera& camera = *draw.camera;
    setMatrix(R::World, world);
    setMatrix(R::WorldView, world * camera.view());
    setMatrix(R::Projection, camera.projection());
    setMatrix(R::InverseTransposeWorldPawn, math::matrixTranspose(inverseOrIdentity(world)));
    setVector(R::ClothColour, pawn.clothColour);
    // Position only: a turning pawn must not turn its shadow lookup.
    const math::Matrix place = math::matrixTranslation(world.m[3][0], world.m[3][1], world.m[3][2]);
    // Example: a pawn at (4, 0, 7) turned 90 degrees gives place = translation(4, 0, 7), the same
    // lookup as an unturned pawn there.
    setMatrix(R::TextureAdjust, place * lightViewProjection(draw) * draw.textureAdjust[0]);
    setMatrix(R::WorldViewProjection, world * camera.viewProjection());
    // Without bones the array is not sent, yet BoneCount still carries boneCount.
    if (bones) effect_->setMatrixArray(handle(R::Bones), bones, boneCount);
    setFloat(R::BoneCount, static_cast<float>(boneCount));
    setVector(R::LightPosition, pawnLightPosition(draw.flash, draw.playerLight, pawn));
    commitChanges();
}

void Effect::bindShadowCaster(const DrawContext& draw, const math::Matrix& world, const math::Matrix* bones,
                              int boneCount) {
    // The toon depth pass is seen from the player's camera, every other shadow from the sun; skinned
    // casters take the same viewpoint through the view-projection.
    const bool fromCamera = draw.shadowPassIndex == 0 && draw.toonDepth;
    const math::Matrix viewProjection = fromCamera ? draw.camera->viewProjection() : lightViewProjection(draw);
    setMatrix(R::WorldViewProjection, world * viewProjection);
    setMatrix(R::ViewProjection, viewProjection);
    if (bones) {
        effect_->setMatrixArray(handle(R::Bones), bones, boneCount);
        setFloat(R::BoneCount, static_cast<float>(boneCount));
    } else {
        // Casters without bones send a count of 0, whatever boneCount says.
        setFloat(R::BoneCount, 0.0f);
    }
    commitChanges();
}
