/*
 * Shuts the engine down. The level is reset or unloaded first. Each owned subsystem is then
 * released in a fixed order through releaseStep, and the closing lines are logged. The logs are
 * then written as files under the game root, and the interpreter is released last. Each managed
 * pointer is simply reset, so one that was never created costs nothing here.
 */
#include "actors/Player.h"
#include "actors/PointManager.h"
#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundtrackManager.h"
#include "binding/GameScript.h"
#include "core/RenderStateTables.h"
#include "engine/Engine.h"
#include "core/HashManager.h"
#include "engine/ImageCaptureMaterials.h"
#include "core/VisibilityLists.h"
#include "gfx/Texture.h"
#include "input/InputController.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "platform/Paths.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"
#include "render/SceneTarget.h"
#include "simscript/skEvaluator.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"

// Returns true when the step threw and false when it finished, which is the opposite sense to
// startStep. shutDown ignores the result. Any exception type is caught, and only the fixed message
// is logged; the exception's own content is lost.
bool Engine::releaseStep(std::string_view failureMessage, const std::function<void()>& step) {
    try {
        step();
        return false;
    } catch (...) {
        log(failureMessage);
        return true;
    }
}

// Every step runs under its own guard: a failure is logged and the sequence goes on, since the
// program is ending and the logs must still be written.
void Engine::shutDown() {
    // The level is dealt with before any manager is released, so whichever of the two calls runs
    // can still reach the managers it uses.
    if (levelLoaded) {
        resetLevel();
    } else {
        unloadLevel();
    }
    releaseStep("Error Deleting Render Arrays", [this] { renderStateTables.reset(); });
    releaseStep("Error Deleting Fonts.", [this] { fonts.reset(); });
    releaseStep("Error Deleting Visibility Arrays.", [this] { visibility.reset(); });
    // The three resets share one guard. If one throws, the resets after it in this lambda are
    // skipped and the remaining targets stay alive until the engine itself is destroyed. The same
    // holds for the two shadow targets below.
    releaseStep("Error Deleting Glow Targets.", [this] {
        glowTargets[0].reset();
        glowTargets[2].reset();
        glowTargets[1].reset();
    });
    releaseStep("Error Deleting Shadow Targets.", [this] {
        shadowTargets[0].reset();
        shadowTargets[1].reset();
    });
    releaseStep("Error Deleting Scene Target.", [this] { sceneTarget.reset(); });
    releaseStep("Error Releasing Normals Cube Texture.", [this] { normalsCubeTexture.reset(); });
    releaseStep("Error Deleting Font Que.", [this] { fontQue.reset(); });
    releaseStep("Error Deleting Hash Manager.", [this] { hashManager.reset(); });
    releaseStep("Error Deleting Camera.", [this] { camera.reset(); });
    releaseStep("Error Deleting Input Controller", [this] { input.reset(); });
    releaseStep("Error Deleting Materials Manager.", [this] { materials.reset(); });
    releaseStep("Error Deleting Point Manager.", [this] { points.reset(); });
    releaseStep("Error Deleting Overlay.", [this] { overlayManager.reset(); });
    releaseStep("Error Deleting Particle System.", [this] { particles.reset(); });
    releaseStep("Error Deleting Game Script.", [this] { gameScript.reset(); });
    releaseStep("Error Deleting Light Manager.", [this] { lightManager.reset(); });
    releaseStep("Error Deleting Collision Manager.", [this] { collision.reset(); });
    releaseStep("Error Deleting Projectile Manager.", [this] { projectiles.reset(); });
    releaseStep("Error Deleting Weapons Manager.", [this] { weapons.reset(); });
    releaseStep("Error Deleting Soundtrack.", [this] { soundtrack.reset(); });
    releaseStep("Error Deleting Menu.", [this] { menuManager.reset(); });
    releaseStep("Error Unloading Sounds.", [this] { soundManager.reset(); });
    releaseStep("Error Deleting Effect Files.", [this] { effectsManager.reset(); });
    // These lines come after every release so that any release failures logged above sit before
    // them in the message log.
    log("---------------------");
    log("Shutting Down Engine.");
    // Runs after the final log lines so that they are part of the written files.
    writeLogs();
    // Released after the logs are written and outside any guard, so an exception here leaves
    // shutDown and reaches its caller.
    interpreter.reset();
}

// The logs are files of the game folder like any other: one that is a link out of the root is not
// written through.
void Engine::writeLogs() {
    // The path is gameRoot_ followed directly by the name, with no separator added. For example, a
    // root of "game/" gives "game/errors.log".
    const auto writeInsideRoot = [this](LineLog& log, const char* name) {
        const std::string path = gameRoot_ + name;
        // A refused log is not written at all, so its entries are lost; only the one detail line
        // reports it.
        if (platform::reallyInside(gameRoot_, path)) {
            log.writeTo(path);
        } else {
            reportDetail("refused to write " + path + ": it leads out of the game root");
        }
    };
    writeInsideRoot(messageLog, "errors.log");
    // The media log is written only when mediaLogging is set, and it passes the same root check.
    if (mediaLogging) writeInsideRoot(mediaLog, "media.log");
}
