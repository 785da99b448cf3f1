#include "engine/LineLog.h"

#include <cstdio>

void LineLog::append(std::string_view text) {
    lines_.emplace_back(text.substr(0, kMaxLineLength));
}

void LineLog::writeTo(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        for (const std::string& line : lines_) std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
    lines_.clear();
}
