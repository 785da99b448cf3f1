#include "gfx/FixedFunction.h"

#include "gfx/D3DConstants.h"
#include "gfx/RenderStates.h"

namespace gfx {
namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 2) in vec2 inTexCoord0;
layout(location = 6) in vec4 inColour;
layout(location = 7) in vec2 inTexCoord1;
uniform mat4 orvalWorldViewProj;
uniform bool orvalSecondTexCoord;
uniform int orvalTextureTransform; // D3DTTFF_* flags of stage 0
uniform mat4 orvalTextureMatrix;
uniform bool orvalLighting;
uniform vec4 orvalMaterialDiffuse;
uniform vec4 orvalMaterialAmbient;
uniform vec4 orvalMaterialEmissive;
uniform vec4 orvalAmbient;
uniform bool orvalDiffuseFromVertex;
uniform bool orvalAmbientFromVertex;
uniform bool orvalEmissiveFromVertex;
out vec4 vColour;
out vec2 vTexCoord;

// Two-component coordinates enter the texture transform as (u, v, 1, 0).
vec2 textureCoordinate()
{
    vec2 uv = orvalSecondTexCoord ? inTexCoord1 : inTexCoord0;
    int count = orvalTextureTransform & 255;
    if (count == 0)
        return uv;
    vec4 t = orvalTextureMatrix * vec4(uv, 1.0, 0.0);
    if ((orvalTextureTransform & 256) != 0 && count > 1)
        return t.xy / t[count - 1];
    return t.xy;
}

void main()
{
    gl_Position = orvalPretransformed ? orvalScreenToClip(inPosition) : orvalWorldViewProj * inPosition;
    vTexCoord = textureCoordinate();
    if (!orvalLighting || orvalPretransformed) {
        vColour = inColour;
        return;
    }
    // Lit without lights: emissive plus the ambient term, with the diffuse alpha.
    vec4 diffuse = orvalDiffuseFromVertex ? inColour : orvalMaterialDiffuse;
    vec4 ambient = orvalAmbientFromVertex ? inColour : orvalMaterialAmbient;
    vec4 emissive = orvalEmissiveFromVertex ? inColour : orvalMaterialEmissive;
    vColour = vec4(clamp(emissive.rgb + orvalAmbient.rgb * ambient.rgb, 0.0, 1.0), diffuse.a);
}
)";

const char* const kFragmentSource = R"(
in vec4 vColour;
in vec2 vTexCoord;
out vec4 outColour;
uniform sampler2D orvalTexture0;
uniform bool orvalTextured;
uniform int orvalColourOp;
uniform ivec2 orvalColourArgs;
uniform int orvalAlphaOp;
uniform ivec2 orvalAlphaArgs;
uniform vec4 orvalTextureFactor;
uniform bool orvalPointSprite;

vec4 argument(int code, vec4 texel)
{
    vec4 value;
    int source = code & 15;
    if (source == 2) value = texel;
    else if (source == 3) value = orvalTextureFactor;
    else value = vColour; // diffuse, and the current colour of stage 0
    if ((code & 16) != 0) value = 1.0 - value;
    if ((code & 32) != 0) value = vec4(value.a);
    return value;
}

bool readsTexture(ivec2 arguments)
{
    return (arguments.x & 15) == 2 || (arguments.y & 15) == 2;
}

vec4 combine(int op, ivec2 arguments, vec4 texel)
{
    // A stage that reads a texture it does not have passes the diffuse colour on.
    if (!orvalTextured && readsTexture(arguments))
        return vColour;
    vec4 a = argument(arguments.x, texel);
    vec4 b = argument(arguments.y, texel);
    switch (op) {
    case 2: return a;
    case 3: return b;
    case 4: return a * b;
    case 5: return clamp(a * b * 2.0, 0.0, 1.0);
    case 6: return clamp(a * b * 4.0, 0.0, 1.0);
    case 7: return clamp(a + b, 0.0, 1.0);
    case 8: return clamp(a + b - 0.5, 0.0, 1.0);
    case 10: return clamp(a - b, 0.0, 1.0);
    default: return vColour; // disabled: the stage passes the diffuse colour on
    }
}

void main()
{
    vec2 uv = orvalPointSprite ? gl_PointCoord : vTexCoord;
    vec4 texel = orvalTextured ? texture(orvalTexture0, uv) : vec4(1.0);
    vec3 colour = combine(orvalColourOp, orvalColourArgs, texel).rgb;
    float alpha = combine(orvalAlphaOp, orvalAlphaArgs, texel).a;
    if (!orvalAlphaPasses(alpha))
        discard;
    outColour = vec4(colour, alpha);
}
)";

