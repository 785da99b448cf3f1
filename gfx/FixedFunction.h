#pragma once
// The device's built-in program for draws without an effect, in two variants (transformed and
// pre-transformed vertices): material or vertex colours with the ambient term, texture stage 0 (with its texture
// coordinate set 0 or 1 and its texture transform) and the alpha test. No lights and no fog.
#include "gfx/ShaderProgram.h"

#include "math/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {

class RenderStates;

struct Material {
    math::Vec4 diffuse{1, 1, 1, 1};
    math::Vec4 ambient{0, 0, 0, 0};
    math::Vec4 specular{0, 0, 0, 0};
    math::Vec4 emissive{0, 0, 0, 0};
    float power = 0.0f;
};

// The texture-stage states the built-in program reads, for stage 0.
struct TextureStage {
    std::uint32_t colourOp;
    std::uint32_t colourArg1;
    std::uint32_t colourArg2;
    std::uint32_t alphaOp;
    std::uint32_t alphaArg1;
    std::uint32_t alphaArg2;
    std::uint32_t texCoordIndex;
    std::uint32_t transformFlags;
};

struct FixedFunctionInputs {
    math::Matrix worldViewProjection;
    math::Matrix textureMatrix;
    Material material;
    TextureStage stage;
    bool textured = false;
    bool vertexColour = false;
    bool pretransformed = false; // picks the variant the inputs go to
};

class FixedFunction {
public:
    bool create(std::string& error);
    void release();

    // Pre-transformed vertices get a lighter variant with the same fragment stage.
    const ShaderProgram& program(bool pretransformed) const { return *variant(pretransformed).program; }
    // Uploads the inputs to the variant they pick; that program must be in use.
    void upload(const FixedFunctionInputs& inputs, const RenderStates& states) const;

private:
    struct StageLocations {
        GLint colourOp, colourArgs, alphaOp, alphaArgs, textureFactor, textured;
        GLint secondTexCoord, textureTransform, textureMatrix;
    };
    struct TransformLocations {
        GLint worldViewProjection, materialDiffuse, materialAmbient, materialEmissive, ambient, lighting;
        GLint diffuseFromVertex, ambientFromVertex, emissiveFromVertex;
    };
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        StageLocations stage{};
        TransformLocations transform{}; // only the transformed variant has these uniforms
    };

    const Variant& variant(bool pretransformed) const { return pretransformed ? pretransformed_ : transformed_; }
    static bool link(Variant& variant, const char* vertexMain, GLuint fragment, std::string& error);
    static void uploadTransform(const TransformLocations& at, const FixedFunctionInputs& in,
                                const RenderStates& states);
    static void uploadStage(const StageLocations& at, const FixedFunctionInputs& in, const RenderStates& states);

    Variant transformed_;
    Variant pretransformed_;
};

} // namespace gfx
