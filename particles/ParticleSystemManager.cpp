/*
 * Plays particle effects from the loaded definitions on a fixed table of instance rows.
 * spawnEffect copies a definition into the first free row as that instance's live state, resets
 * its timers and emits its opening particles; the row number is the handle the other calls take,
 * checked through playing. Per frame and per playing instance, updateParticles advances the
 * emitter timer, grows the size, ends or restarts the emitter, emits the particles due at the emit
 * rate and retires bursts older than the lifetime. Emissions are cut into bursts that fit a
 * burst's seed array.
 */
#include "particles/ParticleSystemManager.h"

#include <algorithm>

#include "core/HashManager.h"
#include "core/Random.h"
#include "gfx/Buffers.h"
#include "gfx/Texture.h"
#include "particles/ParticleFile.h"

namespace {

// Each axis is drawn separately with randomRange, in x, y, z order.
math::Vec3 randomBetween(math::Vec3 lo, math::Vec3 hi) {
    const float x = randomRange(lo.x, hi.x);
    const float y = randomRange(lo.y, hi.y);
    return {x, y, randomRange(lo.z, hi.z)};
}

// More particles than every burst slot of an instance can hold would be dropped anyway; the bound
// also keeps a huge emit rate from overflowing the count.
constexpr float kMostParticlesPerEmission =
    static_cast<float>(ParticleSystemManager::kBurstsPerInstance * ParticleBurst::kMaxParticles);

}  // namespace

// Every row exists from the start, so a handle is always a plain row number below kMaxInstances.
ParticleSystemManager::ParticleSystemManager() : instances_(kMaxInstances) {}

ParticleSystemManager::~ParticleSystemManager() = default;

bool ParticleSystemManager::loadParticleData(Content& content, const RenderStateTables* states,
                                             std::string_view fileName) {
    return ParticleFileLoader(content, states, definitions_, textures_).load(fileName);
}

const ParticleDefinition* ParticleSystemManager::definition(int index) const {
    return index >= 0 && index < definitionCount() ? &definitions_[index] : nullptr;
}

const ParticleDefinition* ParticleSystemManager::instance(int row) const {
    return row >= 0 && row < kMaxInstances ? &instances_[row].state : nullptr;
}

std::span<const ParticleBurst> ParticleSystemManager::bursts(int row) const {
    if (row < 0 || row >= kMaxInstances) return {};
    return instances_[row].bursts;
}

int ParticleSystemManager::activeInstanceCount() const {
    return static_cast<int>(
        std::count_if(instances_.begin(), instances_.end(), [](const Instance& i) { return i.state.active; }));
}

const gfx::Texture* ParticleSystemManager::texture(int index) const {
    return index >= 0 && index < textureCount() ? textures_[index].get() : nullptr;
}

ParticleSystemManager::Instance* ParticleSystemManager::playing(int row) {
    // Rejects -1, every other row out of range and stopped instances, so the callers below need no
    // checks of their own.
    if (row < 0 || row >= kMaxInstances || !instances_[row].state.active) return nullptr;
    return &instances_[row];
}

// A row taken over from an instance that ran out starts without the bursts it left behind.
int ParticleSystemManager::spawnEffect(math::Vec3 position, int definition) {
    const ParticleDefinition* source = this->definition(definition);
    if (!source) return -1;
    const auto free = std::find_if(instances_.begin(), instances_.end(), [](const Instance& i) { return !i.state.active; });
    if (free == instances_.end()) return -1;

    Instance& instance = *free;
    ParticleDefinition& state = instance.state;
    // The copy brings every loaded field; the lines after overwrite the per-instance ones, and
    // index becomes the row rather than the definition's number.
    state = *source;
    state.index = static_cast<int>(free - instances_.begin());
    state.active = true;
    state.emitterTimer = 0.0f;
    state.frame = 0;
    state.frameTimer = 0.0f;
    state.emitAccumulator = 0.0f;
    state.position = position;
    // Drawn once per spawn from the definition's range; setEffectAcceleration can replace it
    // later.
    state.acceleration = randomBetween(source->accelerationMin, source->accelerationMax);
    for (ParticleBurst& burst : instance.bursts) burst.active = false;
    // A particleCount of 250 goes out as bursts of 99, 99 and 52; a count of 0 emits nothing.
    emit(instance, state.particleCount);
    return state.index;
}

