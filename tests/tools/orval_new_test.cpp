/*
 * Tests the game-making tool at three levels: gameTitle directly, makeGame against a scratch
 * folder, and the installed tools run through the shell. The NewGame fixture gives each test its
 * own folder under the system temp directory, named from the process id and the test name. That
 * folder is wiped before the test and removed afterwards only if the test passed, so a failing run
 * leaves its files for inspection. Shell commands go through std::system, and their exit status is
 * read only when the child exited normally.
 */
#include "tools/orval-new/GameTemplate.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One folder argument and the title gameTitle must make from it.
struct TitleCase {
    const char* folder;
    const char* title;
};

TEST(GameTitle, KeepsOnlyWhatAScriptTextCanHold) {
    // Parent folders and a trailing slash drop away, a quote and a semicolon each become a space,
    // and surrounding blanks are trimmed. A name whose bytes leave nothing usable falls back to
    // "New Game", and a long name is cut to its first 31 characters.
    const TitleCase cases[] = {
        {"mygame", "mygame"},
        {"/tmp/games/My Game/", "My Game"},
        {"quote\"and;semicolon", "quote and semicolon"},
        {"  padded-name_2  ", "padded-name_2"},
        {"\xc3\xa9\xc3\xa9", "New Game"},
        {"a-very-long-game-name-that-goes-on-and-on", "a-very-long-game-name-that-goes"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(gameTitle(c.folder), c.title) << c.folder;
}

class NewGame : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep separate tests and concurrent runs out of each
        // other's folders; remove_all clears a folder kept by an earlier failed run with the same
        // name.
        scratch = fs::temp_directory_path() / ("orval-new-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override {
        // A failed test keeps its folder, so the made files and install.txt can be inspected.
        if (!HasFailure()) fs::remove_all(scratch);
    }

    static int shell(const std::string& command) {
        const int status = std::system(command.c_str());
        // A child ended by a signal reports -1, which no expected status here matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Lines come without their line ends; a file that cannot be opened gives an empty vector.
    static std::vector<std::string> lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    fs::path scratch;
};

TEST_F(NewGame, RefusesAFolderThatHoldsSomethingAndLeavesItAlone) {
    const fs::path existing = scratch / "mine";
    fs::create_directories(existing);
    std::ofstream(existing / "notes.txt") << "keep me";
    std::string problem;
    // makeGame must fail and say why in problem, touch neither the existing file nor its content,
    // and add none of the template's folders.
    EXPECT_FALSE(makeGame(ORVAL_TEMPLATE_DIR, existing, problem));
    EXPECT_NE(problem.find("not an empty folder"), std::string::npos);
    EXPECT_EQ(lines(existing / "notes.txt"), std::vector<std::string>{"keep me"});
    EXPECT_FALSE(fs::exists(existing / "data"));
}

TEST_F(NewGame, FillsAnEmptyFolderAndTitlesItsMenu) {
    const fs::path target = scratch / "Hill Walk";
    fs::create_directories(target);
    std::string problem;
    // The folder name becomes the title: it replaces the @GAME_TITLE@ placeholder in menu.s as a
    // quoted string and fills the TITLE# line of configure.orv.
    ASSERT_TRUE(makeGame(ORVAL_TEMPLATE_DIR, target, problem)) << problem;
    EXPECT_TRUE(fs::exists(target / "shaders" / "terrain.fx"));
    EXPECT_TRUE(fs::exists(target / "textures" / "heightmap.png"));
    std::ifstream menu(target / "scripts" / "menu.s");
    const std::string text{std::istreambuf_iterator<char>(menu), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"Hill Walk\""), std::string::npos);
    EXPECT_EQ(text.find("@GAME_TITLE@"), std::string::npos);
    EXPECT_EQ(lines(target / "data" / "configure.orv").front(), "TITLE#          Hill Walk");
}

// What a user gets from `cmake --install`: the installed orval-new makes a game that the installed
// engine starts and plays: the menu starts the level by itself when nobody moves the mouse.
TEST_F(NewGame, InstalledTreeMakesAGameThatRunsHeadless) {
    // The build tree is installed into a private prefix, with its output kept in install.txt, so
    // the tools run from where a user would run them.
    const fs::path prefix = scratch / "prefix";
    ASSERT_EQ(shell(std::string(CMAKE_COMMAND) + " --install '" + ORVAL_BINARY_DIR + "' --prefix '" +
                    prefix.string() + "' > '" + (scratch / "install.txt").string() + "' 2>&1"),
              0);
    EXPECT_TRUE(fs::exists(prefix / "share" / "orval" / "shaders" / "water.fx"));
    EXPECT_TRUE(fs::exists(prefix / "bin" / "orval-script"));

    const fs::path game = scratch / "first";
    // orval-new is given a path that does not exist yet, and orval-check must then accept the game
    // it made.
    ASSERT_EQ(shell("'" + (prefix / "bin" / "orval-new").string() + "' '" + game.string() + "' > /dev/null"), 0);
    EXPECT_EQ(shell("'" + (prefix / "bin" / "orval-check").string() + "' '" + game.string() + "'"), 0);
    // The null OpenAL driver means no sound device is needed; the engine must exit with 0 after
    // the given number of frames.
    ASSERT_EQ(shell("ALSOFT_DRIVERS=null '" + (prefix / "bin" / "orval").string() + "' W4 --root '" +
                    game.string() + "' --headless --fixed-step 50 --frames 110 > /dev/null 2>&1"),
              0);

    // The engine writes errors.log into the game root, and each expected message must equal a
    // whole line.
    const std::vector<std::string> log = lines(game / "errors.log");
    const auto has = [&](const std::string& text) { return std::find(log.begin(), log.end(), text) != log.end(); };
    EXPECT_TRUE(has("Engine Initiated Successfully."));
    EXPECT_TRUE(has("Loading Level:"));
    EXPECT_TRUE(has("Found Terrain Data."));
    // rfind from position 0 only tests whether a line starts with the text, so any line beginning
    // with "Could Not" or "Failed" fails the test and is printed.
    for (const std::string& line : log) {
        EXPECT_EQ(line.rfind("Could Not", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("Failed", 0), std::string::npos) << line;
    }
}

} // namespace
