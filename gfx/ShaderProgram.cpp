/*
 * Builds GL programs from compiled stages and supplies the GLSL helpers placed ahead of each
 * stage's own source. compileShader and link report the driver's log through `error` and free
 * their GL object on failure. A linked ShaderProgram looks up the device-fed uniforms once. After
 * that, updateDrawUniforms sends only the values that differ from its own record of what it last
 * uploaded.
 */
#include "gfx/ShaderProgram.h"

#include "gfx/GlContext.h"
#include "gfx/Serial.h"

#include <cstring>
#include <vector>

namespace gfx {
namespace {

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log length counts the terminator; the extra zero keeps the buffer terminated even when
    // the driver reports 0.
    std::vector<char> text(std::size_t(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

// orvalScreenToClip multiplies by w to undo GL's divide. With viewport (0, 0, 640, 480), the point
// (320, 240, 0.5, 1) maps to clip (0, 0, 0.5, 1).
const char* const kVertexHelpers = R"(
uniform bool orvalPretransformed;
uniform vec4 orvalViewport;
// Screen positions (x, y in pixels, z in 0..1, reciprocal w) to clip space. Pixel centres sit at
// half coordinates (not on whole ones as Direct3D 9 had them), so a quad from (0, 0) to (W, H)
// covers exactly W x H pixels and samples texel centres.
vec4 orvalScreenToClip(vec4 p)
{
    float w = p.w != 0.0 ? 1.0 / p.w : 1.0;
    vec2 ndc = vec2((p.x - orvalViewport.x) / orvalViewport.z * 2.0 - 1.0,
                    1.0 - (p.y - orvalViewport.y) / orvalViewport.w * 2.0);
    return vec4(ndc * w, p.z * w, w);
}
vec4 orvalScreenPosition(vec2 p) { return orvalScreenToClip(vec4(p, 0.0, 1.0)); }
vec4 orvalScreenPosition(vec3 p) { return orvalScreenToClip(vec4(p, 1.0)); }
vec4 orvalScreenPosition(vec4 p) { return orvalScreenToClip(p); }
)";

// Alpha is rounded to 0..255, so the reference must arrive on that scale; alpha 0.5 becomes 128.
// Cases 1 to 7 follow the D3DCMP numbering, and any other value passes.
const char* const kFragmentHelpers = R"(
uniform int orvalAlphaFunc;
uniform float orvalAlphaRef;
// Direct3D compares alpha as 8-bit values.
bool orvalAlphaPasses(float alpha)
{
    float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    switch (orvalAlphaFunc) {
    case 1: return false;
    case 2: return a < orvalAlphaRef;
    case 3: return a == orvalAlphaRef;
    case 4: return a <= orvalAlphaRef;
    case 5: return a > orvalAlphaRef;
    case 6: return a != orvalAlphaRef;
    case 7: return a >= orvalAlphaRef;
    default: return true;
    }
}
)";

} // namespace

std::string shaderPrelude(GLenum stage)
{
    std::string prelude = "#version 330 core\n";
    prelude += stage == GL_VERTEX_SHADER ? kVertexHelpers : kFragmentHelpers;
    return prelude;
}

GLuint compileShader(GLenum stage, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        error = shaderLog(shader);
        // The failed shader is deleted, so a 0 return leaves nothing for the caller to free.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::unique_ptr<ShaderProgram> ShaderProgram::link(GLuint vertexShader, GLuint fragmentShader, std::string& error)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // Detaching after the link leaves the program's executable intact and lets the caller delete
    // the shaders.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = programLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

// Locations are fetched once. A uniform the program does not use gets -1, which glUniform calls
// ignore.
ShaderProgram::ShaderProgram(GLuint name)
    : context_(liveContext()),
      name_(name),
      serial_(nextSerial()),
      alphaFunctionLocation_(glGetUniformLocation(name, "orvalAlphaFunc")),
      alphaReferenceLocation_(glGetUniformLocation(name, "orvalAlphaRef")),
      pretransformedLocation_(glGetUniformLocation(name, "orvalPretransformed")),
      viewportLocation_(glGetUniformLocation(name, "orvalViewport")),
      pointSpriteLocation_(glGetUniformLocation(name, "orvalPointSprite"))
{
}

ShaderProgram::~ShaderProgram()
{
    // The context serial recorded at construction decides whether the GL name is still deleted.
    if (contextAlive(context_))
        glDeleteProgram(name_);
}

void ShaderProgram::updateDrawUniforms(const DrawUniforms& values) const
{
    // The first call uploads every uniform. Later calls compare against uploaded_, which tracks
    // this program alone because uniforms belong to each program.
    const bool all = !uploadedOnce_;
    if (all || values.alphaFunction != uploaded_.alphaFunction)
        glUniform1i(alphaFunctionLocation_, values.alphaFunction);
    if (all || values.alphaReference != uploaded_.alphaReference)
        glUniform1f(alphaReferenceLocation_, values.alphaReference);
    if (all || values.pretransformed != uploaded_.pretransformed)
        glUniform1i(pretransformedLocation_, values.pretransformed ? 1 : 0);
    if (all || values.pointSprite != uploaded_.pointSprite)
        glUniform1i(pointSpriteLocation_, values.pointSprite ? 1 : 0);
    if (all || std::memcmp(values.viewport, uploaded_.viewport, sizeof values.viewport) != 0)
        glUniform4fv(viewportLocation_, 1, values.viewport);
    uploaded_ = values;
    uploadedOnce_ = true;
}

} // namespace gfx
