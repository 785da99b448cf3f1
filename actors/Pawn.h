#pragma once

#include <memory>
#include <string>

#include "actors/Actor.h"
#include "actors/PawnAI.h"
#include "core/FixedName.h"
#include "math/Matrix.h"
#include "math/Vector.h"
#include "models/AnimationTracks.h"

class AnimatedModel;
class AnimationController;
class Engine;
class GameScript;

// What the pawns file says of one pawn: its files, its script's name and first order, and its
// placement with the file's yaw as the reference transform.
struct PawnRecord {
    std::string modelFile;
    std::string scriptFile;
    Name32 scriptName;
    Name32 firstOrder;
    math::Matrix reference = math::matrixIdentity();
};

// Where a projectile last struck the pawn; the script's reads of "Hit" and "lastHitBone" consume it.
struct PawnHit {
    bool hit = false;
    int bone = -1;
    math::Vec3 position;
    math::Vec3 direction;
};

// A non-player character: an actor with an animated model, its own script and an optional AI that
// watches the player. Whatever it does beyond walking on the terrain, its script decides.
class Pawn : public Actor {
public:
    Pawn();
    ~Pawn() override;

    // Places the pawn at the reference's translation facing yaw 0, loads its script (a script that
    // fails leaves the pawn without one) and its model (a model that fails fails the pawn), takes the
    // model's bounds and gives the pawn its own animation controller. `ownIndex` is its slot.
    bool create(Engine& engine, const PawnRecord& record, int ownIndex);
    // Loads the animation sets of "models/<file>" and puts the first on `track`.
    bool addAnimation(Engine& engine, const std::string& file, int track);

    // One game frame; the engine has made this pawn current.
    void update(Engine& engine);
    // Mode 0 with the pawn effect, mode 1 into the shadow map; the effect's pass is applied. Nothing
    // while the pawn is hidden.
    void draw(Engine& engine, int mode) const;

    void createAI(float alertRange, int startWaypoint, float sightRange, float hearingRange);
    // The on-screen result of this frame's draw, kept where the script and the AI read it.
    void setOnScreen(bool seen);

    AnimationTracks& tracks() { return tracks_; }
    const AnimationTracks& tracks() const { return tracks_; }
    AnimatedModel* model() const { return model_.get(); }
    // The clock of the pawn's animation controller: it moves whenever the pawn's pose may have moved.
    double animationTime() const;
    GameScript* script() const { return script_.get(); }
    const math::Matrix& reference() const { return reference_; }
    const Name32& scriptName() const { return scriptName_; }
    const math::Vec4& clothColour() const { return clothColour_; }

    int index = -1;
    bool modelLoaded = false;
    bool visible = true;
    bool active = true;
    bool scriptLoaded = false;
    bool onScreen = false;
    bool aiEnabled = false;
    int hitEffect = -1;
    bool collide = true;
    bool flying = false;
    PawnAI ai;
    PawnHit hit;

private:
    void updateAI(const Engine& engine);
    void runScript();

    std::unique_ptr<GameScript> script_;
    std::unique_ptr<AnimatedModel> model_;
    std::unique_ptr<AnimationController> controller_;
    AnimationTracks tracks_;
    math::Matrix reference_ = math::matrixIdentity();
    Name32 scriptName_;
    math::Vec4 clothColour_{1.0f, 1.0f, 1.0f, 1.0f};
};
