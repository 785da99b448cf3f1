#include <cstdio>
#include <stdexcept>

#include "binding/CommandNames.h"
#include "binding/RenderStateTables.h"
#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
#include "engine/HashManager.h"
#include "render/Camera.h"

namespace {

// A lens that makes no projection fails the step like a fault would: no frame could show anything.
void startCamera(Camera& camera, const Configuration& config) {
    camera.fieldOfView = config.fieldOfView;
    camera.farDistance = config.farDistance;
    camera.nearDistance = config.nearDistance;
    if (!camera.initialiseCamera()) throw std::invalid_argument("unusable camera lens");
}

}  // namespace

bool Engine::fail(std::string_view message) {
    log(message);
    postQuit();
    return false;
}

bool Engine::startStep(std::string_view failureMessage, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        return fail(failureMessage);
    }
}

// Each step that fails logs its message and posts the quit request; nothing after it is created.
bool Engine::startUp(int width, int height, bool fullScreen) {
    screenWidth = width;
    screenHeight = height;
    log("Resolution:");
    char size[32];
    std::snprintf(size, sizeof size, "%i X %i", width, height);
    log(size);

    config = Configuration{};
    if (readConfiguration(buildMediaPath("data", "configure.orv"), config)) {
        log("Loaded Configuration from File.");
    } else {
        log("Loaded Default Configuration.");
    }

    GraphicsDevice& device = GraphicsDevice::instance();
    if (!device.create(platform_->window, width, height, fullScreen)) {
        // The log keeps its fixed text; the driver's own words go where a developer will see them.
        reportDetail(device.lastError());
        return fail("Failed To Init DirectX.");
    }

    const bool created =
        startStep("Failed To Create Hash Manager.", [this] { hashManager = std::make_unique<HashManager>(); }) &&
        startStep("Could Not Load Script Commands.", [this] { fillCommandTable(hashManager->commands); }) &&
        startStep("Failed To Create Camera.", [this] { camera = std::make_unique<Camera>(); }) &&
        startStep("Could Not Init Camera.", [this] { startCamera(*camera, config); }) &&
        startStep("Could Not Load Render States.", [this] {
            renderStateTables = std::make_unique<RenderStateTables>();
            renderStateTables->build(hashManager->renderStates);
        });
    if (!created) return false;

    log("Engine Initiated Successfully.");
    log("------------------------------");
    return true;
}
