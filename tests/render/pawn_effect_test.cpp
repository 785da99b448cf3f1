#include <array>
#include <cstdint>
#include <vector>

#include "RenderGl.h"
#include "gfx/D3DConstants.h"
#include "render/Effect.h"

namespace {

// Position, three stored blend weights (the fourth is what remains of 1) and four bone indices.
struct SkinnedVertex {
    float x, y, z;
    float weights[3];
    std::uint8_t bones[4];
};

// A triangle on the left of the screen whose whole weight lies on the last palette entry. Skinned,
// that bone carries it to the right; unskinned, the world matrix leaves it where it is.
TEST_F(RenderGlFixture, PawnEffectSkinsWithTheWholePalette) {
    gfx::Device& device = startDevice();
    std::string error;
    auto pawn = Effect::load(device, (root / "shaders" / "pawnEffect.fx").string(), error);
    ASSERT_NE(pawn, nullptr) << error;
    gfx::Effect& fx = pawn->effect();
    std::array<math::Matrix, 64> palette;
    palette.fill(math::matrixIdentity());
    palette[63] = math::matrixTranslation(1.0f, 0.0f, 0.0f);
    fx.setMatrixArray(fx.parameterByName("Bones"), palette.data(), 64);
    fx.setMatrix(fx.parameterByName("matViewProj"), math::matrixIdentity());
    fx.setMatrix(fx.parameterByName("matWorldViewProj"), math::matrixIdentity());
    fx.setMatrix(fx.parameterByName("matWorld"), math::matrixIdentity());
    const SkinnedVertex triangle[3] = {{-0.9f, -0.5f, 0.5f, {0, 0, 0}, {0, 0, 0, 63}},
                                       {-0.9f, 0.5f, 0.5f, {0, 0, 0}, {0, 0, 0, 63}},
                                       {-0.4f, 0.0f, 0.5f, {0, 0, 0}, {0, 0, 0, 63}}};

    const std::vector<gfx::VertexElement> elements = {
        {0, 0, gfx::D3DDECLTYPE_FLOAT3, 0, gfx::D3DDECLUSAGE_POSITION, 0},
        {0, 12, gfx::D3DDECLTYPE_FLOAT3, 0, gfx::D3DDECLUSAGE_BLENDWEIGHT, 0},
        {0, 24, gfx::D3DDECLTYPE_UBYTE4, 0, gfx::D3DDECLUSAGE_BLENDINDICES, 0}};
    const auto declaration = gfx::VertexDeclaration::fromElements(elements, error);
    ASSERT_TRUE(declaration) << error;

    struct Case {
        float boneCount;
        bool onTheRight;
    };
    for (const Case c : {Case{64.0f, true}, Case{0.0f, false}}) {
        fx.setFloat(fx.parameterByName("numBones"), c.boneCount);
        device.clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
        device.setVertexDeclaration(&*declaration);
        ASSERT_GT(pawn->beginTechnique(), 0);
        pawn->beginPass(0);
        device.setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
        ASSERT_TRUE(device.drawPrimitiveUp(gfx::D3DPT_TRIANGLELIST, 1, triangle, sizeof(SkinnedVertex)));
        pawn->endPass();
        pawn->end();

        std::vector<std::uint32_t> frame;
        ASSERT_TRUE(device.readBackBuffer(frame));
        const auto covered = [&](int x) { return (frame[static_cast<std::size_t>(32 * kScreenSize + x)] & 0xFFFFFF) != 0xFFFFFF; };
        EXPECT_EQ(covered(44), c.onTheRight) << c.boneCount;  // clip x 0.4
        EXPECT_EQ(covered(12), !c.onTheRight) << c.boneCount;  // clip x -0.6
    }
}

}  // namespace
