/*
 * Parameters live in the effect as values with a version stamp, and handles are plain indices into
 * techniques_ or parameters_. Every setter goes through setFloats or setTexture, which write the
 * stored values and call changed() to take a new stamp. Drawing runs begin, then beginPass,
 * commitChanges and endPass for each pass, then end. beginPass applies the pass's render states,
 * saving each original value the first time it is touched. It then installs the pass program on
 * the device and uploads the uniforms whose stamp differs from what that pass last sent. end puts
 * the saved states back and clears the program.
 */
#include "gfx/Effect.h"

#include "gfx/UniformTypes.h"

#include <algorithm>

namespace gfx {

EffectHandle Effect::techniqueByName(const std::string& name) const
{
    // Linear search that returns the first technique with the name, or a null handle.
    for (std::size_t i = 0; i < techniques_.size(); ++i)
        if (techniques_[i].name == name)
            return EffectHandle(int(i));
    return {};
}

EffectHandle Effect::technique(int index) const
{
    return (index >= 0 && index < techniqueCount()) ? EffectHandle(index) : EffectHandle();
}

bool Effect::setTechnique(EffectHandle technique)
{
    // Switching technique leaves begun_ and activePass_ as they are, so pass indices given after
    // this refer to the new technique.
    if (technique.isNull() || technique.index_ >= techniqueCount())
        return false;
    technique_ = technique.index_;
    return true;
}

EffectHandle Effect::parameterByName(const std::string& name) const
{
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return EffectHandle(int(i));
    return {};
}

Effect::Parameter* Effect::parameter(EffectHandle handle)
{
    if (handle.isNull() || handle.index_ >= int(parameters_.size()))
        return nullptr;
    return &parameters_[std::size_t(handle.index_)];
}

// Copies `count` items of `stride` floats, of which the first `used` are taken, into the parameter's
// values, one item per element (matrices, vectors) or flat (floats).
void Effect::setFloats(EffectHandle handle, const float* values, std::size_t count, std::size_t stride,
                       std::size_t used)
{
    Parameter* target = parameter(handle);
    // A null handle or null data does nothing.
    if (!target || !values)
        return;
    if (!target->integers.empty()) {
        const std::size_t n = std::min(count * used, target->integers.size());
        for (std::size_t i = 0; i < n; ++i)
            target->integers[i] = GLint(values[(i / used) * stride + i % used]);
        changed(*target);
        return;
    }
    const std::size_t components = std::size_t(componentCount(target->type));
    if (components == 0)
        return;
    // Each item fills one element when it matches the element's size; floats fill flat.
    const std::size_t perItem = used == 1 ? 1 : std::min(used, components);
    const std::size_t itemStep = used == 1 ? 1 : components;
    for (std::size_t item = 0; item < count; ++item) {
        const std::size_t base = item * itemStep;
        // Writing stops at the first item that would not fit whole; earlier items stay written.
        if (base + perItem > target->values.size())
            break;
        for (std::size_t c = 0; c < perItem; ++c)
            target->values[base + c] = values[item * stride + c];
    }
    changed(*target);
}

void Effect::setMatrix(EffectHandle parameter, const math::Matrix& matrix)
{
    setFloats(parameter, matrix.data(), 1, 16, 16);
}

void Effect::setMatrixArray(EffectHandle parameter, const math::Matrix* matrices, int count)
{
    if (matrices && count > 0)
        setFloats(parameter, matrices[0].data(), std::size_t(count), 16, 16);
}

void Effect::setVector(EffectHandle parameter, const math::Vec4& vector)
{
    setFloats(parameter, &vector.x, 1, 4, 4);
}

void Effect::setVectorArray(EffectHandle parameter, const math::Vec4* vectors, int count)
{
    if (vectors && count > 0)
        setFloats(parameter, &vectors[0].x, std::size_t(count), 4, 4);
}

void Effect::setFloat(EffectHandle parameter, float value)
{
    setFloats(parameter, &value, 1, 1, 1);
}

void Effect::setFloatArray(EffectHandle parameter, const float* values, int count)
{
    if (count > 0)
        setFloats(parameter, values, std::size_t(count), 1, 1);
}

void Effect::setInt(EffectHandle parameter, int value)
{
    // Goes through float, so integers beyond ±16777216 can round before an integer uniform
    // truncates them back.
    setFloat(parameter, float(value));
}

void Effect::setBool(EffectHandle parameter, bool value)
{
    setFloat(parameter, value ? 1.0f : 0.0f);
}

void Effect::setTexture(EffectHandle handle, const BaseTexture* texture)
{
    Parameter* target = parameter(handle);
    // Only sampler parameters take a texture; any other handle is ignored.
    if (!target || !isSamplerUniform(target->type))
        return;
    target->textureSerial = texture ? texture->serial() : 0;
    changed(*target);
}

std::optional<std::uint32_t> Effect::passState(int pass, unsigned state) const
{
    // Reads the current technique; returns the first matching state entry of the pass.
    const Technique& technique = techniques_[std::size_t(technique_)];
    if (pass < 0 || pass >= int(technique.passes.size()))
        return std::nullopt;
    for (const auto& [set, value] : technique.passes[std::size_t(pass)].states) {
        if (set == state)
            return value;
    }
    return std::nullopt;
}

bool Effect::begin(int& passCount)
{
    // passCount is filled in even when the call fails. A second begin before end is refused.
    passCount = int(techniques_[std::size_t(technique_)].passes.size());
    if (passCount == 0 || begun_)
        return false;
    begun_ = true;
    savedStates_.clear();
    return true;
}

bool Effect::beginPass(int pass)
{
    const Technique& technique = techniques_[std::size_t(technique_)];
    // Fails unless begin came first and the device exists.
    if (!begun_ || !device_.isCreated() || pass < 0 || pass >= int(technique.passes.size()))
        return false;
    activePass_ = pass;
    const Pass& current = technique.passes[std::size_t(pass)];
    // Order matters: states, then the device program, then uniforms. upload binds the program
    // itself before sending uniforms.
    applyStates(current);
    device_.setProgram(current.program.get());
    upload(current);
    return true;
}

void Effect::commitChanges()
{
    // Does nothing outside a pass; it sends only parameters whose stamp changed.
    if (activePass_ >= 0 && device_.isCreated())
        upload(techniques_[std::size_t(technique_)].passes[std::size_t(activePass_)]);
}

void Effect::endPass()
{
    activePass_ = -1;
}

void Effect::end()
{
    if (!begun_)
        return;
    // Each state is saved once, at the first pass that changed it, so this restores the values
    // from before begin.
    for (auto it = savedStates_.rbegin(); it != savedStates_.rend(); ++it)
        device_.setRenderState(it->first, it->second);
    savedStates_.clear();
    device_.setProgram(nullptr);
    activePass_ = -1;
    begun_ = false;
}

void Effect::applyStates(const Pass& pass)
{
    for (const auto& [state, value] : pass.states) {
        const bool saved = std::any_of(savedStates_.begin(), savedStates_.end(),
                                       [state = state](const auto& entry) { return entry.first == state; });
        // Saving only the first time keeps a later pass from recording an earlier pass's value as
        // the original.
        if (!saved)
            savedStates_.emplace_back(state, device_.renderState(state));
        device_.setRenderState(state, value);
    }
}

void Effect::upload(const Pass& pass) const
{
    device_.useProgram(*pass.program);
    for (const UniformBinding& binding : pass.uniforms) {
        const Parameter& p = parameters_[std::size_t(binding.parameter)];
        // Parameters start with version 0 and bindings with uploaded 0, so a parameter never set
        // is skipped and the shader's own initial value stays.
        if (p.version == binding.uploaded)
            continue;
        binding.uploaded = p.version;
        const GLsizei n = p.arraySize;
        switch (p.type) {
        case GL_FLOAT_MAT4: glUniformMatrix4fv(binding.location, n, GL_FALSE, p.values.data()); break;
        case GL_FLOAT_VEC4: glUniform4fv(binding.location, n, p.values.data()); break;
        case GL_FLOAT_VEC3: glUniform3fv(binding.location, n, p.values.data()); break;
        case GL_FLOAT_VEC2: glUniform2fv(binding.location, n, p.values.data()); break;
        case GL_FLOAT: glUniform1fv(binding.location, n, p.values.data()); break;
        // Integer and bool uniforms land here; samplers are never in pass.uniforms.
        default: glUniform1iv(binding.location, n, p.integers.data()); break;
        }
    }
    // Samplers are rebound at every upload whatever their version. The texture is looked up by
    // serial each time, and Device::setTexture skips units that are unchanged.
    for (const SamplerBinding& binding : pass.samplers)
        device_.setTexture(binding.unit,
                           BaseTexture::findLive(parameters_[std::size_t(binding.parameter)].textureSerial));
}

} // namespace gfx
