#pragma once

#include <array>
#include <memory>
#include <string>

#include "gfx/Effect.h"
#include "math/Matrix.h"
#include "math/Vector.h"
#include "render/ParameterHandles.h"

struct DrawContext;

namespace gfx {
class BaseTexture;
class CubeTexture;
class Device;
}  // namespace gfx

// What the pawn drawer knows of the pawn it binds: its cloth colour and its sphere.
struct PawnLook {
    math::Vec4 clothColour{1.0f, 1.0f, 1.0f, 1.0f};
    math::Vec3 position;
    float radius = 0.0f;
};

// One grass patch: its place, its texture and its blade records (x offset, height, z offset, size).
struct GrassPatchBinding {
    math::Vec3 position;
    const gfx::BaseTexture* texture = nullptr;
    const math::Vec4* blades = nullptr;
    int bladeCount = 0;
};

// One floor-grass patch: its world matrix, its texture and its 82-float "grass" block.
struct FloorGrassPatchBinding {
    static constexpr int kBlockSize = 82;
    math::Matrix world = math::matrixIdentity();
    const gfx::BaseTexture* texture = nullptr;
    const float* block = nullptr;
};

// One effect slot: the compiled effect, its first valid technique and one parameter handle per role.
// A role whose name the file does not declare keeps a null handle, and setting it does nothing.
// The shared operations compute their values from the frame's draw context (camera, fog, sun,
// shadow and light); products are in row-vector order (W * V * P).
class Effect {
public:
    // Null with the reason in `error` when the file does not compile or link or has no technique.
    static std::unique_ptr<Effect> load(gfx::Device& device, const std::string& path, std::string& error);

    // Fetches the names of `set` whose condition holds under `switches`.
    void fetchHandles(ParameterHandleSet set, const ShadowSwitches& switches);
    gfx::EffectHandle handle(ParameterRole role) const { return handles_[static_cast<int>(role)]; }
    gfx::Effect& effect() { return *effect_; }
    const gfx::Effect& effect() const { return *effect_; }

    void setMatrix(ParameterRole role, const math::Matrix& value);
    void setVector(ParameterRole role, const math::Vec4& value);
    void setFloat(ParameterRole role, float value);
    void setTexture(ParameterRole role, const gfx::BaseTexture* texture);

    // Selects the stored technique and begins it; the pass count, 0 when it could not begin.
    int beginTechnique();
    void beginPass(int pass) { effect_->beginPass(pass); }
    void commitChanges() { effect_->commitChanges(); }
    void endPass() { effect_->endPass(); }
    void end() { effect_->end(); }

    // --- shared operations ---
    void setBaseTexture(const gfx::BaseTexture* texture) { setTexture(ParameterRole::BaseTexture, texture); }
    void setSecondTexture(const gfx::BaseTexture* texture) { setTexture(ParameterRole::SecondTexture, texture); }
    void setPawnSubsetTextures(const gfx::BaseTexture* colour, const gfx::BaseTexture* bump);
    // Once per loaded world-object list: the sky's cube and the objects' detail texture come from
    // their owners.
    void setWorldObjectConstants(const DrawContext& draw, const gfx::CubeTexture* skyCube,
                                 const gfx::BaseTexture* detailTexture);
    int beginPawnPasses(const DrawContext& draw, const gfx::BaseTexture* detailTexture);
    int beginObjectPasses(const DrawContext& draw);
    void bindObjectInstance(const DrawContext& draw, const math::Matrix& world);
    // `bones` may be null; `boneCount` is sent as numBones either way.
    void bindPawnInstance(const DrawContext& draw, const math::Matrix& world, const math::Matrix* bones, int boneCount,
                          const PawnLook& pawn);
    void bindShadowCaster(const DrawContext& draw, const math::Matrix& world, const math::Matrix* bones, int boneCount);
    void setFogParameters(const DrawContext& draw);
    void setTreeFrameParameters(const DrawContext& draw);
    void setLeafParameter(float leaf) { setFloat(ParameterRole::Leaf, leaf); }
    void bindTreeInstance(const DrawContext& draw, const math::Matrix& world);
    void bindGrassPatch(const DrawContext& draw, const GrassPatchBinding& patch);
    void bindFloorGrassPatch(const DrawContext& draw, const FloorGrassPatchBinding& patch);

private:
    explicit Effect(std::unique_ptr<gfx::Effect> effect, gfx::EffectHandle technique)
        : effect_(std::move(effect)), technique_(technique) {}
    void setShadowTextures(const DrawContext& draw);

    std::unique_ptr<gfx::Effect> effect_;
    gfx::EffectHandle technique_;
    std::array<gfx::EffectHandle, static_cast<int>(ParameterRole::Count)> handles_{};
};
