/*
 * Tests how game-relative names map to real files on a case-sensitive file system.
 * resolveCaseInsensitive matches each path component regardless of case. leavesFolder judges a
 * name by its text alone. resolveInside follows symbolic links so that only names whose real
 * target lies inside the game folder resolve. Each fixture builds a per-process tree in the
 * temporary directory and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

class CaseInsensitivePaths : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orval-paths-" + std::to_string(::getpid()));
        fs::create_directories(root / "Data" / "Levels");
        std::ofstream(root / "Data" / "Levels" / "Level1.ORV") << "x";
        // The trailing slash lets expected paths be built as folder plus name.
        folder = platform::withTrailingSlash(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    std::string folder;
};

TEST_F(CaseInsensitivePaths, ExactNameWins) {
    EXPECT_EQ(platform::resolveCaseInsensitive(folder, "Data/Levels/Level1.ORV"), folder + "Data/Levels/Level1.ORV");
}

TEST_F(CaseInsensitivePaths, EveryComponentMatchesIgnoringCase) {
    // The backslashed name goes through portableName first, and each component then takes the case
    // found on disk.
    EXPECT_EQ(platform::resolveCaseInsensitive(folder, platform::portableName("data\\levels\\level1.orv")),
              (root / "Data" / "Levels" / "Level1.ORV").string());
}

TEST_F(CaseInsensitivePaths, MissingFileStaysMissing) {
    const std::string path = platform::resolveCaseInsensitive(folder, "data/none.orv");
    EXPECT_FALSE(fs::exists(path));
    // Components that exist take their on-disk case, while the unmatched last one is kept as
    // written.
    EXPECT_EQ(path, (root / "Data" / "none.orv").string());
}

TEST(Paths, NamesThatLeaveTheirFolder) {
    // A ".." that stays within the name's own depth counts as inside. A name that climbs above its
    // start, or is absolute, leaves. The empty name does not leave.
    const std::pair<const char*, bool> cases[] = {
        {"data/level.orv", false}, {"data/../textures/sky.png", false}, {"./a/./b", false},
        {"a/b/../../c", false},    {"../outside.orv", true},            {"data/../../outside", true},
        {"/etc/passwd", true},     {"a/../..", true},                   {"", false},
    };
    for (const auto& [name, leaves] : cases) EXPECT_EQ(platform::leavesFolder(name), leaves) << name;
}

// A game folder whose links lead in and out of it: a link is judged by where it really leads,
// even when its target does not exist yet (a write would create it outside).
class LinkedGameFolder : public testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("orval-links-" + std::to_string(::getpid()));
        root = base / "game";
        fs::create_directories(root / "data");
        fs::create_directories(base / "elsewhere");
        std::ofstream(root / "data" / "keys.txt") << "x";
        std::ofstream(base / "elsewhere" / "secret.txt") << "x";
        // Each link below tests one case: out to a file, out to a folder, out to a file that does
        // not exist, out through a relative target, within the folder, and a pair that point at
        // each other.
        fs::create_symlink(base / "elsewhere" / "secret.txt", root / "data" / "out_file");
        fs::create_symlink(base / "elsewhere", root / "data" / "out_dir");
        fs::create_symlink(base / "elsewhere" / "new.txt", root / "data" / "out_dangling");
        // The target is relative to data, so two levels up reaches base.
        fs::create_symlink("../../elsewhere/secret.txt", root / "data" / "out_relative");
        fs::create_symlink("keys.txt", root / "data" / "in_file");
        fs::create_symlink("loop_b", root / "data" / "loop_a");
        fs::create_symlink("loop_a", root / "data" / "loop_b");
        folder = platform::withTrailingSlash(root.string());
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
    fs::path root;
    std::string folder;
};

TEST_F(LinkedGameFolder, NamesResolveOnlyWhereTheyReallyStayInside) {
    // A name with no file yet, such as data/new.txt, still resolves, while a dangling link out, a
    // loop, and ".." past the root do not.
    const std::pair<const char*, bool> cases[] = {
        {"data/keys.txt", true},         {"data/new.txt", true},           {"data/in_file", true},
        {"data/out_file", false},        {"data/out_dir/secret.txt", false}, {"data/out_dangling", false},
        {"data/out_relative", false},    {"data/loop_a", false},           {"data/../../elsewhere/secret.txt", false},
    };
    for (const auto& [name, inside] : cases) {
        EXPECT_EQ(platform::resolveInside(folder, name).has_value(), inside) << name;
    }
}

TEST(Paths, TrailingSlashIsExactlyOne) {
    EXPECT_EQ(platform::withTrailingSlash("/a/b"), "/a/b/");
    // Extra trailing slashes collapse to one, and the empty string stays empty instead of becoming
    // the root.
    EXPECT_EQ(platform::withTrailingSlash("/a/b//"), "/a/b/");
    EXPECT_EQ(platform::withTrailingSlash("/"), "/");
    EXPECT_EQ(platform::withTrailingSlash(""), "");
}

TEST(Paths, ExecutableFolderIsAFolder) {
    const std::string folder = platform::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder must exist and end in a slash, so names can be appended to it directly.
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
