#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Vector.h"
#include "physics/PhysicsObject.h"
#include "render/DrawContext.h"

class Content;
class Effect;
class ModelList;
class ParticleSystemManager;
class PhysicsSimulation;
class Player;
class SoundManager;
class TerrainManager;
class TextureList;

// What the physics file is read against, gathered by the Engine once the level's terrain and player
// are in: the level's gravity, its models, the first terrain's ground and the player; a part the level
// lacks is null.
struct PhysicsLevel {
    math::Vec3 gravity;
    ModelList* models = nullptr;
    const TerrainManager* terrains = nullptr;
    float terrainSpacing = 0.0f;  // world units per terrain grid square
    const Player* player = nullptr;
};

// Where a projectile's hit on an object shows and is heard: its particle effect, and its sound as the
// player hears it. A missing part shows or plays nothing.
struct ObjectHitFeedback {
    ParticleSystemManager* particles = nullptr;
    SoundManager* sounds = nullptr;
    const Player* player = nullptr;
};

// What the objects draw with, gathered by the Engine for each draw: the frame, the object effect,
// the level's models and textures. A missing part draws nothing.
struct ObjectDrawSetup {
    DrawContext draw;
    Effect* effect = nullptr;  // the shadow pass brings its own
    const ModelList* models = nullptr;
    const TextureList* textures = nullptr;
};

// The level's rigid bodies: the movable objects of the physics file, its static boxes, the first
// terrain's surface as ground, and one more box that follows the player so that objects bump into
// the player too. A level object: created empty with the level and filled by `load`, after the
// terrain and the player.
class PhysicsManager {
public:
    static constexpr int kExplosionSlots = 100;
    static constexpr float kMaxStep = 0.022222223f;  // 1/45 s: the longest step the bodies stay stable at
    static constexpr float kExplosionSeconds = 1.0f;
    // The player's box moving faster than this (units a second) was put there, not walked there.
    static constexpr float kFastestCarry = 500.0f;

    PhysicsManager();
    ~PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    enum class LoadResult { kLoaded, kNoFile, kModelFailed };
    // Reads "data/<name>" ("OBJECT#" and "BODY#" records) and replaces the current simulation. An
    // object whose model does not load is logged and fails the load: the caller ends the game then.
    LoadResult load(Content& content, const PhysicsLevel& level, const std::string& name);

    // The game frame's three steps, in this order. The player's box is carried to the player's
    // position over the steps of the next `simulate`; without a player it stays.
    void followPlayer(const Player* player);
    void updateExplosions(float smoothedFrameTime);
    void simulate(float frameTime, float smoothedFrameTime);
    void step(const Player* player, double frameTime, double smoothedFrameTime);  // all three

    // The object's velocity += impulse. An object without mass, and an index outside the objects, are
    // ignored.
    void push(int object, math::Vec3 impulse);

    // A projectile at `position` with radius `radius`: the first object whose box it touches is
    // pushed with `impulse` and shows its hit effect and sound there. True on a hit.
    bool projectileTest(const ObjectHitFeedback& feedback, math::Vec3 position, math::Vec3 impulse, float radius);

    // Stores a blast in the first free slot; false when all slots are in use.
    bool explode(math::Vec3 position, float radius, float force);

    // Render: the objects in view with the object effect. Shadow pass: every object as a caster.
    void draw(const ObjectDrawSetup& setup) const;
    void drawShadowCasters(const ObjectDrawSetup& setup, Effect& shadowMap) const;

    // Destroys the simulation, its objects and explosions.
    void clear();

    int objectCount() const { return static_cast<int>(objects_.size()); }
    const PhysicsObject& object(int index) const { return objects_[index]; }
    // The body's current velocity; zero for an index outside the objects.
    math::Vec3 velocity(int object) const;
    // The player's box is the last kinematic body, after the file's "BODY#" boxes; -1 in a level
    // without a player.
    int playerBody() const { return playerBody_; }
    bool loaded() const { return simulation_ != nullptr; }
    const std::array<Explosion, kExplosionSlots>& explosions() const { return explosions_; }
    // The step the last `simulate` advanced by: the next one stays within a fifth of it.
    float lastStep() const { return previousStep_; }

private:
    // Each object takes its body's transform and carries its bounds along.
    void placeObjects();
    // Where the player's box starts its carry to the player over the next `seconds`; nothing when it
    // is not carried: no player to follow, or one put far away, whose box is placed there at once.
    std::optional<math::Vec3> playerBoxCarryStart(float seconds);

    std::unique_ptr<PhysicsSimulation> simulation_;
    std::vector<PhysicsObject> objects_;
    std::array<Explosion, kExplosionSlots> explosions_{};
    int playerBody_ = -1;
    std::optional<math::Vec3> playerTarget_;
    float previousStep_ = 0.0f;
};
