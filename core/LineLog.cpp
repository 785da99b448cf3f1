#include "core/LineLog.h"

#include <cstdio>

// A text is kept as given, line feeds included: a script error text that ends in one shows as its
// line and an empty line in the file, which is how those errors have always read.
void LineLog::append(std::string_view text) { lines_.emplace_back(text.substr(0, kMaxLineLength)); }

void LineLog::writeTo(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        for (const std::string& line : lines_) std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
    lines_.clear();
}
