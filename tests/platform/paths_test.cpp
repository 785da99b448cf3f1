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
    EXPECT_EQ(platform::resolveCaseInsensitive(folder, platform::portableName("data\\levels\\level1.orv")),
              (root / "Data" / "Levels" / "Level1.ORV").string());
}

TEST_F(CaseInsensitivePaths, MissingFileStaysMissing) {
    const std::string path = platform::resolveCaseInsensitive(folder, "data/none.orv");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(path, (root / "Data" / "none.orv").string());
}

TEST(Paths, NamesThatLeaveTheirFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"data/level.orv", false}, {"data/../textures/sky.png", false}, {"./a/./b", false},
        {"a/b/../../c", false},    {"../outside.orv", true},            {"data/../../outside", true},
        {"/etc/passwd", true},     {"a/../..", true},                   {"", false},
    };
    for (const auto& [name, leaves] : cases) EXPECT_EQ(platform::leavesFolder(name), leaves) << name;
}

TEST(Paths, TrailingSlashIsExactlyOne) {
    EXPECT_EQ(platform::withTrailingSlash("/a/b"), "/a/b/");
    EXPECT_EQ(platform::withTrailingSlash("/a/b//"), "/a/b/");
    EXPECT_EQ(platform::withTrailingSlash("/"), "/");
    EXPECT_EQ(platform::withTrailingSlash(""), "");
}

TEST(Paths, ExecutableFolderIsAFolder) {
    const std::string folder = platform::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
