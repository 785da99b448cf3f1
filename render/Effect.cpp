/*
 * Wraps a compiled gfx effect with the technique chosen at load and a table of parameter handles
 * indexed by role. load fixes technique 0; fetchHandles then fills role slots by name, and every
 * setter goes through that table, so a role never fetched sends its value to a null handle.
 * beginTechnique reselects the stored technique before each begin.
 */
#include "render/Effect.h"

#include "gfx/Device.h"

std::unique_ptr<Effect> Effect::load(gfx::Device& device, const std::string& path, std::string& error) {
    std::unique_ptr<gfx::Effect> compiled = gfx::Effect::loadFromFile(device, path, error);
    if (!compiled) return nullptr;
    // Only technique 0 is tried; if the device refuses it, load fails.
    const gfx::EffectHandle technique = compiled->technique(0);
    if (!compiled->setTechnique(technique)) {
        error = path + ": no valid technique";
        return nullptr;
    }
    return std::unique_ptr<Effect>(new Effect(std::move(compiled), technique));
}

void Effect::fetchHandles(ParameterHandleSet set, const ShadowSwitches& switches) {
    for (const ParameterBinding& binding : set) {
        if (!shouldFetch(binding.when, switches)) continue;
        // A role fetched twice keeps the last handle looked up.
        handles_[static_cast<int>(binding.role)] = effect_->parameterByName(std::string(binding.name));
    }
}

void Effect::setMatrix(ParameterRole role, const math::Matrix& value) { effect_->setMatrix(handle(role), value); }

void Effect::setVector(ParameterRole role, const math::Vec4& value) { effect_->setVector(handle(role), value); }

void Effect::setFloat(ParameterRole role, float value) { effect_->setFloat(handle(role), value); }

void Effect::setTexture(ParameterRole role, const gfx::BaseTexture* texture) {
    effect_->setTexture(handle(role), texture);
}

int Effect::beginTechnique() {
    effect_->setTechnique(technique_);
    int passes = 0;
    // A failed begin reports zero passes, so a caller's pass loop runs no times.
    return effect_->begin(passes) ? passes : 0;
}

void Effect::setPawnSubsetTextures(const gfx::BaseTexture* colour, const gfx::BaseTexture* bump) {
    setTexture(ParameterRole::BaseTexture, colour);
    setTexture(ParameterRole::BumpMap, bump);
}