math::Vec4 argbToVec4(std::uint32_t argb)
{
    return {float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f, float(argb & 0xff) / 255.0f,
            float(argb >> 24) / 255.0f};
}

void uniformVec4(GLint location, const math::Vec4& value)
{
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

bool fromVertex(const RenderStates& states, unsigned sourceState, bool vertexColour)
{
    return vertexColour && states.get(D3DRS_COLORVERTEX) != 0 && states.get(sourceState) == D3DMCS_COLOR1;
}

} // namespace

bool FixedFunction::create(std::string& error)
{
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, shaderPrelude(GL_VERTEX_SHADER) + kVertexSource, error);
    if (!vertex)
        return false;
    const GLuint fragment =
        compileShader(GL_FRAGMENT_SHADER, shaderPrelude(GL_FRAGMENT_SHADER) + kFragmentSource, error);
    if (fragment)
        program_ = ShaderProgram::link(vertex, fragment, error);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!program_)
        return false;
    const ShaderProgram& p = *program_;
    at_ = {p.uniformLocation("orvalWorldViewProj"), p.uniformLocation("orvalMaterialDiffuse"),
           p.uniformLocation("orvalMaterialAmbient"), p.uniformLocation("orvalMaterialEmissive"),
           p.uniformLocation("orvalAmbient"), p.uniformLocation("orvalLighting"),
           p.uniformLocation("orvalDiffuseFromVertex"), p.uniformLocation("orvalAmbientFromVertex"),
           p.uniformLocation("orvalEmissiveFromVertex"), p.uniformLocation("orvalColourOp"),
           p.uniformLocation("orvalColourArgs"), p.uniformLocation("orvalAlphaOp"),
           p.uniformLocation("orvalAlphaArgs"), p.uniformLocation("orvalTextureFactor"),
           p.uniformLocation("orvalTextured"), p.uniformLocation("orvalSecondTexCoord"),
           p.uniformLocation("orvalTextureTransform"), p.uniformLocation("orvalTextureMatrix")};
    glUseProgram(p.name());
    glUniform1i(p.uniformLocation("orvalTexture0"), 0);
    return true;
}

void FixedFunction::release()
{
    program_.reset();
}

void FixedFunction::upload(const FixedFunctionInputs& in, const RenderStates& states) const
{
    glUniformMatrix4fv(at_.worldViewProjection, 1, GL_FALSE, in.worldViewProjection.data());
    glUniform1i(at_.lighting, states.get(D3DRS_LIGHTING) != 0);
    uniformVec4(at_.materialDiffuse, in.material.diffuse);
    uniformVec4(at_.materialAmbient, in.material.ambient);
    uniformVec4(at_.materialEmissive, in.material.emissive);
    uniformVec4(at_.ambient, argbToVec4(states.get(D3DRS_AMBIENT)));
    glUniform1i(at_.diffuseFromVertex, fromVertex(states, D3DRS_DIFFUSEMATERIALSOURCE, in.vertexColour));
    glUniform1i(at_.ambientFromVertex, fromVertex(states, D3DRS_AMBIENTMATERIALSOURCE, in.vertexColour));
    glUniform1i(at_.emissiveFromVertex, fromVertex(states, D3DRS_EMISSIVEMATERIALSOURCE, in.vertexColour));
    glUniform1i(at_.colourOp, GLint(in.stage.colourOp));
    glUniform2i(at_.colourArgs, GLint(in.stage.colourArg1), GLint(in.stage.colourArg2));
    glUniform1i(at_.alphaOp, GLint(in.stage.alphaOp));
    glUniform2i(at_.alphaArgs, GLint(in.stage.alphaArg1), GLint(in.stage.alphaArg2));
    uniformVec4(at_.textureFactor, argbToVec4(states.get(D3DRS_TEXTUREFACTOR)));
    glUniform1i(at_.textured, in.textured);
    glUniform1i(at_.secondTexCoord, (in.stage.texCoordIndex & 0xffff) == 1);
    glUniform1i(at_.textureTransform, GLint(in.stage.transformFlags));
    glUniformMatrix4fv(at_.textureMatrix, 1, GL_FALSE, in.textureMatrix.data());
}

} // namespace gfx
