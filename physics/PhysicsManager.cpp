#include "physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "audio/SoundManager.h"
#include "core/Frustum.h"
#include "particles/ParticleSystemManager.h"
#include "physics/PhysicsSimulation.h"

PhysicsManager::PhysicsManager() = default;
PhysicsManager::~PhysicsManager() = default;

void PhysicsManager::clear() {
    simulation_.reset();
    objects_.clear();
    explosions_ = {};
    playerBody_ = -1;
    playerTarget_.reset();
    previousStep_ = 0.0f;
}

void PhysicsManager::step(const Player* player, double frameTime, double smoothedFrameTime) {
    followPlayer(player);
    updateExplosions(static_cast<float>(smoothedFrameTime));
    simulate(static_cast<float>(frameTime), static_cast<float>(smoothedFrameTime));
}

void PhysicsManager::followPlayer(const Player* player) {
    if (simulation_ && player && playerBody_ >= 0) playerTarget_ = player->position();
}

// The push is not scaled by the frame time: a blast shoves as hard on a fast machine as on a slow one
// per frame, and so harder per second.
void PhysicsManager::updateExplosions(float smoothedFrameTime) {
    for (Explosion& explosion : explosions_) {
        if (!explosion.inUse) continue;
        explosion.elapsed += smoothedFrameTime;
        if (explosion.elapsed > kExplosionSeconds) {
            explosion.inUse = false;
            continue;
        }
        for (int i = 0; i < objectCount(); ++i) {
            const BoundsRecord& bounds = objects_[static_cast<std::size_t>(i)].bounds;
            if (!sphereHitsBox(explosion.position, explosion.radius, bounds.worldCorners)) continue;
            const math::Vec3 towardsBlast = math::normalize(explosion.position - bounds.worldCentre);
            push(i, -towardsBlast * explosion.force);
        }
    }
}

namespace {

// As many steps of `dt` as it takes to cover the frame's `smoothedFrameTime`, at least one.
int stepsToCatchUp(float dt, float smoothedFrameTime) {
    int steps = 0;
    for (float done = 0.0f; done < smoothedFrameTime; done += dt) ++steps;
    return std::max(steps, 1);
}

}  // namespace

// The step follows the frame time but may change by at most a fifth from one frame to the next and
// never exceeds kMaxStep, beyond which stacked boxes start to jitter. A frame longer than the step is
// caught up with as many steps as it takes.
void PhysicsManager::simulate(float frameTime, float smoothedFrameTime) {
    if (!simulation_) return;
    float dt = frameTime;
    if (previousStep_ != 0.0f) dt = std::clamp(dt, 0.8f * previousStep_, 1.2f * previousStep_);
    if (dt > kMaxStep) dt = kMaxStep;
    // A first frame without time (or a clock gone wrong) would never catch up: nothing moves.
    if (!(dt > 0.0f)) {
        placeObjects();
        return;
    }
    previousStep_ = dt;
    const int steps = stepsToCatchUp(dt, smoothedFrameTime);
    const std::optional<math::Vec3> boxFrom = playerBoxCarryStart(dt * static_cast<float>(steps));
    for (int step = 1; step <= steps; ++step) {
        if (boxFrom) {
            const float share = static_cast<float>(step) / static_cast<float>(steps);
            simulation_->moveKinematicBox(playerBody_, *boxFrom + (*playerTarget_ - *boxFrom) * share);
        }
        simulation_->advance(dt);
    }
    playerTarget_.reset();
    placeObjects();
}

// The simulation takes a box's velocity from how far it moved in one step. Moved the whole frame's
// way in the first of several steps, the box would strike what it meets several times as hard as the
// player walks, and throw a stack of crates into the air; carried evenly, it strikes at the player's
// pace. A box that would have to go faster than anyone walks is put there at once, without velocity,
// rather than swept through whatever lies on the way.
std::optional<math::Vec3> PhysicsManager::playerBoxCarryStart(float seconds) {
    if (!playerTarget_) return std::nullopt;
    const math::Vec3 from = simulation_->kinematicPosition(playerBody_);
    if (math::length(*playerTarget_ - from) <= kFastestCarry * seconds) return from;
    simulation_->placeKinematicBox(playerBody_, *playerTarget_);
    return std::nullopt;
}

void PhysicsManager::placeObjects() {
    for (int i = 0; i < objectCount(); ++i) {
        PhysicsObject& object = objects_[static_cast<std::size_t>(i)];
        object.world = simulation_->transform(i);
        object.bounds.update(object.world);
    }
}

// An object without mass is fixed in place, and a push would only disturb its contacts.
void PhysicsManager::push(int object, math::Vec3 impulse) {
    if (!simulation_ || object < 0 || object >= objectCount()) return;
    if (!(objects_[static_cast<std::size_t>(object)].mass > 0.0f)) return;
    simulation_->setVelocity(object, simulation_->velocity(object) + impulse);
}

math::Vec3 PhysicsManager::velocity(int object) const {
    if (!simulation_ || object < 0 || object >= objectCount()) return {};
    return simulation_->velocity(object);
}

bool PhysicsManager::projectileTest(const ObjectHitFeedback& feedback, math::Vec3 position, math::Vec3 impulse,
                                    float radius) {
    for (int i = 0; i < objectCount(); ++i) {
        const PhysicsObject& object = objects_[static_cast<std::size_t>(i)];
        if (!sphereHitsBox(position, radius, object.bounds.worldCorners)) continue;
        push(i, impulse);
        if (object.hitEffect != -1 && feedback.particles) feedback.particles->spawnEffect(position, object.hitEffect);
        if (object.hitSound != -1 && feedback.sounds && feedback.player) {
            const float hearing = feedback.player->hearing;
            feedback.sounds->play3DSound(object.hitSound, {feedback.player->position(), hearing}, position, hearing);
        }
        return true;
    }
    return false;
}

bool PhysicsManager::explode(math::Vec3 position, float radius, float force) {
    const auto free = std::find_if(explosions_.begin(), explosions_.end(), [](const Explosion& e) { return !e.inUse; });
    if (free == explosions_.end()) return false;
    *free = Explosion{position, radius, force, 0.0f, true};
    return true;
}
