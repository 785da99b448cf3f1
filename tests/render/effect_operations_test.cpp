/*
 * Checks the effect binding operations by running the default effects on a real GL device and
 * reading back the uniforms their current program received. SetUp builds an engine with a camera
 * placed at a fixed point, a light view looking down from above, a texture-adjust matrix for size
 * 64 and the loaded default effects. Each test begins an effect's first pass and binds an instance
 * with the `turned` world matrix. It then compares each uniform with the same product computed
 * here in row-vector order.
 */
#include <epoxy/gl.h>

#include <array>

#include "RenderGl.h"
#include "math/Inverse.h"
#include "math/Rotation.h"
#include "math/View.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/TextureAdjust.h"

namespace {

using Floats16 = std::array<float, 16>;

// The shared operations on the real default effects, checked by reading back the uniforms the
// running pass received.
class EffectOperationsTest : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        // Started first, so a GL context is current for the effects loaded below and for the glGet
        // calls in uniform.
        startDevice();
        engine = std::make_unique<Engine>(root.string());
        engine->screenWidth = kScreenSize;
        engine->screenHeight = kScreenSize;
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->camera->setPosition({-10.0f, -20.0f, 30.0f});
        engine->placeCamera();
        // Looking down from 100 above, the small -1 offset keeps the view direction from lying
        // exactly along the up vector (0,1,0).
        engine->frame.lightView = math::matrixLookAtLH({0, 100, -1}, {0, 0, 0}, {0, 1, 0});
        engine->frame.textureAdjust[0] = textureAdjustMatrix(64);
        // Twenty slots, room for all the default effects.
        engine->effectsManager = std::make_unique<EffectsManager>(20);
        ASSERT_TRUE(
            loadDefaultEffects(*engine, *engine->effectsManager, engine->effects, shadowSwitchesOf(engine->config)));
    }
    void TearDown() override {
        // The engine and its effects go first, while the fixture's device still exists.
        engine.reset();
        RenderGlFixture::TearDown();
    }
    // Beginning pass 0 makes the effect's program current, which uniform reads from;
    // beginTechnique must report at least one pass.
    Effect& begun(int index) {
        Effect& effect = *engine->effectsManager->effect(index);
        EXPECT_GT(effect.beginTechnique(), 0);
        effect.beginPass(0);
        return effect;
    }
    // count bounds how many floats are read: 16 for a matrix, 4 for a colour, 1 for a scalar;
    // entries not read stay zero.
    static Floats16 uniform(const char* name, int count = 16) {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        Floats16 values{};
        const GLint location = glGetUniformLocation(static_cast<GLuint>(program), name);
        EXPECT_GE(location, 0) << name;
        // The size argument is in bytes, so count floats become count x sizeof(float).
        glGetnUniformfv(static_cast<GLuint>(program), location, count * static_cast<GLsizei>(sizeof(float)), values.data());
        return values;
    }
    static Floats16 floats(const math::Matrix& m) {
        Floats16 values{};
        std::copy(m.data(), m.data() + 16, values.begin());
        return values;
    }
    static void expectNear(const Floats16& actual, const Floats16& expected) {
        // The tolerance grows with size: 1e-3 x (1 + |expected|), so an expected 100 allows 0.101.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f * (1.0f + std::abs(expected[i]))) << i;
    }

    std::unique_ptr<Engine> engine;
    // In row-vector order the rotation applies first and then the move to (5, 1, -3).
    const math::Matrix turned = math::matrixRotationY(0.7f) * math::matrixTranslation(5.0f, 1.0f, -3.0f);
};

TEST_F(EffectOperationsTest, ObjectInstanceGetsItsProductsInRowVectorOrder) {
    Effect& objects = begun(engine->effects.bumpMapping);
    objects.bindObjectInstance(engine->drawContext(), turned);
    const math::Matrix& view = engine->camera->view();
    const math::Matrix& projection = engine->camera->projection();
    // The light's projection pairs the light view with the camera's own projection.
    const math::Matrix lightProjection = engine->frame.lightView * projection;
    expectNear(uniform("matWorldViewProj"), floats(turned * view * projection));
    expectNear(uniform("invWorldTranspose"), floats(math::matrixTranspose(*math::matrixInverse(turned))));
    expectNear(uniform("matWorldLightViewProj"), floats(turned * lightProjection));
    // The texture lookup is the light projection followed by the texture-adjust matrix.
    expectNear(uniform("texAdjMat"), floats(turned * lightProjection * engine->frame.textureAdjust[0]));
    objects.end();
}

// Without bones the count still goes out as 0; the shadow lookup follows the position, not the turn.
TEST_F(EffectOperationsTest, PawnWithoutBonesSendsNoBonesAndAnUnturnedShadowLookup) {
    Effect& pawn = begun(engine->effects.pawn);
    const math::Matrix bones[2] = {math::matrixIdentity(), math::matrixIdentity()};
    pawn.bindPawnInstance(engine->drawContext(), turned, bones, 2, {});
    // The bone count travels as a float uniform: 2 bones read back as 2.0.
    EXPECT_EQ(uniform("numBones", 1)[0], 2.0f);
    PawnLook look;
    look.clothColour = {0.25f, 0.5f, 0.75f, 1.0f};
    // No bones and a count of 0; the look carries a cloth colour whose second component 0.5 is
    // checked below.
    pawn.bindPawnInstance(engine->drawContext(), turned, nullptr, 0, look);
    EXPECT_EQ(uniform("numBones", 1)[0], 0.0f);
    EXPECT_EQ(uniform("clothColor", 4)[1], 0.5f);
    // Only the translation part of `turned`, so the rotation is dropped from the shadow lookup.
    const math::Matrix placed = math::matrixTranslation(5.0f, 1.0f, -3.0f);
    expectNear(uniform("texAdjMat"),
               floats(placed * engine->frame.lightView * engine->camera->projection() * engine->frame.textureAdjust[0]));
    pawn.end();
}

// The toon depth pass is drawn from the camera, skinned casters included; the projected pass and
// every pass without toon depth from the sun.
TEST_F(EffectOperationsTest, ShadowCasterViewpointFollowsThePassAndTheToonSwitch) {
    struct Case {
        bool toonDepth;
        int passIndex;
        bool fromCamera;
    };
    const math::Matrix sun = engine->frame.lightView * engine->camera->projection();
    const math::Matrix camera = engine->camera->viewProjection();
    // Toon depth on pass 0 is drawn from the camera; toon depth on pass 1 and no toon depth on
    // pass 0 are drawn from the sun.
    for (const Case c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        engine->config.toonDepth = c.toonDepth;
        engine->frame.shadowPassIndex = c.passIndex;
        Effect& shadowMap = begun(engine->effects.shadowMap);
        shadowMap.bindShadowCaster(engine->drawContext(), turned, nullptr, 0);
        const math::Matrix& viewProjection = c.fromCamera ? camera : sun;
        expectNear(uniform("matWorldViewProj"), floats(turned * viewProjection));
        expectNear(uniform("matViewProj"), floats(viewProjection));
        // No bones were passed, so the count goes out as 0.
        EXPECT_EQ(uniform("numBones", 1)[0], 0.0f);
        shadowMap.end();
    }
}

}  // namespace
