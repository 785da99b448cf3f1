#include "actors/ProjectileManager.h"

#include <algorithm>
#include <cmath>

#include "actors/PawnList.h"
#include "actors/ProjectileHits.h"
#include "actors/ProjectileSphere.h"
#include "actors/ProjectilesFile.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/Mesh.h"
#include "math/Transform.h"
#include "models/AnimatedModel.h"
#include "particles/ParticleSystemManager.h"

namespace {

constexpr int kSphereSlices = 16;
constexpr int kSphereStacks = 16;

// The model of the pawn in `slot`, or null when there is no such pawn or it has no model.
const AnimatedModel* pawnModel(const Engine& engine, int slot) {
    const Pawn* pawn = engine.pawns ? engine.pawns->find(slot) : nullptr;
    return pawn ? pawn->model() : nullptr;
}

void spawnMuzzleEffect(Engine& engine, std::string_view name, math::Vec3 position) {
    if (engine.particles) engine.particles->spawnEffectByName(engine.hashManager.get(), position, name);
}

// A frame's flight is tested in steps no shorter than this, and in no more than so many.
constexpr float kShortestFlightStep = 0.5f;
constexpr int kMaxFlightSteps = 4096;

int flightStepCount(float distance, float size) {
    const float steps = std::ceil(distance / std::max(2.0f * size, kShortestFlightStep));
    if (!(steps > 1.0f)) return 1;  // also a flight that is not a number
    return steps < static_cast<float>(kMaxFlightSteps) ? static_cast<int>(steps) : kMaxFlightSteps;
}

// A fast shot covers many times its own size in a frame. It is tested along the whole way, in steps
// no longer than its diameter, so it strikes the first thing on its path rather than only what
// happens to lie where the frame ends.
void fly(Engine& engine, Projectile& projectile, float dt) {
    const math::Vec3 move = projectile.velocity * dt;
    const int steps = flightStepCount(math::length(move), projectile.size);
    const math::Vec3 step = move / static_cast<float>(steps);
    projectile.previousPosition = projectile.position;
    for (int taken = 0; taken < steps; ++taken) {
        projectile.position += step;
        projectile.travelled += step;
        if (math::lengthSq(projectile.travelled) > projectile.range || projectileHits(engine, projectile)) {
            projectile.alive = false;
            return;
        }
    }
}

}  // namespace

ProjectileManager::ProjectileManager() = default;
ProjectileManager::~ProjectileManager() = default;

bool ProjectileManager::load(Engine& engine, const std::string& fileName) {
    return readProjectilesFile(engine, fileName, types_);
}

int ProjectileManager::aliveCount() const {
    int alive = 0;
    for (int slot = 0; slot < count_; ++slot) alive += live_[static_cast<std::size_t>(slot)].alive ? 1 : 0;
    return alive;
}

// The first ended slot below the count, else the next slot above it; -1 when every slot flies.
int ProjectileManager::freeSlot() {
    for (int slot = 0; slot < count_; ++slot) {
        if (!live_[static_cast<std::size_t>(slot)].alive) return slot;
    }
    return count_ < kCapacity ? count_++ : -1;
}

bool ProjectileManager::launch(math::Vec3 start, math::Vec3 direction, bool firedByPawn, int shooter, int type) {
    if (type < 0 || type >= typeCount()) return false;
    const int slot = freeSlot();
    if (slot < 0) return false;
    const Projectile& kind = types_[static_cast<std::size_t>(type)];
    Projectile& projectile = live_[static_cast<std::size_t>(slot)];
    projectile = kind;
    projectile.alive = true;
    projectile.position = start;
    projectile.previousPosition = start;
    projectile.velocity = direction * kind.speed;
    projectile.travelled = {};
    projectile.range = kind.range * kind.range;
    projectile.firedByPawn = firedByPawn;
    projectile.shooter = shooter;
    projectile.type = type;
    projectile.trailTimer = 0.0f;
    return true;
}

bool ProjectileManager::fireAt(Engine& engine, int pawn, std::string_view bone, math::Vec3 target, int type,
                               std::string_view muzzleEffect) {
    const AnimatedModel* model = pawnModel(engine, pawn);
    if (!model) return false;
    const math::Vec3 start = model->bonePosition(bone);
    spawnMuzzleEffect(engine, muzzleEffect, start);
    return launch(start, math::normalize(target - start), true, pawn, type);
}

bool ProjectileManager::fireAlongBone(Engine& engine, int pawn, std::string_view bone, int type,
                                      std::string_view muzzleEffect) {
    const AnimatedModel* model = pawnModel(engine, pawn);
    if (!model) return false;
    const math::Matrix boneMatrix = model->boneMatrix(bone);
    const math::Vec3 start{boneMatrix.m[3][0], boneMatrix.m[3][1], boneMatrix.m[3][2]};
    // The bone's own z axis, scaled as the bone is: a scaled bone fires faster.
    const math::Vec3 direction = math::vec3TransformNormal({0.0f, 0.0f, 1.0f}, boneMatrix);
    spawnMuzzleEffect(engine, muzzleEffect, start);
    return launch(start, direction, true, pawn, type);
}

void ProjectileManager::update(Engine& engine) {
    const float dt = static_cast<float>(engine.smoothedFrameTime);
    for (int slot = 0; slot < count_; ++slot) {
        Projectile& projectile = live_[static_cast<std::size_t>(slot)];
        if (projectile.alive) fly(engine, projectile, dt);
    }
    shrinkCount();
}

// Ended slots at the top of the table are handed back, so the table never fills up with holes.
void ProjectileManager::shrinkCount() {
    while (count_ > 0 && !live_[static_cast<std::size_t>(count_ - 1)].alive) --count_;
}

bool ProjectileManager::createSphere(Engine& engine) {
    std::string error;
    sphere_ = gfx::Mesh::create(sphereGeometry(1.0f, kSphereSlices, kSphereStacks), error);
    if (!sphere_) {
        sphereFailed_ = true;
        engine.reportDetail("projectile sphere: " + error);
    }
    return sphere_ != nullptr;
}

void ProjectileManager::draw(Engine& engine) {
    const float dt = static_cast<float>(engine.frameTime);
    gfx::Device* device = GraphicsDevice::instance().device();
    for (int slot = 0; slot < count_; ++slot) {
        Projectile& projectile = live_[static_cast<std::size_t>(slot)];
        if (!projectile.alive) continue;
        projectile.trailTimer += dt;
        if (projectile.trailTimer > 0.0f) {
            projectile.trailTimer = 0.0f;
            if (projectile.trailEffect != -1 && engine.particles) {
                engine.particles->spawnEffect(projectile.position, projectile.trailEffect);
            }
        }
        if (!projectile.visible || !device) continue;
        if (!sphere_ && (sphereFailed_ || !createSphere(engine))) continue;
        device->setMaterial(projectile.material);
        device->setTexture(0, nullptr);
        device->setTransform(gfx::D3DTS_WORLD, math::matrixScaling(projectile.size, projectile.size, projectile.size) *
                                                   math::matrixTranslation(projectile.position));
        sphere_->drawSubset(*device, 0);
    }
}
