/*
 * Builds and drives the program used for draws without an effect. create compiles the fragment
 * source once and links it with two vertex sources, each made of the shared kVertexCommon followed
 * by its own main. link stores each variant's uniform locations and binds the sampler to unit 0.
 * If either link fails, release drops both variants. For each draw, upload writes the inputs and
 * render states into the chosen variant's uniforms: uploadTransform for transformed vertices only,
 * uploadStage for both.
 */
#include "gfx/FixedFunction.h"

#include "gfx/D3DConstants.h"
#include "gfx/RenderStates.h"

namespace gfx {
namespace {

// What both vertex variants share: the inputs and stage 0's texture coordinate.
const char* const kVertexCommon = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 2) in vec2 inTexCoord0;
layout(location = 6) in vec4 inColour;
layout(location = 7) in vec2 inTexCoord1;
uniform bool orvalSecondTexCoord;
uniform int orvalTextureTransform; // D3DTTFF_* flags of stage 0
uniform mat4 orvalTextureMatrix;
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
)";

// With lighting off, the vertex colour passes through unchanged. With lighting on, colour is
// emissive plus global ambient times the ambient source, clamped, with alpha from the diffuse
// source. Each source is the material colour unless its flag, set by fromVertex, selects the
// vertex colour.
const char* const kTransformedMain = R"(
uniform mat4 orvalWorldViewProj;
uniform bool orvalLighting;
uniform vec4 orvalMaterialDiffuse;
uniform vec4 orvalMaterialAmbient;
uniform vec4 orvalMaterialEmissive;
uniform vec4 orvalAmbient;
uniform bool orvalDiffuseFromVertex;
uniform bool orvalAmbientFromVertex;
uniform bool orvalEmissiveFromVertex;

void main()
{
    gl_Position = orvalWorldViewProj * inPosition;
    vTexCoord = textureCoordinate();
    if (!orvalLighting) {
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

// Pre-transformed vertices are never lit, so their variant skips the transform and the lighting
// terms: the software rasteriser would otherwise run them for every glyph corner.
const char* const kPretransformedMain = R"(
void main()
{
    gl_Position = orvalScreenToClip(inPosition);
    vTexCoord = textureCoordinate();
    vColour = inColour;
}
)";

// Argument codes use the low four bits for the source (2 texel, 3 texture factor, anything else
// the vertex colour), bit 16 for one minus the value and bit 32 for replicating alpha. Colour and
// alpha are combined separately: rgb from one result, a from the other. Without a texture the
// texel is white, and a failed alpha test discards the fragment.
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

// Unpacks a byte-per-channel ARGB value into RGBA floats: 0x80FF0000 gives (1, 0, 0, 128/255 ≈
// 0.502).
math::Vec4 argbToVec4(std::uint32_t argb)
{
    return {float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f, float(argb & 0xff) / 255.0f,
            float(argb >> 24) / 255.0f};
}

void uniformVec4(GLint location, const math::Vec4& value)
{
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

// A material colour comes from the vertex only when the draw has vertex colours, D3DRS_COLORVERTEX
// is nonzero and the source state is D3DMCS_COLOR1. Otherwise the material value is used.
bool fromVertex(const RenderStates& states, unsigned sourceState, bool vertexColour)
{
    return vertexColour && states.get(D3DRS_COLORVERTEX) != 0 && states.get(sourceState) == D3DMCS_COLOR1;
}

} // namespace

// The vertex shader is deleted right after linking, because the linked program no longer needs it.
// The program is left in use, and the sampler is bound to unit 0 once since that never changes.
bool FixedFunction::link(Variant& variant, const char* vertexMain, GLuint fragment, std::string& error)
{
    const std::string source = shaderPrelude(GL_VERTEX_SHADER) + kVertexCommon + vertexMain;
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, source, error);
    if (!vertex)
        return false;
    variant.program = ShaderProgram::link(vertex, fragment, error);
    glDeleteShader(vertex);
    if (!variant.program)
        return false;
    const ShaderProgram& p = *variant.program;
    // The lookups must stay in StageLocations' field order, because the braces fill the fields in
    // declaration order.
    variant.stage = {p.uniformLocation("orvalColourOp"),         p.uniformLocation("orvalColourArgs"),
                     p.uniformLocation("orvalAlphaOp"),          p.uniformLocation("orvalAlphaArgs"),
                     p.uniformLocation("orvalTextureFactor"),    p.uniformLocation("orvalTextured"),
                     p.uniformLocation("orvalSecondTexCoord"),   p.uniformLocation("orvalTextureTransform"),
                     p.uniformLocation("orvalTextureMatrix")};
    // Same rule for TransformLocations. The pretransformed source has no transform uniforms, and
    // upload never writes these for that variant.
    variant.transform = {p.uniformLocation("orvalWorldViewProj"),      p.uniformLocation("orvalMaterialDiffuse"),
                         p.uniformLocation("orvalMaterialAmbient"),    p.uniformLocation("orvalMaterialEmissive"),
                         p.uniformLocation("orvalAmbient"),            p.uniformLocation("orvalLighting"),
                         p.uniformLocation("orvalDiffuseFromVertex"),  p.uniformLocation("orvalAmbientFromVertex"),
                         p.uniformLocation("orvalEmissiveFromVertex")};
    glUseProgram(p.name());
    glUniform1i(p.uniformLocation("orvalTexture0"), 0);
    return true;
}

