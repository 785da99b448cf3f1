#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A text file of descriptions, one entry a line: a key, then cells split at " | ". Lines that start
// with '#' and empty lines are comments, except "## Heading" lines, which open a group of entries.
struct DescriptionEntry {
    std::string key;
    std::vector<std::string> cells;
    std::string group;
    int line = 0;
};

struct DescriptionFile {
    std::string path;
    std::vector<DescriptionEntry> entries;
    std::map<std::string, std::string> groupNotes;  // text of "> note" lines under a heading

    const DescriptionEntry* find(const std::string& key) const;
};

// Reads the file; false with a message on standard error when it cannot be read, when an entry has
// not `cellCount` cells or when a key appears twice.
bool readDescriptionFile(const std::string& path, std::size_t cellCount, DescriptionFile& file);

// The whole text of a file; empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);
