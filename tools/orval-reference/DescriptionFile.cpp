/*
 * Parses description files line by line into entries, heading groups and group notes, and reads
 * whole files as text. Each line is trimmed first. It is then tried as a "## " heading, a "> "
 * note, a comment or blank, and only then as an entry split at " | ".
 */
#include "DescriptionFile.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // Cells split only at a bar with a space on each side, so "a|b" stays one cell and "k | x | y"
    // gives three.
    for (std::size_t bar = line.find(" | "); bar != std::string::npos; bar = line.find(" | ", start)) {
        cells.push_back(trimmed(line.substr(start, bar - start)));
        start = bar + 3;
    }
    cells.push_back(trimmed(line.substr(start)));
    return cells;
}

}  // namespace

const DescriptionEntry* DescriptionFile::find(const std::string& key) const {
    for (const DescriptionEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

bool readDescriptionFile(const std::string& path, std::size_t cellCount, DescriptionFile& file) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return false;
    }
    file.path = path;
    std::set<std::string> keys;
    std::string group;
    std::string line;
    bool ok = true;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.rfind("## ", 0) == 0) {
            group = text.substr(3);
            continue;
        }
        if (text.rfind("> ", 0) == 0) {
            // Notes under one heading join with single spaces; notes before any heading gather
            // under the empty group name.
            file.groupNotes[group] += (file.groupNotes[group].empty() ? "" : " ") + text.substr(2);
            continue;
        }
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> cells = splitCells(text);
        // The key counts as a cell, so a file read with cellCount 2 needs three cells a line. A
        // bad line is skipped, but reading goes on so that every fault is reported.
        if (cells.size() != cellCount + 1) {
            std::cerr << path << ":" << number << ": expected " << cellCount + 1 << " cells split by \" | \", found "
                      << cells.size() << "\n";
            ok = false;
            continue;
        }
        // A repeated key still becomes an entry, so find returns the first one.
        if (!keys.insert(cells[0]).second) {
            std::cerr << path << ":" << number << ": \"" << cells[0] << "\" is described twice\n";
            ok = false;
        }
        const std::string key = cells[0];
        cells.erase(cells.begin());
        file.entries.push_back({key, std::move(cells), group, number});
    }
    return ok;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
