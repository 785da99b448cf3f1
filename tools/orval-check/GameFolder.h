#pragma once

#include <string>

// A game folder as the engine sees it: names from data files and scripts resolve under a media
// sub-folder with backslashes read as separators and case ignored where the exact name is missing.
class GameFolder {
public:
    explicit GameFolder(std::string root);

    // The path the engine would open for `name` in `subFolder`; empty when the name climbs out of the
    // game folder, which the engine refuses.
    std::string resolve(const std::string& subFolder, const std::string& name) const;
    // Whether `name` in `subFolder` reaches a regular file.
    bool hasFile(const std::string& subFolder, const std::string& name) const;
    // "data/level1.orv": how a finding names a file, relative to the game folder.
    static std::string shown(const std::string& subFolder, const std::string& name);

private:
    std::string root_;
};
