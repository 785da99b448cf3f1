#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/WindowTitle.h"

namespace {

std::filesystem::path writeTemp(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("orval-title-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The title is the rest of the "TITLE#" line, blanks inside kept and around it dropped; the last
// such line wins, an empty one keeps what was there, and no line leaves the engine's name.
TEST(WindowTitle, IsTheRestOfTheTitleLine) {
    const struct {
        const char* name;
        std::string file;
        std::string title;
    } cases[] = {
        {"words", "MAXPAWNS# 9\nTITLE#   Lost Valley  Demo \t\r\nMENU# menu.s", "Lost Valley  Demo"},
        {"after other keys on its line", "MAXPAWNS# 9 TITLE# Valley", "Valley"},
        {"last wins", "TITLE# First\nTITLE# Second", "Second"},
        {"empty keeps the last", "TITLE# First\nTITLE#   \n", "First"},
        {"none", "MAXPAWNS# 9", kDefaultWindowTitle},
        {"only a longer key", "SUBTITLE# Nope", kDefaultWindowTitle},
        {"cut", "TITLE# " + std::string(80, 'x'), std::string(kMaxWindowTitleLength, 'x')},
    };
    for (const auto& c : cases) {
        const auto path = writeTemp(c.file);
        EXPECT_EQ(readWindowTitle(path.string()), c.title) << c.name;
        std::filesystem::remove(path);
    }
    EXPECT_EQ(readWindowTitle("/nonexistent/configure.orv"), kDefaultWindowTitle);
}

}  // namespace
