/*
 * Checks the script commands that set Direct3D render, texture-stage and sampler state on a device
 * fixture. Each command returns the device's answer as a bool. On success the named state holds
 * the translated value; on failure it keeps the value it had before. State and value names share
 * one dictionary, so a name from another category is used by its number, and float values are
 * stored as their bit pattern. SetAmbientLight packs three integer components into an opaque
 * colour.
 */
#include "ScriptFixture.h"
#include "gfx/D3DConstants.h"

namespace {

// Runs `body` as the game script's first method, with `ok` a field of the script.
class RenderStateCommands : public DeviceScriptFixture {
protected:
    void runInit(const std::string& body) {
        script.reset();
        ASSERT_TRUE(load("ok [0]\nINIT [() { " + body + " }]"));
        script->runOrder();
        // A quit here would mean the call raised a script error instead of returning false.
        ASSERT_FALSE(quitPosted()) << body;
    }
};

using StateRead = std::uint32_t (*)(const gfx::Device&);

struct StateCase {
    const char* name;
    const char* call;
    bool result;
    StateRead read;  // the state the call would set; null where the device has no such state
    std::uint32_t expected;  // its value after a call that succeeds
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.call; }

std::uint32_t cullMode(const gfx::Device& d) { return d.renderState(gfx::D3DRS_CULLMODE); }
std::uint32_t alphaTest(const gfx::Device& d) { return d.renderState(gfx::D3DRS_ALPHATESTENABLE); }
std::uint32_t fogDensity(const gfx::Device& d) { return d.renderState(gfx::D3DRS_FOGDENSITY); }
std::uint32_t stage1BumpMatrix(const gfx::Device& d) { return d.textureStageState(1, gfx::D3DTSS_BUMPENVMAT00); }
std::uint32_t stage0ColourOp(const gfx::Device& d) { return d.textureStageState(0, gfx::D3DTSS_COLOROP); }
std::uint32_t sampler2MagFilter(const gfx::Device& d) { return d.samplerState(2, gfx::D3DSAMP_MAGFILTER); }

class StateCommands : public RenderStateCommands, public testing::WithParamInterface<StateCase> {};

TEST_P(StateCommands, ResultIsTheDevicesAnswer) {
    const StateCase& c = GetParam();
    // Cases without a reader start from 0 and are not checked afterwards.
    const std::uint32_t before = c.read ? c.read(*device) : 0;
    runInit(std::string("ok = ") + c.call + ";");
    EXPECT_EQ(field("ok").asBool(), c.result);
    if (c.read) {
        // A refused or unknown call must leave the state exactly as it was before.
        EXPECT_EQ(c.read(*device), c.result ? c.expected : before);
    }
}

// Floats arrive as their bits, so 0.5 is 0x3F000000 and 0.25 is 0x3E800000. Sampler 99, stage -1
// and stage 8 pass the name lookup, but the device refuses them.
INSTANTIATE_TEST_SUITE_P(
    Table, StateCommands,
    testing::Values(
        StateCase{"cull_none", "SetRenderState(\"D3DRS_CULLMODE\", \"D3DCULL_NONE\")", true, cullMode, 1},
        StateCase{"value_name_unknown", "SetRenderState(\"D3DRS_CULLMODE\", \"NONE\")", false, cullMode, 0},
        // A value name of another category is translated by its own number: D3DTSS_COLORARG2 is 3,
        // value 3 is D3DZB_USEW (2), which as a cull mode is D3DCULL_CW.
        StateCase{"value_of_another_category", "SetRenderState(\"D3DRS_CULLMODE\", \"D3DTSS_COLORARG2\")", true,
                  cullMode, 2},
        // D3DSAMP_MAGFILTER is 5, and render state 5 is D3DRS_ALPHATESTENABLE.
        StateCase{"state_of_another_category", "SetRenderState(\"D3DSAMP_MAGFILTER\", \"TRUE\")", true, alphaTest, 1},
        StateCase{"float_bits", "SetRStateValue(\"D3DRS_FOGDENSITY\", 0.5)", true, fogDensity, 0x3F000000},
        StateCase{"stage_float_bits", "SetTStageValue(1, \"D3DTSS_BUMPENVMAT00\", 0.25)", true, stage1BumpMatrix,
                  0x3E800000},
        StateCase{"sampler", "SetSamplerState(2, \"D3DSAMP_MAGFILTER\", \"D3DTEXF_POINT\")", true, sampler2MagFilter,
                  1},
        StateCase{"stage", "SetTStageState(0, \"D3DTSS_COLOROP\", \"D3DTOP_ADD\")", true, stage0ColourOp, 7},
        StateCase{"stage_name_unknown", "SetTStageState(0, \"D3DTSS_COLOURUP\", \"D3DTOP_ADD\")", false,
                  stage0ColourOp, 0},
        StateCase{"float_state_name_unknown", "SetRStateValue(\"FOGDENSITY\", 0.5)", false, fogDensity, 0},
        // Names the dictionary holds, but calls the device refuses.
        StateCase{"render_state_refused", "SetRenderState(\"D3DRS_FORCE_DWORD\", \"TRUE\")", false, nullptr, 0},
        StateCase{"float_render_state_refused", "SetRStateValue(\"D3DRS_FORCE_DWORD\", 1.0)", false, nullptr, 0},
        StateCase{"sampler_refused", "SetSamplerState(99, \"D3DSAMP_MAGFILTER\", \"D3DTEXF_POINT\")", false, nullptr,
                  0},
        StateCase{"stage_refused", "SetTStageState(-1, \"D3DTSS_COLOROP\", \"D3DTOP_ADD\")", false, nullptr, 0},
        StateCase{"stage_value_refused", "SetTStageValue(8, \"D3DTSS_BUMPENVMAT00\", 0.25)", false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each component is masked to its low byte and placed as R, G, B under a full alpha: 300 keeps
// 0x2C, -1 becomes 0xFF, 256 becomes 0 and 511 becomes 0xFF.
TEST_F(RenderStateCommands, AmbientLightKeepsTheLowEightBitsOfEachComponent) {
    const struct {
        const char* components;
        std::uint32_t ambient;
    } cases[] = {
        {"300, 0, 0", 0xFF2C0000},
        {"18, 52, 86", 0xFF123456},
        {"-1, 256, 511", 0xFFFF00FF},
    };
    for (const auto& c : cases) {
        runInit(std::string("SetAmbientLight(") + c.components + ");");
        EXPECT_EQ(device->renderState(gfx::D3DRS_AMBIENT), c.ambient) << c.components;
    }
}

}  // namespace
