// Device state set by name from scripts, and the mouse cursor.
#include <bit>
#include <cstdint>
#include <string>

#include "binding/Commands.h"
#include "core/RenderStateTables.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "core/TextureList.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/Texture.h"

namespace {

using Category = RenderStateTables::Category;

// Names longer than 127 characters are cut to their first 127 before the lookup.
constexpr int kMaxStateName = 127;

// The number of a state or value name, 0 when it is not a name the dictionary holds.
int stateNumber(const CommandCall& call, int argument) {
    const skText name = call.textArg(argument);
    const std::string cut(name.c_str(), std::min(name.length(), kMaxStateName));
    // Without a hash manager every name reads as 0, unknown.
    return call.engine.hashManager ? call.engine.hashManager->renderStates.lookup(cut) : 0;
}

// One device call ready to make: the device plus the translated state and value, the value being
// either a translated constant or a float's bits.
struct StateCall {
    gfx::Device* device;
    std::uint32_t state;
    std::uint32_t value;
};

// Reads a state name (and a value name unless `value` is given) and translates both. No device call
// happens when either name is unknown.
std::optional<StateCall> translate(const CommandCall& call, Category category, int stateArgument, int valueArgument) {
    const int state = stateNumber(call, stateArgument);
    // Both names are read before any check, so the arguments are read alike whether or not a
    // device exists.
    const int value = stateNumber(call, valueArgument);
    gfx::Device* device = GraphicsDevice::instance().device();
    if (state == 0 || value == 0 || !device || !call.engine.renderStateTables) return std::nullopt;
    const RenderStateTables& tables = *call.engine.renderStateTables;
    // The state translates under its own category, and the value always under Category::Value.
    return StateCall{device, tables.translate(category, state), tables.translate(Category::Value, value)};
}

std::optional<StateCall> translateWithFloat(const CommandCall& call, Category category, int stateArgument,
                                            int floatArgument) {
    const int state = stateNumber(call, stateArgument);
    const float value = call.floatArg(floatArgument);
    gfx::Device* device = GraphicsDevice::instance().device();
    if (state == 0 || !device || !call.engine.renderStateTables) return std::nullopt;
    // The float's bit pattern passes unchanged as the value, so 1.0f goes as 0x3F800000.
    return StateCall{device, call.engine.renderStateTables->translate(category, state), std::bit_cast<std::uint32_t>(value)};
}

void setRenderState(CommandCall& call) {
    const auto state = translate(call, Category::RenderState, 0, 1);
    // True only when both names translated and the device call reported success.
    call.result = skValue(state && state->device->setRenderState(state->state, state->value));
}

void setRStateValue(CommandCall& call) {
    const auto state = translateWithFloat(call, Category::RenderState, 0, 1);
    call.result = skValue(state && state->device->setRenderState(state->state, state->value));
}

void setSamplerState(CommandCall& call) {
    const unsigned sampler = static_cast<unsigned>(call.intArg(0));
    const auto state = translate(call, Category::SamplerState, 1, 2);
    call.result = skValue(state && state->device->setSamplerState(sampler, state->state, state->value));
}

void setTStageState(CommandCall& call) {
    const unsigned stage = static_cast<unsigned>(call.intArg(0));
    const auto state = translate(call, Category::TextureStageState, 1, 2);
    call.result = skValue(state && state->device->setTextureStageState(stage, state->state, state->value));
}

void setTStageValue(CommandCall& call) {
    const unsigned stage = static_cast<unsigned>(call.intArg(0));
    const auto state = translateWithFloat(call, Category::TextureStageState, 1, 2);
    call.result = skValue(state && state->device->setTextureStageState(stage, state->state, state->value));
}

void setTexure(CommandCall& call) {
    const unsigned stage = static_cast<unsigned>(call.intArg(0));
    const std::string name = call.nameArg(1);
    Engine& engine = call.engine;
    // -1 means there is no texture of that name, or no hash manager.
    const int index = engine.hashManager ? engine.hashManager->textures.lookup(name) : -1;
    gfx::Device* device = GraphicsDevice::instance().device();
    if (index != -1 && device && engine.textures) device->setTexture(stage, engine.textures->colour(index));
    // The index is returned even when no device or texture list let the texture be set.
    call.result = skValue(index);
}

void setAmbientLight(CommandCall& call) {
    // Each channel keeps only its low byte, so 300 becomes 44. Red 255, green 128 and blue 0 pack
    // with full alpha as 0xFFFF8000.
    const std::uint32_t red = static_cast<std::uint32_t>(call.intArg(0)) & 0xFF;
    const std::uint32_t green = static_cast<std::uint32_t>(call.intArg(1)) & 0xFF;
    const std::uint32_t blue = static_cast<std::uint32_t>(call.intArg(2)) & 0xFF;
    if (gfx::Device* device = GraphicsDevice::instance().device()) {
        // Sets the ambient state directly, without the name tables, and sets no result.
        device->setRenderState(gfx::D3DRS_AMBIENT, 0xFF000000u | red << 16 | green << 8 | blue);
    }
}

void showMouse(CommandCall& call) { GraphicsDevice::instance().cursor().show(call.boolArg(0)); }

// The cursor takes the image of a texture slot; without one (-1) the cursor keeps its image, as a
// device refuses a cursor without a surface.
void setMouseImage(CommandCall& call) {
    // The hot spot arrives as floats and is truncated toward zero.
    const int hotX = static_cast<int>(call.floatArg(0));
    const int hotY = static_cast<int>(call.floatArg(1));
    const int index = call.intArg(2);
    const gfx::Texture* texture = call.engine.textures ? call.engine.textures->colour(index) : nullptr;
    std::vector<std::uint32_t> pixels;
    std::string error;
    // A texture whose pixels cannot be read is skipped silently; only a refusal from setImage
    // reports its error text. No result is set either way.
    if (texture && texture->readArgb(pixels) &&
        !GraphicsDevice::instance().cursor().setImage(pixels, texture->width(), texture->height(), hotX, hotY,
                                                      error)) {
        call.engine.reportDetail(error);
    }
}

}  // namespace

// setTStageValue and setRStateValue take a float where their siblings take a value name.
void addRenderStateCommands(CommandTable& table) {
    table[40] = setRenderState;
    table[41] = setSamplerState;
    table[42] = setTStageState;
    table[43] = setTexure;
    table[44] = setTStageValue;
    table[45] = setRStateValue;
    table[46] = setAmbientLight;
    table[60] = showMouse;
    table[73] = setMouseImage;
}
