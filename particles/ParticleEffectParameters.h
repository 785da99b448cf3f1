#pragma once

#include "gfx/Effect.h"

// The parameters of the particle effect that drawing sets, by the names the effect declares.
// farClip, camPos and numParticles are looked up with the rest but left at the effect's own values.
struct ParticleEffectParameters {
    gfx::EffectHandle worldViewProjection;
    gfx::EffectHandle inverseView;
    gfx::EffectHandle texture0;
    gfx::EffectHandle texture1;
    gfx::EffectHandle gravity;
    gfx::EffectHandle acceleration;
    gfx::EffectHandle colour;
    gfx::EffectHandle fade1;
    gfx::EffectHandle fade2;
    gfx::EffectHandle fade3;
    gfx::EffectHandle age;
    gfx::EffectHandle lifetime;
    gfx::EffectHandle size;
    gfx::EffectHandle farClip;
    gfx::EffectHandle cameraPosition;
    gfx::EffectHandle particleCount;
    gfx::EffectHandle seeds;
    gfx::EffectHandle blendTwo;

    static ParticleEffectParameters fetch(const gfx::Effect& effect) {
        const auto named = [&effect](const char* name) { return effect.parameterByName(name); };
        return {named("matWorldViewProj"), named("matWorld"), named("Tex0"),     named("Tex1"),
                named("gravity"),          named("accel"),    named("oColor"),   named("fColor1"),
                named("fColor2"),          named("mfColor3"), named("totalTime"), named("lifeTime"),
                named("size"),             named("farClip"),  named("camPos"),   named("numParticles"),
                named("veloc"),            named("blend")};
    }
};
