#pragma once

#include <span>
#include <string_view>

struct Configuration;

// What a named effect parameter is for. The same role is fetched under different names in
// different effects (the base texture is "ColorMap" on objects and "Tex0" on grass), so the shared
// operations set roles and never names.
enum class ParameterRole {
    WorldViewProjection,
    World,
    InverseTransposeWorldPawn,
    InverseTransposeWorldObject,
    WorldView,
    Projection,
    InverseView,
    ViewProjection,
    LightViewProjection,
    WorldLightViewProjection,
    TextureAdjust,
    SunDirectionPawn,
    SunDirectionObject,
    EyeDirection,
    EyePosition,
    LightPosition,
    ClothColour,
    FogStart,
    FogEnd,
    FogColour,
    BaseTexture,
    SecondTexture,
    BumpMap,
    DetailTexture,
    SkyCube,
    VolumeTexture,
    DepthTexture,
    ProjectedShadow,
    GrassBlock,
    Leaf,
    Bones,
    BoneCount,
    Count
};

// When a name is fetched at all: the shadow textures only exist for the shadow kinds that are on.
enum class FetchWhen { Always, ProjectedShadows, DepthShadowsWithoutToon };

struct ParameterBinding {
    std::string_view name;
    ParameterRole role;
    FetchWhen when = FetchWhen::Always;
};

// A handle set: the names one kind of effect is asked for, in fetch order.
using ParameterHandleSet = std::span<const ParameterBinding>;

namespace handle_sets {
extern const ParameterHandleSet pawn;
extern const ParameterHandleSet objects;
extern const ParameterHandleSet grass;
extern const ParameterHandleSet tree;
extern const ParameterHandleSet shadowMap;
extern const ParameterHandleSet glow;
extern const ParameterHandleSet toon;
}  // namespace handle_sets

// The shadow switches that decide which conditional names are fetched.
struct ShadowSwitches {
    bool depthShadow = false;
    bool projShadow = false;
    bool toonDepth = false;
};

// The configured switches.
ShadowSwitches shadowSwitchesOf(const Configuration& config);

bool shouldFetch(FetchWhen when, const ShadowSwitches& switches);
