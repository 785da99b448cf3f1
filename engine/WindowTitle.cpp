/*
 * Scans the configuration file line by line for the title key, keeping the trimmed text after its
 * last occurrence.
 */
#include "engine/WindowTitle.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

// What follows the key on its line, or nothing when the line holds no key token.
std::string_view titleAfterKey(std::string_view line) {
    // Walks the blank-separated tokens, so the key counts anywhere on the line. For "  X TITLE#
    // My Game " the result is "My Game". At the line's end, npos is clamped to the size.
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        if (line.substr(start, end - start) == kWindowTitleKey) {
            const std::string_view rest = line.substr(end);
            const std::size_t first = rest.find_first_not_of(kBlanks);
            if (first == std::string_view::npos) return {};
            return rest.substr(first, rest.find_last_not_of(kBlanks) - first + 1);
        }
        start = line.find_first_not_of(kBlanks, end);
    }
    return {};
}

}  // namespace

std::string readWindowTitle(const std::string& path) {
    std::string title = kDefaultWindowTitle;
    std::ifstream file(path, std::ios::binary);
    // The file is read in binary, so a CR before the LF stays on the line; it is a blank, so
    // trimming removes it. An empty find leaves the earlier title unchanged.
    for (std::string line; file && std::getline(file, line);) {
        const std::string_view found = titleAfterKey(line);
        if (!found.empty()) title.assign(found.substr(0, kMaxWindowTitleLength));
    }
    return title;
}
