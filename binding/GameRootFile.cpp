/*
 * Turns a file name given by a script into a path kept inside the engine's game root.
 */
#include "binding/GameRootFile.h"

#include "engine/Engine.h"
#include "platform/Paths.h"

// The name is first passed through platform::portableName, and only that result is resolved
// against the root, so an empty optional comes back from resolveInside.
std::optional<std::string> gameRootFile(const Engine& engine, const std::string& name) {
    return platform::resolveInside(engine.gameRoot(), platform::portableName(name));
}
