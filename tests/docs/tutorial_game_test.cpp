// The tutorial page shows each game file as the finished game holds it; the finished game starts,
// shows its menu, loads its level with the patrolling guard and the sign trigger, plays and shuts
// down with nothing but progress in errors.log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ORVAL_SOURCE_DIR;

// Words that open every failure line the engine writes to errors.log.
constexpr const char* kFailureStarts[] = {"Could",      "Failed",    "Error",     "Runtime Error", "Parse Error",
                                          "Low Level", "No Sound",  "Height Map", "Render Targets", "Terrain",
                                          "Particle"};

class TutorialGame : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orval-tutorial-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::copy(kSource / "docs" / "tutorial" / "game", root, fs::copy_options::recursive);
        // The tutorial's first step copies the engine's default effects into the game.
        fs::copy(kSource / "game" / "shaders", root / "shaders", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }

    int run(const std::string& args) const {
        const std::string command = std::string(ORVAL_EXECUTABLE) + " " + args + " --root '" + root.string() +
                                    "' --headless > '" + (root / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> errorsLog() const {
        std::ifstream in(root / "errors.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root;
};

bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

TEST_F(TutorialGame, MenuStartsTheLevelAndTheGameRunsCleanly) {
    // 100 ms frames: the menu starts the level after three idle seconds, then the game plays three more.
    ASSERT_EQ(run("W4 --fixed-step 100 --frames 60"), 0);
    const std::vector<std::string> log = errorsLog();
    ASSERT_FALSE(log.empty()) << "no errors.log";
    for (const std::string& line : log) {
        for (const char* start : kFailureStarts) EXPECT_NE(line.rfind(start, 0), 0u) << line;
    }
    for (const char* progress : {"Engine Initiated Successfully.", "Loading Level:", "level.orv", "Found Pawn Data.",
                                 "Found Points Data.", "Found Trigger Data.", "Found Physics Data.",
                                 "Shutting Down Engine."}) {
        EXPECT_TRUE(contains(log, progress)) << progress;
    }
}

struct ShownFile {
    std::string path;
    std::string text;
    int line = 0;
};

// The plain fenced blocks of the tutorial page, each with the first game file (`data/...` or
// `scripts/...` in backticks) named in the prose since the block before it.
std::vector<ShownFile> shownFiles(const fs::path& page) {
    static const std::regex named("`((?:data|scripts)/[A-Za-z0-9_.]+)`");
    std::vector<ShownFile> shown;
    std::ifstream in(page);
    std::string prosePath;
    ShownFile* open = nullptr;
    bool inOtherBlock = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("```", 0) == 0) {
            if (open || inOtherBlock) {
                open = nullptr;
                inOtherBlock = false;
                prosePath.clear();
            } else if (line == "```" && !prosePath.empty()) {
                shown.push_back({prosePath, "", number});
                open = &shown.back();
            } else {
                inOtherBlock = true;
            }
            continue;
        }
        std::smatch match;
        if (open) {
            open->text += line + "\n";
        } else if (!inOtherBlock && prosePath.empty() && std::regex_search(line, match, named)) {
            prosePath = match[1];
        }
    }
    return shown;
}

TEST(TutorialPage, ShowsEachFileAsTheFinishedGameHasIt) {
    const fs::path tutorial = kSource / "docs" / "tutorial";
    const std::vector<ShownFile> shown = shownFiles(tutorial / "README.md");
    EXPECT_GE(shown.size(), 10u) << "the page shows fewer game files than it builds";
    for (const ShownFile& file : shown) {
        SCOPED_TRACE("README.md:" + std::to_string(file.line) + " " + file.path);
        std::ifstream in(tutorial / "game" / file.path);
        ASSERT_TRUE(in) << "not in the finished game";
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), file.text);
    }
}

}  // namespace
