#pragma once

#include <optional>
#include <string>

namespace platform {

// The folder of the running executable, ending in '/'; empty when it cannot be read.
std::string executableFolder();

// Makes a folder name end in exactly one '/'; an empty name stays empty.
std::string withTrailingSlash(std::string folder);

// A name as written in a data file or script: backslashes become '/'.
std::string portableName(std::string name);

// Whether a relative name climbs out of the folder it is relative to ("../x", "a/../../x"), or is
// absolute. Read lexically: ".." inside the folder ("a/../b") stays in.
bool leavesFolder(const std::string& relativeName);

// Whether `path` really lies inside `folder` once every symbolic link on the way is followed, a
// dangling one included (a write through it would create its target). A link that leads out of
// the folder is refused like a ".." that climbs out.
bool reallyInside(const std::string& folder, const std::string& path);

// The path of a name that content gives relative to `folder`: resolved case-insensitively, and
// nothing when it leaves the folder, lexically or through a symbolic link.
std::optional<std::string> resolveInside(const std::string& folder, const std::string& relativeName);

// folder + relative name, where each component that does not exist under its exact name takes a
// case-insensitive match in its folder, so content written on a case-insensitive file system runs
// unchanged. Components with no match stay as written (the open then fails as it should).
std::string resolveCaseInsensitive(const std::string& folder, const std::string& relativeName);

}  // namespace platform
