#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Projectile.h"
#include "math/Vector.h"

class Engine;

namespace gfx {
class Mesh;
}

// Flies every projectile of the game: the types of the projectiles file, and a fixed table of live
// projectiles that the player's weapons and the pawns' scripts launch. Each game frame moves them and
// tests them against what they can hit; the first thing hit ends the projectile and shows, sounds
// and blasts the hit. Live projectiles outlast level changes until they end.
class ProjectileManager {
public:
    static constexpr int kCapacity = 200;

    ProjectileManager();
    ~ProjectileManager();
    ProjectileManager(const ProjectileManager&) = delete;
    ProjectileManager& operator=(const ProjectileManager&) = delete;

    // Reads the types from "data/<fileName>"; false when the file is missing or holds no type.
    bool load(Engine& engine, const std::string& fileName);

    // Starts a projectile of `type` at `start` flying along `direction` at the type's speed (the
    // direction is not normalised: its length scales the speed). False for an unknown type or a full
    // table.
    bool launch(math::Vec3 start, math::Vec3 direction, bool firedByPawn, int shooter, int type);
    // A pawn fires from its bone towards `target`, or along the bone's own z axis; the muzzle effect
    // (by particle name) starts at the bone. False when the pawn does not exist or the launch fails.
    bool fireAt(Engine& engine, int pawn, std::string_view bone, math::Vec3 target, int type,
                std::string_view muzzleEffect);
    bool fireAlongBone(Engine& engine, int pawn, std::string_view bone, int type, std::string_view muzzleEffect);

    // One game frame: move every live projectile by the smoothed frame time, testing its path in
    // steps of at most its diameter; end those past their range and those that hit something on
    // the way, where they hit it.
    void update(Engine& engine);
    // Trail effects for every live projectile, and the visible ones as spheres in their colour.
    void draw(Engine& engine);

    int typeCount() const { return static_cast<int>(types_.size()); }
    const Projectile& type(int index) const { return types_[static_cast<std::size_t>(index)]; }
    // One past the last slot that may be alive: the slots a frame looks at.
    int count() const { return count_; }
    const Projectile& projectile(int slot) const { return live_[static_cast<std::size_t>(slot)]; }
    int aliveCount() const;

private:
    int freeSlot();
    void shrinkCount();
    bool createSphere(Engine& engine);

    std::vector<Projectile> types_;
    std::array<Projectile, kCapacity> live_{};
    int count_ = 0;
    std::unique_ptr<gfx::Mesh> sphere_;
    bool sphereFailed_ = false;
};