int ParticleSystemManager::spawnEffectByName(const HashManager* tables, math::Vec3 position, std::string_view name) {
    if (!tables) return -1;
    const int definition = tables->particleEffects.lookup(name);
    // The table gives -1 for a name it does not hold, and that is passed straight back.
    return definition == -1 ? -1 : spawnEffect(position, definition);
}

bool ParticleSystemManager::positionEffect(int row, math::Vec3 position) {
    Instance* instance = playing(row);
    if (instance) instance->state.position = position;
    return instance != nullptr;
}

bool ParticleSystemManager::setEffectAcceleration(int row, math::Vec3 acceleration) {
    Instance* instance = playing(row);
    if (instance) instance->state.acceleration = acceleration;
    return instance != nullptr;
}

bool ParticleSystemManager::stopEffect(int row) {
    Instance* instance = playing(row);
    if (!instance) return false;
    instance->state.active = false;
    for (ParticleBurst& burst : instance->bursts) burst.active = false;
    return true;
}

void ParticleSystemManager::clearParticles() {
    for (Instance& instance : instances_) {
        instance.state.active = false;
        for (ParticleBurst& burst : instance.bursts) burst.active = false;
    }
}

// Bursts hold at most 100 particles; a larger emission goes out in bursts of 99 and one of the rest.
void ParticleSystemManager::emit(Instance& instance, int count) {
    // Counts below 100 fit one burst's seed array; negative counts reach emitBurst and do nothing
    // there.
    if (count < ParticleBurst::kMaxParticles) {
        emitBurst(instance, count);
        return;
    }
    int remaining = count;
    // For 198: two bursts of 99, then remaining is 0 and emitBurst returns at once; for 100: 99,
    // then 1.
    while (remaining >= kSplitBurstSize) {
        emitBurst(instance, kSplitBurstSize);
        remaining -= kSplitBurstSize;
    }
    emitBurst(instance, remaining);
}

// With every burst slot busy the particles are dropped.
void ParticleSystemManager::emitBurst(Instance& instance, int count) {
    if (count <= 0) return;
    const auto free = std::find_if(instance.bursts.begin(), instance.bursts.end(),
                                   [](const ParticleBurst& b) { return !b.active; });
    if (free == instance.bursts.end()) return;
    const ParticleDefinition& state = instance.state;
    free->age = 0.0f;
    free->count = count;
    free->active = true;
    // count is below kMaxParticles on every call from emit, so j stays within seeds.
    for (int j = 0; j < count; ++j) {
        const math::Vec3 velocity = randomBetween(state.velocityMin, state.velocityMax);
        // The fourth seed value uses only the x bounds of the start offset range.
        free->seeds[j] = {velocity.x, velocity.y, velocity.z,
                          randomRange(state.startOffsetMin.x, state.startOffsetMax.x)};
    }
}

void ParticleSystemManager::updateParticles(float dt) {
    for (Instance& instance : instances_) {
        if (instance.state.active) updateInstance(instance, dt);
    }
}

void ParticleSystemManager::updateInstance(Instance& instance, float dt) {
    ParticleDefinition& state = instance.state;
    state.emitterTimer += dt;
    if (state.animated()) state.frameTimer += dt;
    // grow is both the rate and the ceiling: with grow 2 and size 0, a frame of 0.25 gives 0.5,
    // and size stops at 2.
    if (state.grows) state.size = std::min(state.size + dt * state.grow, state.grow);
    // With a total time of 0, an endless emitter restarts its timer on every frame.
    if (state.emitterTimer > state.totalTime) {
        if (state.endless) {
            state.emitterTimer = 0.0f;
        } else {
            state.active = false;
        }
    }
    if (state.active && state.emitRate > 0.0f) {
        state.emitAccumulator += dt;
        // Emission waits until more than one interval, 1/emitRate, has gathered; at rate 30 with
        // 0.05 gathered, due is 1.5, one particle goes out and the accumulator restarts at 0,
        // dropping the half.
        if (state.emitAccumulator > 1.0f / state.emitRate) {
            const float due = std::min(state.emitRate * state.emitAccumulator, kMostParticlesPerEmission);
            const int count = static_cast<int>(due);
            if (count > 0) {
                emit(instance, count);
                state.emitAccumulator = 0.0f;
            }
        }
    }
    // Bursts are aged on the frame the instance ends too; after that updateParticles passes the
    // row by.
    for (ParticleBurst& burst : instance.bursts) {
        if (!burst.active) continue;
        burst.age += dt;
        // A burst lives while its age is at most the lifetime.
        if (burst.age > state.lifetime) burst.active = false;
    }
}
