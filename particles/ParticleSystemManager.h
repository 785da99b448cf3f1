#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "particles/ParticleDefinition.h"
#include "particles/ParticleEffectParameters.h"

class Content;
class Effect;
class EffectsManager;
class HashManager;
struct DrawContext;
class RenderStateTables;

namespace gfx {
class Device;
class IndexBuffer;
class Texture;
class VertexBuffer;
}  // namespace gfx

// One emission of an instance: the particles it started share an age, and each carries a random seed
// (velocity x, y, z, start offset) from which the particle effect computes where it is and how it
// looks. The CPU never moves a particle.
struct ParticleBurst {
    static constexpr int kMaxParticles = 100;  // quads in the shared vertex buffer

    float age = 0.0f;
    bool active = false;
    int count = 0;
    std::array<math::Vec4, kMaxParticles> seeds{};
};

// Plays the effects of the particle file. Every table is sized once: 150 instances of 50 bursts each,
// so spawning and emitting never allocate; a spawn with every instance busy gives -1 and an emission
// with every burst busy is dropped.
class ParticleSystemManager {
public:
    static constexpr int kMaxInstances = 150;
    static constexpr int kBurstsPerInstance = 50;
    // The largest burst an emission splits a big count into; the remainder follows in one burst.
    static constexpr int kSplitBurstSize = 99;

    ParticleSystemManager();
    ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    // Reads "data/<fileName>", registers each effect's name with its index in the engine's particle
    // name table and loads its textures. False when the file is missing or a texture does not load
    // ("Could Not Load Particle Texture." and the name).
    // Blend names translate through `states` when there are tables.
    bool loadParticleData(Content& content, const RenderStateTables* states, std::string_view fileName);
    // Builds the quad buffers and finds the parameters of the particle effect, `particleEffect` of
    // `effects`; false with the reason logged.
    bool initialiseParticles(Content& content, const EffectsManager* effects, int particleEffect);

    // Starts definition `definition` with its emitter at `position`: the instance row, or -1 when the
    // definition does not exist or every instance is playing.
    int spawnEffect(math::Vec3 position, int definition);
    // The same by effect name; -1 for a name the particle file did not define.
    int spawnEffectByName(const HashManager* tables, math::Vec3 position, std::string_view name);
    // Move the emitter of a playing instance, or set the acceleration its particles take; false for
    // -1, a row out of range or an instance that has stopped.
    bool positionEffect(int row, math::Vec3 position);
    bool setEffectAcceleration(int row, math::Vec3 acceleration);
    // Ends one instance at once, bursts and all; false when it was not playing.
    bool stopEffect(int row);
    // Ends every instance (level change and shutdown).
    void clearParticles();

    // Once per game frame with the smoothed frame time.
    void updateParticles(float dt);
    // Once per game frame, after the foliage: every playing instance whose sphere is in view.
    void drawParticles(const DrawContext& draw);

    int definitionCount() const { return static_cast<int>(definitions_.size()); }
    const ParticleDefinition* definition(int index) const;
    // A row of the instance table, playing or not; null outside it.
    const ParticleDefinition* instance(int row) const;
    // The bursts of an instance row; empty outside the table.
    std::span<const ParticleBurst> bursts(int row) const;
    int activeInstanceCount() const;
    int textureCount() const { return static_cast<int>(textures_.size()); }
    const gfx::Texture* texture(int index) const;

private:
    struct Instance {
        ParticleDefinition state;
        std::array<ParticleBurst, kBurstsPerInstance> bursts{};
    };

    void emit(Instance& instance, int count);
    void emitBurst(Instance& instance, int count);
    void updateInstance(Instance& instance, float dt);
    void bindTextures(ParticleDefinition& state);
    void bindInstance(const Instance& instance, const math::Matrix& viewProjection, const math::Matrix& inverseView);
    void drawBursts(const Instance& instance, gfx::Device& device);
    Instance* playing(int row);

    std::vector<ParticleDefinition> definitions_;
    std::vector<std::unique_ptr<gfx::Texture>> textures_;
    std::vector<Instance> instances_;
    std::unique_ptr<gfx::VertexBuffer> quads_;
    std::unique_ptr<gfx::IndexBuffer> quadIndices_;
    Effect* effect_ = nullptr;
    ParticleEffectParameters parameters_;
};
