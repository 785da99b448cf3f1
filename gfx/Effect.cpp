#include "gfx/Effect.h"

#include "gfx/GlslScan.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace gfx {
namespace {

std::string stageSource(GLenum stage, const std::string& glsl, const std::string& entry, const std::string& hookName)
{
    const bool vertex = stage == GL_VERTEX_SHADER;
    std::string source = shaderPrelude(stage);
    source += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    source += "#line 1\n" + glsl + "\nvoid main()\n{\n    " + entry + "();\n";
    if (!hookName.empty() && vertex)
        source += "    if (orvalPretransformed)\n        gl_Position = orvalScreenPosition(" + hookName + ");\n";
    if (!hookName.empty() && !vertex)
        source += "    if (!orvalAlphaPasses(" + hookName + ".a))\n        discard;\n";
    return source + "}\n";
}

// Compiles each (stage, entry) once per effect.
class StageCompiler {
public:
    explicit StageCompiler(const std::string& glsl) : glsl_(glsl)
    {
        const std::vector<std::string> tokens = glslTokens(glsl);
        positionInput_ = positionInputName(tokens);
        colourOutput_ = colourOutputName(tokens);
        writesPointSize_ = std::find(tokens.begin(), tokens.end(), "gl_PointSize") != tokens.end();
    }
    bool writesPointSize() const { return writesPointSize_; }
    ~StageCompiler()
    {
        for (const auto& [key, shader] : shaders_)
            glDeleteShader(shader);
    }

    GLuint get(GLenum stage, const std::string& entry, std::string& error)
    {
        const auto key = std::make_pair(stage, entry);
        if (const auto found = shaders_.find(key); found != shaders_.end())
            return found->second;
        const std::string& hook = stage == GL_VERTEX_SHADER ? positionInput_ : colourOutput_;
        GLuint shader = compileShader(stage, stageSource(stage, glsl_, entry, hook), error);
        // The hook guessed a name this stage does not declare; the stage still runs without it.
        if (!shader && !hook.empty())
            shader = compileShader(stage, stageSource(stage, glsl_, entry, {}), error);
        if (shader)
            shaders_[key] = shader;
        return shader;
    }

private:
    const std::string& glsl_;
    std::string positionInput_;
    std::string colourOutput_;
    bool writesPointSize_ = false;
    std::map<std::pair<GLenum, std::string>, GLuint> shaders_;
};

int componentCount(GLenum type)
{
    switch (type) {
    case GL_FLOAT_MAT4: return 16;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT: return 1;
    default: return 0;
    }
}

bool isInteger(GLenum type)
{
    return type == GL_INT || type == GL_BOOL;
}

bool isSampler(GLenum type)
{
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW;
}

} // namespace

std::unique_ptr<Effect> Effect::loadFromFile(Device& device, const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return loadFromText(device, text.str(), path, error);
}

std::unique_ptr<Effect> Effect::loadFromText(Device& device, const std::string& text, const std::string& name,
                                             std::string& error)
{
    if (!device.isCreated()) {
        error = name + ": no graphics device";
        return nullptr;
    }
    std::string reason;
    std::optional<EffectDescription> description = parseEffect(text, reason);
    if (!description) {
        error = name + ": " + reason;
        return nullptr;
    }
    blankVersionLines(description->glsl);
    std::unique_ptr<Effect> effect(new Effect(device));
    if (!effect->build(*description, name, error))
        return nullptr;
    return effect;
}

Effect::~Effect()
{
    if (begun_)
        end();
}

bool Effect::build(const EffectDescription& description, const std::string& name, std::string& error)
{
    StageCompiler compiler(description.glsl);
    for (const TechniqueDescription& techniqueSource : description.techniques) {
        Technique technique{techniqueSource.name, {}};
        for (const PassDescription& passSource : techniqueSource.passes) {
            const std::string where = name + ": technique " + techniqueSource.name + ", pass " + passSource.name;
            std::string log;
            const GLuint vertex = compiler.get(GL_VERTEX_SHADER, passSource.vertexEntry, log);
            if (!vertex) {
                error = where + ", vertex shader " + passSource.vertexEntry + ": " + log;
                return false;
            }
            const GLuint fragment = compiler.get(GL_FRAGMENT_SHADER, passSource.pixelEntry, log);
            if (!fragment) {
                error = where + ", pixel shader " + passSource.pixelEntry + ": " + log;
                return false;
            }
            Pass pass;
            pass.program = ShaderProgram::link(vertex, fragment, log);
            if (!pass.program) {
                error = where + ", link: " + log;
                return false;
            }
            pass.program->setWritesPointSize(compiler.writesPointSize());
            pass.states = passSource.states;
            bindParameters(pass);
            technique.passes.push_back(std::move(pass));
        }
        techniques_.push_back(std::move(technique));
    }
    return true;
}

void Effect::bindParameters(Pass& pass)
{
    const GLuint program = pass.program->name();
    device_.useProgram(*pass.program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof buffer, &length, &size, &type, buffer);
        std::string uniform(buffer, std::size_t(length));
        if (uniform.rfind("orval", 0) == 0 || uniform.rfind("gl_", 0) == 0)
            continue;
        if (const std::size_t bracket = uniform.find('['); bracket != std::string::npos)
            uniform.resize(bracket);
        const GLint location = glGetUniformLocation(program, uniform.c_str());
        const int index = findOrAddParameter(uniform, type, size);
        if (isSampler(type)) {
            const unsigned unit = unsigned(pass.samplers.size());
            glUniform1i(location, GLint(unit));
            pass.samplers.push_back({index, unit});
        } else if (componentCount(type) > 0 || isInteger(type)) {
            pass.uniforms.push_back({index, location});
        }
    }
}

int Effect::findOrAddParameter(const std::string& name, GLenum type, int arraySize)
{
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return int(i);
    Parameter parameter;
    parameter.name = name;
    parameter.type = type;
    parameter.arraySize = std::max(1, arraySize);
    parameter.values.assign(std::size_t(componentCount(type) * parameter.arraySize), 0.0f);
    if (isInteger(type))
        parameter.integers.assign(std::size_t(parameter.arraySize), 0);
    // Version 0: never set, so the shader's own initial value stays until a set.
    parameter.version = 0;
    parameters_.push_back(std::move(parameter));
    return int(parameters_.size() - 1);
}

EffectHandle Effect::techniqueByName(const std::string& name) const
{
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
    setFloat(parameter, float(value));
}

void Effect::setBool(EffectHandle parameter, bool value)
{
    setFloat(parameter, value ? 1.0f : 0.0f);
}

void Effect::setTexture(EffectHandle handle, const BaseTexture* texture)
{
    Parameter* target = parameter(handle);
    if (!target || !isSampler(target->type))
        return;
    target->texture = texture;
    changed(*target);
}

bool Effect::begin(int& passCount)
{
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
    if (!begun_ || !device_.isCreated() || pass < 0 || pass >= int(technique.passes.size()))
        return false;
    activePass_ = pass;
    const Pass& current = technique.passes[std::size_t(pass)];
    applyStates(current);
    device_.setProgram(current.program.get());
    upload(current);
    return true;
}

void Effect::commitChanges()
{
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
        default: glUniform1iv(binding.location, n, p.integers.data()); break;
        }
    }
    for (const SamplerBinding& binding : pass.samplers)
        device_.setTexture(binding.unit, parameters_[std::size_t(binding.parameter)].texture);
}

} // namespace gfx
