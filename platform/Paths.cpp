/*
 * Turns file names from content into paths on a case-sensitive file system and keeps them inside a
 * given folder. resolveInside runs the chain: a lexical check for climbing out, then a
 * case-insensitive lookup component by component, then a check of the result with symbolic links
 * followed.
 */
#include "platform/Paths.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The entry of `folder` whose name equals `component` ignoring case, or `component` itself.
std::string matchComponent(const fs::path& folder, const std::string& component) {
    // The exact name is tried first, so the folder is listed only on a miss. An error opening or
    // stepping through the folder ends the scan and keeps the name as written.
    std::error_code ec;
    if (fs::exists(folder / component, ec)) return component;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), component.c_str()) == 0) return name;
    }
    return component;
}

// Links followed before a chain counts as a loop; the kernel gives up at the same number.
constexpr int kMaxLinkHops = 40;

// `path` with every existing link followed, including links whose targets do not exist; nothing
// for a loop of links.
std::optional<fs::path> realLocation(const fs::path& path) {
    // weakly_canonical resolves links only in the part of the path that exists, so the loop
    // follows a dangling final link itself. It resolves a relative target against the link's own
    // folder.
    std::error_code ec;
    fs::path location = fs::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    for (int hops = 0; hops < kMaxLinkHops; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(location, ec))) return location;
        const fs::path target = fs::read_symlink(location, ec);
        if (ec) return std::nullopt;
        location = fs::weakly_canonical(target.is_absolute() ? target : location.parent_path() / target, ec);
        if (ec) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return withTrailingSlash(exe.parent_path().string());
}

// Example: "data//" loses both slashes and gains one, giving "data/". A lone "/" stays "/" because
// the loop never shortens the name below one character.
std::string withTrailingSlash(std::string folder) {
    if (folder.empty()) return folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string portableName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Counts depth component by component: "a/../../x" goes 1, 0, -1 and returns true at the second
// "..". Empty and "." components, as in "a/./b/", leave the depth unchanged.
bool leavesFolder(const std::string& relativeName) {
    const fs::path path(relativeName);
    if (path.has_root_path()) return true;
    int depth = 0;
    for (const fs::path& part : path) {
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
    }
    return false;
}

// The exact check joins the strings directly, so folder is expected to end in '/'. Once a
// component finds no match, the folders after it do not exist, so the remaining components stay as
// written.
std::string resolveCaseInsensitive(const std::string& folder, const std::string& relativeName) {
    const std::string exact = folder + relativeName;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    fs::path resolved = folder;
    for (const fs::path& part : fs::path(relativeName)) {
        if (part.empty()) continue;
        resolved /= matchComponent(resolved, part.string());
    }
    return resolved.string();
}


// The folder must exist for canonical to succeed; otherwise nothing counts as inside it. Only the
// first component of the relative path is checked: "save/a" is inside and "../other" is not. An
// empty result, which lexically_relative gives for paths it cannot relate, counts as outside.
bool reallyInside(const std::string& folder, const std::string& path) {
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    const std::optional<fs::path> location = realLocation(path);
    if (!location) return false;
    const fs::path relative = location->lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// The lexical check runs before any file system access, so a name that climbs out is refused even
// when its target does not exist.
std::optional<std::string> resolveInside(const std::string& folder, const std::string& relativeName) {
    if (relativeName.empty() || leavesFolder(relativeName)) return std::nullopt;
    std::string resolved = resolveCaseInsensitive(folder, relativeName);
    if (!reallyInside(folder, resolved)) return std::nullopt;
    return resolved;
}

}  // namespace platform
