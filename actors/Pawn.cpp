#include "actors/Pawn.h"

#include "actors/Player.h"
#include "actors/PointManager.h"
#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "core/Random.h"
#include "models/AnimatedModel.h"
#include "models/AnimationController.h"
#include "world/TerrainManager.h"

namespace {

// A pawn's controller has room for this many times its model's sets and tracks, so animation files
// added later find free tracks.
constexpr int kControllerRoom = 10;

// The colours a pawn's clothes are dyed in; drawn at random per pawn.
constexpr math::Vec4 kClothColours[] = {
    {0.9686f, 0.4509f, 0.1254f, 1.0f}, {0.2392f, 0.2941f, 0.4313f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
    {0.5125f, 0.5490f, 0.4431f, 1.0f}, {0.4431f, 0.5125f, 0.5490f, 1.0f}, {0.5490f, 0.4431f, 0.4549f, 1.0f},
    {0.2392f, 0.4313f, 0.3176f, 1.0f},
};

// The range reaches just past the last colour, so every colour can come up, the last one least often.
math::Vec4 randomClothColour() { return kClothColours[static_cast<int>(randomRange(0.0f, 6.2f))]; }

}  // namespace

Pawn::Pawn() : clothColour_(randomClothColour()) {}

Pawn::~Pawn() = default;

bool Pawn::create(Engine& engine, const PawnRecord& record, int ownIndex) {
    index = ownIndex;
    reference_ = record.reference;
    scriptName_ = record.scriptName;
    setPosition({reference_.m[3][0], reference_.m[3][1], reference_.m[3][2]});

    script_ = loadGameScript(engine, record.scriptFile, record.scriptName.view(), record.firstOrder.view(),
                             ScriptKind::Pawn);
    scriptLoaded = script_ != nullptr;

    model_ = std::make_unique<AnimatedModel>();
    if (!model_->loadModel(engine, engine.mediaPath("models", record.modelFile))) return false;
    modelLoaded = true;
    const ModelBounds& bounds = model_->localBounds();
    setLocalBounds(bounds.min, bounds.max, bounds.centre, bounds.radius);
    controller_ = model_->cloneController(kControllerRoom);
    tracks_.setController(controller_.get());
    return true;
}

bool Pawn::addAnimation(Engine& engine, const std::string& file, int track) {
    if (!model_ || !controller_) return false;
    return model_->addAnimation(engine, engine.mediaPath("models", file), *controller_, track);
}

void Pawn::createAI(float alertRange, int startWaypoint, float sightRange, float hearingRange) {
    ai.create(alertRange, startWaypoint, sightRange, hearingRange, index);
    aiEnabled = true;
}

void Pawn::setOnScreen(bool seen) {
    onScreen = seen;
    ai.onScreen = seen;
}

// The script runs before the integration, so a velocity it sets moves the pawn in this frame and
// lasts for this frame only.
void Pawn::update(Engine& engine) {
    if (!active) return;
    const float dt = static_cast<float>(engine.smoothedFrameTime);
    if (controller_) controller_->advanceTime(dt);
    if (aiEnabled) updateAI(engine);
    if (scriptLoaded) runScript();
    integrate(dt, true);
    clearMotion();
    if (!flying && engine.terrains) {
        const math::Vec3 at = position();
        setPosition({at.x, engine.terrains->heightAt(at.x, at.z), at.z});
    }
    updateBounds(world());
    if (model_) {
        if (controller_) model_->applyPose(*controller_);
        model_->updateModel(world());
    }
}

// Without a player in the level there is nobody to see or hear.
void Pawn::updateAI(const Engine& engine) {
    ai.onScreen = onScreen;
    ai.closestWaypoint = engine.points ? closestWaypoint(*engine.points, position(), ai.currentWaypoint) : -1;
    const Player* player = engine.player.get();
    if (!player) return;
    ai.playerDistanceSq = math::lengthSq(player->position() - position());
    ai.watchPlayer(world(), position(), player->position(), player->radius());
}

// A script that asked to be removed is stopped for good instead of running again.
void Pawn::runScript() {
    if (script_->removeRequested) {
        script_->deactivate();
        scriptLoaded = false;
        active = false;
        return;
    }
    script_->runOrder();
}

double Pawn::animationTime() const { return controller_ ? controller_->time() : 0.0; }

void Pawn::draw(Engine& engine, int mode) const {
    if (!visible || !model_) return;
    model_->drawModel(engine.modelDrawSetup(), mode, PawnLook{clothColour_, position(), radius()});
}
