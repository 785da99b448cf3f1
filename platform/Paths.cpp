#include "platform/Paths.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The entry of `folder` whose name equals `component` ignoring case, or `component` itself.
std::string matchComponent(const fs::path& folder, const std::string& component) {
    std::error_code ec;
    if (fs::exists(folder / component, ec)) return component;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), component.c_str()) == 0) return name;
    }
    return component;
}

}  // namespace

std::string executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return withTrailingSlash(exe.parent_path().string());
}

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

}  // namespace platform
