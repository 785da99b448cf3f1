/*
 * Runs the make-content executable as a separate process and checks what it writes under the game
 * folder it is given. Every image in expectedImages must decode with stb_image at the listed size
 * and channel count, and the textures folder must hold nothing else. Two runs into different
 * folders must produce byte-identical images and models, and a run with no usable output folder
 * must exit nonzero. Each test works in its own mkdtemp folder, which TearDown removes.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ExpectedImage {
    const char* name;
    int width;
    int height;
    int channels;
};

// Image names with the width, height and channels stb_image reports for them; 1, 3 and 4 channels
// are grey, RGB and RGBA, and the .bmp lightmaps go through the same loader.
const ExpectedImage expectedImages[] = {
    {"heightmap.png", 960, 960, 1},
    {"grass.png", 256, 256, 3},
    {"rock.png", 256, 256, 3},
    {"dirt.png", 256, 256, 3},
    {"sand.png", 256, 256, 3},
    {"sky_front.png", 256, 256, 3},
    {"sky_back.png", 256, 256, 3},
    {"sky_left.png", 256, 256, 3},
    {"sky_right.png", 256, 256, 3},
    {"sky_top.png", 256, 256, 3},
    {"sky_bottom.png", 256, 256, 3},
    {"menu_back.png", 512, 512, 4},
    {"button_play.png", 256, 64, 4},
    {"button_play_hover.png", 256, 64, 4},
    {"button_quit.png", 256, 64, 4},
    {"button_quit_hover.png", 256, 64, 4},
    {"stonewall.png", 256, 256, 4},
    {"detail.png", 128, 128, 1},
    {"rock_lightmap.bmp", 64, 64, 3},
    {"stonewall_lightmap.bmp", 64, 64, 3},
    {"figure.png", 64, 64, 3},
    {"figure_lightmap.bmp", 64, 64, 3},
    {"smoke.png", 64, 64, 4},
    {"dust.png", 64, 64, 4},
    {"spark.png", 64, 64, 4},
    {"crate.png", 64, 64, 3},
    {"barrel.png", 64, 64, 3},
    {"crate_lightmap.bmp", 64, 64, 3},
    {"barrel_lightmap.bmp", 64, 64, 3},
    {"rifle.png", 64, 64, 4},
    {"bark.png", 64, 128, 3},
    {"leaves.png", 128, 128, 4},
    {"grass_tuft.png", 64, 64, 4},
    {"floor_grass.png", 64, 64, 4},
    {"water.png", 128, 128, 3},
    {"caustics.png", 128, 128, 3},
    {"bark_lightmap.bmp", 32, 32, 3},
    {"leaves_lightmap.bmp", 32, 32, 3},
    {"button_controls.png", 256, 64, 4},
    {"button_controls_hover.png", 256, 64, 4},
    {"button_resume.png", 256, 64, 4},
    {"button_resume_hover.png", 256, 64, 4},
    {"button_menu.png", 256, 64, 4},
    {"button_menu_hover.png", 256, 64, 4},
    {"button_back.png", 256, 64, 4},
    {"button_back_hover.png", 256, 64, 4},
    {"crosshair.png", 32, 32, 4},
    {"hurt.png", 128, 128, 4},
    {"hud_panel.png", 256, 64, 4},
};

// Models are checked only for being non-empty and repeatable byte for byte; their contents are not
// parsed.
const char* const expectedModels[] = {"rock.x",    "stonewall.x", "stonewall.col", "figure.x",    "figure_head.x", "crate.x",
                                     "barrel.x",  "rifle.x",     "tree.x",        "tree_far.x", "water_tile.x"};

// Runs the generator with the given argument text and returns its exit status.
int runMakeContent(const std::string& arguments)
{
    // MAKE_CONTENT_EXECUTABLE comes from the build; the path is single-quoted for the shell and
    // all output is discarded, so only the exit status reports failure.
    const std::string command = std::string("'") + MAKE_CONTENT_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A process ended by a signal reports -1 instead of an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& path)
{
    // Wraps the path in single quotes so that spaces survive the shell.
    return "'" + path.string() + "'";
}

std::vector<char> fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which the callers treat as failure.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class MakeContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "make-content-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so pattern then holds the
        // real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }

    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(MakeContentTest, WritesEveryImageWithItsSizeAndChannels)
{
    ASSERT_EQ(runMakeContent(quoted(root / "game")), 0);

    const fs::path textures = root / "game" / "textures";
    for (const ExpectedImage& expected : expectedImages) {
        SCOPED_TRACE(expected.name);
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load((textures / expected.name).c_str(), &width, &height, &channels, 0);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        stbi_image_free(pixels);
        EXPECT_EQ(width, expected.width);
        EXPECT_EQ(height, expected.height);
        EXPECT_EQ(channels, expected.channels);
    }
    // Counting the directory entries catches extra files the list does not name.
    const auto written = std::distance(fs::directory_iterator(textures), fs::directory_iterator());
    EXPECT_EQ(written, static_cast<std::ptrdiff_t>(std::size(expectedImages)));
}

TEST_F(MakeContentTest, TwoRunsWriteIdenticalBytes)
{
    // Writing into separate folders means the second run cannot simply find the first run's files.
    ASSERT_EQ(runMakeContent(quoted(root / "first")), 0);
    ASSERT_EQ(runMakeContent(quoted(root / "second")), 0);

    for (const ExpectedImage& expected : expectedImages) {
        SCOPED_TRACE(expected.name);
        const std::vector<char> first = fileBytes(root / "first" / "textures" / expected.name);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, fileBytes(root / "second" / "textures" / expected.name));
    }
    for (const char* model : expectedModels) {
        SCOPED_TRACE(model);
        const std::vector<char> first = fileBytes(root / "first" / "models" / model);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, fileBytes(root / "second" / "models" / model));
    }
}

TEST_F(MakeContentTest, FailsWithoutAUsableOutputFolder)
{
    // A regular file where the game folder should be: nothing can be created below it.
    const fs::path blocker = root / "not-a-folder";
    std::ofstream(blocker) << "x";

    EXPECT_NE(runMakeContent(quoted(blocker)), 0);
    // An empty argument gives no output folder at all, which must also fail.
    EXPECT_NE(runMakeContent(""), 0);
}

} // namespace
