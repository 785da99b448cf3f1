/*
 * Maps names from game data onto real paths under the game root, refusing names that climb out of
 * it. shown() gives the relative form findings use, and resolve() turns that form into a path
 * found without regard to case.
 */
#include "tools/orval-check/GameFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"

GameFolder::GameFolder(std::string root) : root_(platform::withTrailingSlash(std::move(root))) {}

std::string GameFolder::resolve(const std::string& subFolder, const std::string& name) const {
    const std::string relative = shown(subFolder, name);
    // The climb is judged on the relative form, before the root is added, so an escaping name
    // resolves to empty.
    if (platform::leavesFolder(relative)) return {};
    return platform::resolveCaseInsensitive(root_, relative);
}

bool GameFolder::hasFile(const std::string& subFolder, const std::string& name) const {
    if (name.empty()) return false;
    const std::string path = resolve(subFolder, name);
    std::error_code ec;
    // The error_code overload does not throw; any error, like an unreadable folder, counts as no
    // file.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string GameFolder::shown(const std::string& subFolder, const std::string& name) {
    return subFolder + "/" + platform::portableName(name);
}
