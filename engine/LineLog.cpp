#include "engine/LineLog.h"

#include <cstdio>

// Script error texts end in a line feed of their own; the file gives every entry its line end, so
// that one is dropped rather than written as an empty line.
void LineLog::append(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    lines_.emplace_back(text.substr(0, kMaxLineLength));
}

void LineLog::writeTo(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        for (const std::string& line : lines_) std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
    lines_.clear();
}
