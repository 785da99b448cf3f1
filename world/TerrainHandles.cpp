/*
 * Looks up the terrain effect's parameters by name and stores them in TerrainHandles. A table
 * pairs each name with a pointer to the member that receives it. fetch walks the table in order.
 * For each entry it asks the effect for the handle, or stores a default handle when the entry's
 * FetchWhen condition fails under the current shadow switches.
 */
#include "world/TerrainHandles.h"

#include <array>
#include <string_view>

#include "render/ParameterHandles.h"

namespace {

// Entries that no shadow setting gates keep FetchWhen::Always.
struct TerrainParameter {
    std::string_view name;
    gfx::EffectHandle TerrainHandles::*handle;
    FetchWhen when = FetchWhen::Always;
};

using H = TerrainHandles;

// "Tex1" fills thirdTexture and "Tex2" fills secondTexture, matching how the shader reads the
// second and third textures. The normal maps "bTex1" and "bTex2" follow the same swap.
constexpr std::array kTerrainParameters = {
    TerrainParameter{"matWorldViewProj", &H::worldViewProjection},
    TerrainParameter{"Tex0", &H::firstTexture},
    TerrainParameter{"Tex1", &H::thirdTexture},
    TerrainParameter{"Tex2", &H::secondTexture},
    TerrainParameter{"bTex0", &H::firstNormalMap},
    TerrainParameter{"bTex1", &H::thirdNormalMap},
    TerrainParameter{"bTex2", &H::secondNormalMap},
    TerrainParameter{"Tex3", &H::fourthTexture},
    TerrainParameter{"volTex", &H::volumeTexture},
    TerrainParameter{"lightPos", &H::lightPosition},
    TerrainParameter{"eyePos", &H::eyePosition},
    TerrainParameter{"numLights", &H::lightCount},
    TerrainParameter{"matWorld", &H::world},
    TerrainParameter{"fxHeight", &H::heights},
    TerrainParameter{"squareSpace", &H::squareSpacing},
    TerrainParameter{"projTexture", &H::projectedShadow, FetchWhen::ProjectedShadows},
    TerrainParameter{"depthTexture", &H::depthTexture, FetchWhen::DepthShadowsWithoutToon},
    TerrainParameter{"texAdjMat", &H::textureAdjust},
    TerrainParameter{"fogStart", &H::fogStart},
    TerrainParameter{"fogEnd", &H::fogEnd},
    TerrainParameter{"fogColor", &H::fogColour},
};

}  // namespace

void TerrainHandles::fetch(const gfx::Effect& effect, const ShadowSwitches& switches) {
    for (const TerrainParameter& parameter : kTerrainParameters) {
        // A skipped parameter is overwritten with a default handle, so a shadow switch turned off
        // since an earlier fetch leaves no handle from that fetch behind.
        this->*parameter.handle =
            shouldFetch(parameter.when, switches) ? effect.parameterByName(std::string(parameter.name)) : gfx::EffectHandle{};
    }
}
