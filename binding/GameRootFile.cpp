#include "binding/GameRootFile.h"

#include "engine/Engine.h"
#include "platform/Paths.h"

std::optional<std::string> gameRootFile(const Engine& engine, const std::string& name) {
    const std::string relative = platform::portableName(name);
    if (relative.empty() || platform::leavesFolder(relative)) return std::nullopt;
    return platform::resolveCaseInsensitive(engine.gameRoot(), relative);
}
