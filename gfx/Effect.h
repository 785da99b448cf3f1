#pragma once
// An effect: GLSL with techniques and passes (EffectSource.h), compiled for this device. Parameters
// are the uniforms of all passes, found by name; a name the effect does not declare gives a null
// handle, and setting a null handle does nothing. Values are kept by the effect and reach a pass's
// program when the pass begins and at each commit, only where they changed. begin() ... end()
// restores every render state a pass changed.
//
// Program conventions: each stage is compiled with VERTEX or FRAGMENT defined and runs the pass's
// entry function. Pre-transformed vertices drawn under an effect get their screen position mapped
// to clip space by the device (the position is the attribute at location 0), and the device's alpha
// test applies to the fragment output (the stage's `out vec4`). Names starting with "orval" are the
// device's own.
#include "gfx/Device.h"
#include "gfx/EffectSource.h"
#include "gfx/ShaderProgram.h"

#include "math/Matrix.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

class EffectHandle {
public:
    EffectHandle() = default;
    bool isNull() const { return index_ < 0; }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const EffectHandle&) const = default;

private:
    friend class Effect;
    explicit EffectHandle(int index) : index_(index) {}
    int index_ = -1;
};

class Effect {
public:
    // Null with "file: reason" in `error` for a missing file, a malformed technique block, or a
    // compile or link error (with the driver's message).
    static std::unique_ptr<Effect> loadFromFile(Device& device, const std::string& path, std::string& error);
    static std::unique_ptr<Effect> loadFromText(Device& device, const std::string& text, const std::string& name,
                                                std::string& error);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // --- techniques ---
    int techniqueCount() const { return int(techniques_.size()); }
    EffectHandle techniqueByName(const std::string& name) const;
    EffectHandle technique(int index) const;
    bool setTechnique(EffectHandle technique);
    EffectHandle currentTechnique() const { return EffectHandle(technique_); }

    // --- parameters ---
    EffectHandle parameterByName(const std::string& name) const;
    void setMatrix(EffectHandle parameter, const math::Matrix& matrix);
    void setMatrixArray(EffectHandle parameter, const math::Matrix* matrices, int count);
    // Vectors set as many components as the uniform has (a vec3 takes x, y, z).
    void setVector(EffectHandle parameter, const math::Vec4& vector);
    void setVectorArray(EffectHandle parameter, const math::Vec4* vectors, int count);
    void setFloat(EffectHandle parameter, float value);
    void setFloatArray(EffectHandle parameter, const float* values, int count);
    void setInt(EffectHandle parameter, int value);
    void setBool(EffectHandle parameter, bool value);
    // The effect keeps only the texture's identity: once the texture is destroyed its samplers read
    // no texture, so an effect that outlives a level never reaches the level's freed textures.
    void setTexture(EffectHandle parameter, const BaseTexture* texture);

    // The value pass `pass` of the current technique gives render state `state`; nothing when the pass
    // leaves it as the device has it.
    std::optional<std::uint32_t> passState(int pass, unsigned state) const;

    // --- drawing ---
    // Starts the current technique; false when it has no passes.
    bool begin(int& passCount);
    bool beginPass(int pass);
    // Sends the parameters changed since the pass began or the last commit.
    void commitChanges();
    void endPass();
    void end();

private:
    struct Parameter {
        std::string name;
        GLenum type = 0;
        int arraySize = 1;
        std::vector<float> values;
        std::vector<GLint> integers;
        std::uint64_t textureSerial = 0;  // 0: no texture
        std::uint64_t version = 1;
    };
    struct UniformBinding {
        int parameter;
        GLint location;
        mutable std::uint64_t uploaded = 0;
    };
    struct SamplerBinding {
        int parameter;
        unsigned unit;
    };
    struct Pass {
        std::unique_ptr<ShaderProgram> program;
        std::vector<std::pair<unsigned, std::uint32_t>> states;
        std::vector<UniformBinding> uniforms;
        std::vector<SamplerBinding> samplers;
    };
    struct Technique {
        std::string name;
        std::vector<Pass> passes;
    };

    explicit Effect(Device& device) : device_(device) {}
    bool build(const EffectDescription& description, const std::string& name, std::string& error);
    void bindParameters(Pass& pass);
    int findOrAddParameter(const std::string& name, GLenum type, int arraySize);
    Parameter* parameter(EffectHandle handle);
    void changed(Parameter& parameter) { parameter.version = ++versionCounter_; }
    void setFloats(EffectHandle handle, const float* values, std::size_t count, std::size_t stride, std::size_t used);
    void upload(const Pass& pass) const;
    void applyStates(const Pass& pass);

    Device& device_;
    std::vector<Technique> techniques_;
    std::vector<Parameter> parameters_;
    int technique_ = 0;
    int activePass_ = -1;
    bool begun_ = false;
    std::uint64_t versionCounter_ = 1;
    std::vector<std::pair<unsigned, std::uint32_t>> savedStates_;
};

} // namespace gfx
