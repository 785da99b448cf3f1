// Loading an effect: parsing, compiling each stage once, linking the passes, finding the parameters.
#include "gfx/Effect.h"

#include "gfx/GlslScan.h"
#include "gfx/UniformTypes.h"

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
        // gl_PointSize is searched across the whole source, so every pass of the effect gets the
        // same answer.
        writesPointSize_ = std::find(tokens.begin(), tokens.end(), "gl_PointSize") != tokens.end();
    }
    bool writesPointSize() const { return writesPointSize_; }
    ~StageCompiler()
    {
        // Deleting after linking is allowed: GL keeps a shader alive while a program holds it.
        for (const auto& [key, shader] : shaders_)
            glDeleteShader(shader);
    }

    GLuint get(GLenum stage, const std::string& entry, std::string& error)
    {
        const auto key = std::make_pair(stage, entry);
        // Successes are cached by stage and entry name, so passes that share an entry share one
        // shader; failures are not cached.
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
    // A reference, so the description must outlive the compiler; build keeps both local.
    const std::string& glsl_;
    std::string positionInput_;
    std::string colourOutput_;
    bool writesPointSize_ = false;
    std::map<std::pair<GLenum, std::string>, GLuint> shaders_;
};

} // namespace

std::unique_ptr<Effect> Effect::loadFromFile(Device& device, const std::string& path, std::string& error)
{
    // The whole file is read in binary mode and handed on under its path as the name.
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
    // If build fails, the partly built effect and any programs already linked are freed with the
    // unique_ptr.
    std::unique_ptr<Effect> effect(new Effect(device));
    if (!effect->build(*description, name, error))
        return nullptr;
    return effect;
}

Effect::~Effect()
{
    // Ends an unfinished begin so the device gets its render states back and loses the effect's
    // program.
    if (begun_)
        end();
}

bool Effect::build(const EffectDescription& description, const std::string& name, std::string& error)
{
    StageCompiler compiler(description.glsl);
    // Techniques and passes are built in source order. The first failure stops the load with an
    // error naming the technique, pass and stage or link step.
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
    // The program must be current for the glUniform1i sampler assignments below.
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
        // The device's own uniforms and built-ins are never exposed as parameters.
        if (uniform.rfind("orval", 0) == 0 || uniform.rfind("gl_", 0) == 0)
            continue;
        // Array uniforms are reported as "name[0]" and stored as "name".
        if (const std::size_t bracket = uniform.find('['); bracket != std::string::npos)
            uniform.resize(bracket);
        const GLint location = glGetUniformLocation(program, uniform.c_str());
        const int index = findOrAddParameter(uniform, type, size);
        if (isSamplerUniform(type)) {
            // Units are numbered 0, 1, … in the order the pass's samplers are found, and fixed
            // once here at link time.
            const unsigned unit = unsigned(pass.samplers.size());
            glUniform1i(location, GLint(unit));
            pass.samplers.push_back({index, unit});
        } else if (componentCount(type) > 0 || isIntegerUniform(type)) {
            pass.uniforms.push_back({index, location});
        }
    }
}

int Effect::findOrAddParameter(const std::string& name, GLenum type, int arraySize)
{
    // Passes share a parameter by name, and the type and size first seen are kept.
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return int(i);
    Parameter parameter;
    parameter.name = name;
    parameter.type = type;
    parameter.arraySize = std::max(1, arraySize);
    // Example: a mat4[4] gets 16 * 4 = 64 floats, and integer types also get one integer per
    // element.
    parameter.values.assign(std::size_t(componentCount(type) * parameter.arraySize), 0.0f);
    if (isIntegerUniform(type))
        parameter.integers.assign(std::size_t(parameter.arraySize), 0);
    // Version 0: never set, so the shader's own initial value stays until a set.
    parameter.version = 0;
    parameters_.push_back(std::move(parameter));
    return int(parameters_.size() - 1);
}

} // namespace gfx
