/*
 * Tests EffectsManager and loadDefaultEffects on a real device. The default effects load into
 * slots in a fixed order, and every handle of their parameter sets is fetched. Effects drawn by
 * other managers must declare the names those managers look up. The toon-depth switch gives only
 * the toon effect a depth texture handle. A failed load logs a header line and the file name and
 * takes no slot, while a full manager refuses without logging.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "RenderGl.h"
#include "render/EffectsManager.h"

namespace {

using Lines = std::vector<std::string>;

class EffectsManagerTest : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        startDevice();
        engine = std::make_unique<Engine>(root.string());
        // Capacity comes from the configuration; the last test swaps in a one-slot manager.
        engine->effectsManager = std::make_unique<EffectsManager>(engine->config.maxEffects);
    }
    void TearDown() override {
        engine.reset();
        RenderGlFixture::TearDown();
    }
    // The shadow switches are taken from the configuration at call time, so tests set config
    // fields before calling.
    bool loadDefaults() {
        return loadDefaultEffects(*engine, *engine->effectsManager, engine->effects, shadowSwitchesOf(engine->config));
    }
    Effect& loaded(int index) { return *engine->effectsManager->effect(index); }

    std::unique_ptr<Engine> engine;
};

// A parameter is present when looking it up by name gives a handle that is not null.
bool hasParameter(Effect& effect, const char* name) { return !effect.effect().parameterByName(name).isNull(); }

TEST_F(EffectsManagerTest, DefaultEffectsLoadInOrderWithEveryHandleOfTheirSets) {
    engine->config.depthShadow = true;  // so the conditional shadow names are asked for as well
    // On failure the engine's message log is printed to show which effect or name was missing.
    ASSERT_TRUE(loadDefaults()) << ::testing::PrintToString(engine->messageLog.lines());
    const EffectIndices& e = engine->effects;
    const std::vector<int> order = {e.terrain, e.skyBox, e.water,      e.particles, e.bumpMapping,
                                    e.objectMapping, e.pawn, e.grass, e.tree,      e.floorGrass,
                                    e.shadowMap, e.glow,  e.menu,      e.weapon,    e.toon};
    // Slot i must hold the i-th effect in this list, so the loading order fixes every index.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);

    // Bump and object mapping share the objects set, and grass and floor grass share the grass
    // set.
    const std::vector<std::pair<int, ParameterHandleSet>> sets = {
        {e.bumpMapping, handle_sets::objects}, {e.objectMapping, handle_sets::objects},
        {e.pawn, handle_sets::pawn},           {e.grass, handle_sets::grass},
        {e.tree, handle_sets::tree},           {e.floorGrass, handle_sets::grass},
        {e.shadowMap, handle_sets::shadowMap}, {e.glow, handle_sets::glow},
        {e.toon, handle_sets::toon}};
    for (const auto& [index, set] : sets) {
        for (const ParameterBinding& binding : set) {
            // Every role in an effect's set must have resolved to a handle at load time.
            EXPECT_FALSE(loaded(index).handle(binding.role).isNull()) << index << ": " << binding.name;
        }
    }
}

// The effects whose drawing managers fetch their own names must declare them.
TEST_F(EffectsManagerTest, ManagerDrawnEffectsDeclareTheNamesTheirDrawersFetch) {
    ASSERT_TRUE(loadDefaults());
    const EffectIndices& e = engine->effects;
    const std::vector<std::pair<int, Lines>> expected = {
        {e.terrain, {"matWorldViewProj", "Tex0", "Tex1", "Tex2", "bTex0", "bTex1", "bTex2", "Tex3", "volTex",
                     "lightPos", "eyePos", "numLights", "matWorld", "fxHeight", "squareSpace", "projTexture",
                     "depthTexture", "texAdjMat", "fogStart", "fogEnd", "fogColor"}},
        {e.skyBox, {"matWorldViewProj"}},
        {e.water, {"matWorldViewProj", "waterTex", "causticTex", "envTex", "wTime", "gridCount", "fogStart",
                   "fogColor", "fogEnd", "eyePos"}},
        {e.particles, {"matWorldViewProj", "matWorld", "Tex0", "Tex1", "gravity", "accel", "oColor", "fColor1",
                       "fColor2", "mfColor3", "totalTime", "lifeTime", "size", "farClip", "camPos",
                       "numParticles", "veloc", "blend"}},
        {e.menu, {"matWorldViewProj", "Tex0"}},
        {e.weapon, {"worldViewMatrix", "projMatrix", "matWorldViewProj", "matWorld", "Tex0", "Tex1", "vecEye",
                    "sunDir", "lightPos", "texAdjMat", "scope", "projTexture", "depthTexture"}}};
    for (const auto& [index, names] : expected) {
        // Looked up by name straight on the effect, apart from any handle set.
        for (const std::string& name : names) EXPECT_TRUE(hasParameter(loaded(index), name.c_str())) << index << ": " << name;
    }
}

TEST_F(EffectsManagerTest, ToonDepthLeavesTheDepthTextureToTheToonEffectAlone) {
    engine->config.depthShadow = true;
    engine->config.toonDepth = true;
    ASSERT_TRUE(loadDefaults());
    // Terrain and weapon also declare depthTexture in their shaders, yet with toon depth on only
    // the toon effect's DepthTexture handle is fetched.
    for (int i = 0; i < engine->effectsManager->count(); ++i) {
        const bool fetched = !loaded(i).handle(ParameterRole::DepthTexture).isNull();
        EXPECT_EQ(fetched, i == engine->effects.toon) << i;
    }
}

TEST_F(EffectsManagerTest, BrokenOrMissingFileLogsItsNameAndTakesNoSlot) {
    // The vertex shader body lacks a semicolon and so cannot compile; it exercises the same
    // failure path as a missing file.
    std::ofstream(root / "shaders" / "broken.fx")
        << "void vsMain() { gl_Position = vec4(0.0) }\nvoid psMain() {}\n"
           "technique T { pass P { VertexShader = vsMain; PixelShader = psMain; } }\n";
    EXPECT_EQ(engine->effectsManager->loadEffect(*engine, "broken.fx"), -1);
    EXPECT_EQ(engine->effectsManager->loadEffect(*engine, "absent.fx"), -1);
    // Neither failure used a slot.
    EXPECT_EQ(engine->effectsManager->count(), 0);
    // Each failure logs two lines: the header, then the file name.
    EXPECT_EQ(engine->messageLog.lines(), (Lines{"Could Not Effect:", "broken.fx", "Could Not Effect:", "absent.fx"}));
    // A good load afterwards still gets slot 0.
    EXPECT_EQ(engine->effectsManager->loadEffect(*engine, "menuEffect.fx"), 0);
}

TEST_F(EffectsManagerTest, FullSlotsRefuseSilently) {
    engine->effectsManager = std::make_unique<EffectsManager>(1);
    EXPECT_EQ(engine->effectsManager->loadEffect(*engine, "menuEffect.fx"), 0);
    // The second load finds no free slot: it returns -1 and, unlike a bad file, logs nothing.
    EXPECT_EQ(engine->effectsManager->loadEffect(*engine, "glowEffect.fx"), -1);
    EXPECT_TRUE(engine->messageLog.lines().empty());
    // Past the loaded count, effect() gives nullptr.
    EXPECT_EQ(engine->effectsManager->effect(1), nullptr);
}

}  // namespace
