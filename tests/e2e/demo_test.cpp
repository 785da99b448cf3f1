#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>

#include "RunEngine.h"

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The shipped demo game, copied so the runs' logs stay out of the source tree.
class DemoRun : public EngineRun {
protected:
    void SetUp() override {
        EngineRun::SetUp();
        useDemoGame();
    }
    void TearDown() override {
        if (pixels) stbi_image_free(pixels);
        EngineRun::TearDown();
    }

    // Runs `frames` frames of 50 ms each and loads the last one.
    void runFrames(int frames) {
        const auto shot = root / "shot.png";
        ASSERT_EQ(run("--fixed-step 50 --frames " + std::to_string(frames) + " --screenshot '" + shot.string() + "'"),
                  0);
        int channels = 0;
        pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << "no screenshot";
    }

    // The mean colour of a rectangle of the last frame, channels 0..255.
    Rgb mean(int x0, int y0, int x1, int y1) const {
        Rgb sum;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + (y * width + x) * 3;
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
            }
        }
        const double count = static_cast<double>((x1 - x0) * (y1 - y0));
        return {sum.r / count, sum.g / count, sum.b / count};
    }

    bool logged(const std::string& line) const {
        const auto lines = readLines("errors.log");
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
};

// The title is warm yellow on the dark background; the two buttons are lighter blue panels.
TEST_F(DemoRun, MenuShowsTheTitleAndBothButtons) {
    runFrames(10);
    const Rgb title = mean(250, 85, 390, 120);
    const Rgb play = mean(200, 215, 440, 265);
    const Rgb quit = mean(200, 305, 440, 355);
    const Rgb background = mean(20, 400, 180, 470);
    EXPECT_GT(title.r, background.r + 60);
    EXPECT_GT(title.r, title.b + 40);
    for (const Rgb& button : {play, quit}) {
        EXPECT_GT(button.b, background.b + 30);
        EXPECT_GT(button.b, button.r);
    }
    EXPECT_FALSE(logged("Failed to Load Level."));
}

// Left alone, the menu starts the level: sky above the horizon, fogged green land below it.
TEST_F(DemoRun, LevelShowsSkyAboveAndTerrainBelow) {
    runFrames(110);
    EXPECT_TRUE(logged("level1.orv"));
    EXPECT_FALSE(logged("Failed to Load Level."));
    const Rgb sky = mean(0, 0, width, height / 5);
    const Rgb ground = mean(0, height * 4 / 5, width, height);
    EXPECT_GT(sky.b, sky.r + 30);
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(ground.g, ground.b + 30);
    EXPECT_GT(ground.g, ground.r);
}

struct BrokenContent {
    const char* name;
    const char* file;  // relative to the game root; replaced or removed
    const char* content;  // nullptr: removed
    std::vector<std::string> lines;  // logged before the level is given up
};

class BrokenDemo : public DemoRun, public testing::WithParamInterface<BrokenContent> {};

// A level that cannot load ends the run cleanly: its messages, the level's failure, the shutdown.
TEST_P(BrokenDemo, EndsCleanlyWithTheMessages) {
    const BrokenContent& c = GetParam();
    if (c.content) {
        std::ofstream(root / c.file) << c.content;
    } else {
        std::filesystem::remove(root / c.file);
    }
    ASSERT_EQ(run("--fixed-step 50 --frames 400"), 0);
    const auto lines = readLines("errors.log");
    for (const std::string& line : c.lines) EXPECT_TRUE(logged(line)) << line;
    EXPECT_TRUE(logged("Failed to Load Level."));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Shutting Down Engine.");
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenDemo,
    testing::Values(BrokenContent{"missing_height_map", "textures/heightmap.png", nullptr, {"Could Not Load Terrain"}},
                    BrokenContent{"short_height_map", "data/terrain1.orv",
                                  "SCALE# 1 SPACING# 2 TERRAIN# button_play.png dirt.png grass.png sand.png rock.png "
                                  "none none",
                                  {"Height Map Smaller Than 960 x 960:", "button_play.png", "Could Not Load Terrain"}},
                    BrokenContent{"missing_terrain_texture", "textures/rock.png", nullptr, {"Could Not Load Terrain"}},
                    BrokenContent{"missing_sky_face", "textures/sky_front.png", nullptr, {"Failed to Load SkyBox."}},
                    BrokenContent{"missing_world_file", "data/world1.orv", nullptr, {"Could Not Load World"}},
                    BrokenContent{"missing_detail_texture", "textures/detail.png", nullptr,
                                  {"Could Not Load Texture:", "detail.png", "Could Not Load World"}},
                    BrokenContent{"missing_model", "models/rock.x", nullptr,
                                  {"Could Not Load Model:", "rock.x", "Could Not Load World"}},
                    BrokenContent{"missing_pawn_model", "models/figure.x", nullptr,
                                  {"Could Not Load Pawn:", "Guard1", "Could Not Load Pawns"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