// One fragment shader serves both variants. The && stops after a failed first link, and the shader
// is deleted only after both links have been tried.
bool FixedFunction::create(std::string& error)
{
    const GLuint fragment =
        compileShader(GL_FRAGMENT_SHADER, shaderPrelude(GL_FRAGMENT_SHADER) + kFragmentSource, error);
    if (!fragment)
        return false;
    const bool linked = link(transformed_, kTransformedMain, fragment, error) &&
                        link(pretransformed_, kPretransformedMain, fragment, error);
    glDeleteShader(fragment);
    if (!linked)
        release();
    return linked;
}

// Resetting the variants destroys their programs and zeroes the stored locations.
void FixedFunction::release()
{
    transformed_ = {};
    pretransformed_ = {};
}

// The target program must already be in use, since glUniform calls write to the current program.
void FixedFunction::upload(const FixedFunctionInputs& in, const RenderStates& states) const
{
    const Variant& target = variant(in.pretransformed);
    if (!in.pretransformed)
        uploadTransform(target.transform, in, states);
    uploadStage(target.stage, in, states);
}

void FixedFunction::uploadTransform(const TransformLocations& at, const FixedFunctionInputs& in,
                                    const RenderStates& states)
{
    glUniformMatrix4fv(at.worldViewProjection, 1, GL_FALSE, in.worldViewProjection.data());
    glUniform1i(at.lighting, states.get(D3DRS_LIGHTING) != 0);
    uniformVec4(at.materialDiffuse, in.material.diffuse);
    uniformVec4(at.materialAmbient, in.material.ambient);
    uniformVec4(at.materialEmissive, in.material.emissive);
    // The ambient render state is an ARGB value, converted like any other colour state.
    uniformVec4(at.ambient, argbToVec4(states.get(D3DRS_AMBIENT)));
    glUniform1i(at.diffuseFromVertex, fromVertex(states, D3DRS_DIFFUSEMATERIALSOURCE, in.vertexColour));
    glUniform1i(at.ambientFromVertex, fromVertex(states, D3DRS_AMBIENTMATERIALSOURCE, in.vertexColour));
    glUniform1i(at.emissiveFromVertex, fromVertex(states, D3DRS_EMISSIVEMATERIALSOURCE, in.vertexColour));
}

void FixedFunction::uploadStage(const StageLocations& at, const FixedFunctionInputs& in, const RenderStates& states)
{
    glUniform1i(at.colourOp, GLint(in.stage.colourOp));
    glUniform2i(at.colourArgs, GLint(in.stage.colourArg1), GLint(in.stage.colourArg2));
    glUniform1i(at.alphaOp, GLint(in.stage.alphaOp));
    glUniform2i(at.alphaArgs, GLint(in.stage.alphaArg1), GLint(in.stage.alphaArg2));
    uniformVec4(at.textureFactor, argbToVec4(states.get(D3DRS_TEXTUREFACTOR)));
    glUniform1i(at.textured, in.textured);
    // Only the low 16 bits select the coordinate set: 1 picks set 1 and any other value picks set
    // 0, so 0x00010001 selects the second set.
    glUniform1i(at.secondTexCoord, (in.stage.texCoordIndex & 0xffff) == 1);
    // Passed unchanged. The shader reads the low 8 bits as the component count and bit 256 as a
    // projected divide: a count of 3 with bit 256 set returns t.xy / t[2].
    glUniform1i(at.textureTransform, GLint(in.stage.transformFlags));
    glUniformMatrix4fv(at.textureMatrix, 1, GL_FALSE, in.textureMatrix.data());
}

} // namespace gfx
