#include "binding/GameRootFile.h"

#include <filesystem>

#include "engine/Engine.h"
#include "platform/Paths.h"

std::optional<std::string> gameRootFile(const Engine& engine, const std::string& name) {
    const std::string relative = platform::portableName(name);
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    for (const auto& part : std::filesystem::path(relative)) {
        if (part == "..") return std::nullopt;
    }
    return platform::resolveCaseInsensitive(engine.gameRoot(), relative);
}
