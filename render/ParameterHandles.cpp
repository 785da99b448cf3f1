/*
 * Lists, for each kind of effect, the parameter names it is asked for and the role each one fills,
 * and exposes every list as a span under handle_sets. The order inside each array is the fetch
 * order. A binding with a FetchWhen other than Always is fetched only when shouldFetch accepts it
 * for the switches that shadowSwitchesOf reads from the configuration, so one list serves every
 * shadow setting.
 */
#include "render/ParameterHandles.h"

#include <array>

#include "core/Configuration.h"

namespace {

using R = ParameterRole;
using W = FetchWhen;

// The only set with the bump map, cloth colour, inverse view and light view-projection roles, and
// it uses the pawn variants of the inverse-transpose world and sun direction. The bone roles match
// the shadow-map set.
constexpr std::array kPawn = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"matWorld", R::World},
    ParameterBinding{"matInvTransWorld", R::InverseTransposeWorldPawn},
    ParameterBinding{"ColorMap", R::BaseTexture},
    ParameterBinding{"fogStart", R::FogStart},
    ParameterBinding{"fogEnd", R::FogEnd},
    ParameterBinding{"fogColor", R::FogColour},
    ParameterBinding{"worldViewMatrix", R::WorldView},
    ParameterBinding{"projMatrix", R::Projection},
    ParameterBinding{"sunDir", R::SunDirectionPawn},
    ParameterBinding{"BumpMap", R::BumpMap},
    ParameterBinding{"StyleMap", R::SecondTexture},
    ParameterBinding{"eyePos", R::EyePosition},
    ParameterBinding{"inViewMat", R::InverseView},
    ParameterBinding{"Bones", R::Bones},
    ParameterBinding{"numBones", R::BoneCount},
    ParameterBinding{"matViewProj", R::ViewProjection},
    ParameterBinding{"Tex0", R::DetailTexture},
    ParameterBinding{"projTexture", R::ProjectedShadow, W::ProjectedShadows},
    ParameterBinding{"depthTexture", R::DepthTexture, W::DepthShadowsWithoutToon},
    ParameterBinding{"matLightViewProj", R::LightViewProjection},
    ParameterBinding{"texAdjMat", R::TextureAdjust},
    ParameterBinding{"clothColor", R::ClothColour},
    ParameterBinding{"lightPos", R::LightPosition},
};

// Objects use the object variants of the inverse-transpose world and sun direction, the first
// under a different name, "invWorldTranspose". Only this set asks for "volTex", "skyTex" and
// "vecEye".
constexpr std::array kObjects = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"matWorld", R::World},
    ParameterBinding{"sunDir", R::SunDirectionObject},
    ParameterBinding{"vecEye", R::EyeDirection},
    ParameterBinding{"StyleMap", R::SecondTexture},
    ParameterBinding{"ColorMap", R::BaseTexture},
    ParameterBinding{"worldViewMatrix", R::WorldView},
    ParameterBinding{"projMatrix", R::Projection},
    ParameterBinding{"projTexture", R::ProjectedShadow, W::ProjectedShadows},
    ParameterBinding{"depthTexture", R::DepthTexture, W::DepthShadowsWithoutToon},
    ParameterBinding{"eyePos", R::EyePosition},
    ParameterBinding{"invWorldTranspose", R::InverseTransposeWorldObject},
    ParameterBinding{"skyTex", R::SkyCube},
    ParameterBinding{"Tex0", R::DetailTexture},
    ParameterBinding{"fogStart", R::FogStart},
    ParameterBinding{"fogEnd", R::FogEnd},
    ParameterBinding{"fogColor", R::FogColour},
    ParameterBinding{"volTex", R::VolumeTexture},
    ParameterBinding{"lightPos", R::LightPosition},
    ParameterBinding{"matWorldLightViewProj", R::WorldLightViewProjection},
    ParameterBinding{"texAdjMat", R::TextureAdjust},
};

// The base texture is "Tex0" here. "shadowTex" fills the projected-shadow role with no condition,
// so it is fetched even when projected shadows are off.
constexpr std::array kGrass = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"matWorld", R::World},
    ParameterBinding{"grass", R::GrassBlock},
    ParameterBinding{"Tex0", R::BaseTexture},
    ParameterBinding{"fogStart", R::FogStart},
    ParameterBinding{"fogEnd", R::FogEnd},
    ParameterBinding{"fogColor", R::FogColour},
    ParameterBinding{"texAdjMat", R::TextureAdjust},
    ParameterBinding{"shadowTex", R::ProjectedShadow},
};

// Trees get no projected-shadow binding, only the conditional depth texture.
constexpr std::array kTree = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"matWorld", R::World},
    ParameterBinding{"Tex0", R::BaseTexture},
    ParameterBinding{"Tex1", R::SecondTexture},
    ParameterBinding{"fogStart", R::FogStart},
    ParameterBinding{"fogEnd", R::FogEnd},
    ParameterBinding{"fogColor", R::FogColour},
    ParameterBinding{"leaf", R::Leaf},
    ParameterBinding{"depthTexture", R::DepthTexture, W::DepthShadowsWithoutToon},
};

constexpr std::array kShadowMap = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"Bones", R::Bones},
    ParameterBinding{"numBones", R::BoneCount},
    ParameterBinding{"matViewProj", R::ViewProjection},
    ParameterBinding{"Tex0", R::BaseTexture},
};

constexpr std::array kGlow = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"Tex0", R::BaseTexture},
    ParameterBinding{"Tex1", R::SecondTexture},
};

// Here "depthTexture" is always fetched. The other sets' DepthShadowsWithoutToon binding skips it
// exactly when toon depth is on.
constexpr std::array kToon = {
    ParameterBinding{"matWorldViewProj", R::WorldViewProjection},
    ParameterBinding{"depthTexture", R::DepthTexture},
    ParameterBinding{"ColorMap", R::BaseTexture},
};

}  // namespace

namespace handle_sets {
// The spans view the arrays above, which have static storage, so the sets stay valid for the whole
// run.
const ParameterHandleSet pawn{kPawn};
const ParameterHandleSet objects{kObjects};
const ParameterHandleSet grass{kGrass};
const ParameterHandleSet tree{kTree};
const ParameterHandleSet shadowMap{kShadowMap};
const ParameterHandleSet glow{kGlow};
const ParameterHandleSet toon{kToon};
}  // namespace handle_sets

// The braces fill ShadowSwitches by position (depthShadow, projShadow, toonDepth), so this order
// must match the struct's field order.
ShadowSwitches shadowSwitchesOf(const Configuration& config) {
    return {config.depthShadow, config.projShadow, config.toonDepth};
}

// Example: with depthShadow and toonDepth both on, DepthShadowsWithoutToon gives false. The pawn,
// object and tree sets then skip "depthTexture", while the toon set, whose binding is Always,
// still fetches it.
bool shouldFetch(FetchWhen when, const ShadowSwitches& switches) {
    switch (when) {
        case FetchWhen::ProjectedShadows: return switches.projShadow;
        case FetchWhen::DepthShadowsWithoutToon: return switches.depthShadow && !switches.toonDepth;
        case FetchWhen::Always: break;
    }
    // Always, and any value outside the enumerators, ends here as true.
    return true;
}
