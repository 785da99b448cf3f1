#include <cstdio>
#include <iostream>

#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"

bool Engine::fail(std::string_view message) {
    log(message);
    postQuit();
    return false;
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
        if (!device.lastError().empty()) std::cerr << "orval: graphics device: " << device.lastError() << '\n';
        return fail("Failed To Init DirectX.");
    }

    log("Engine Initiated Successfully.");
    log("------------------------------");
    return true;
}
