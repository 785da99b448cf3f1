/*
 * Tests the SaveBumpMap script command on a device fixture. A 4x4 PNG with an alpha ramp is loaded
 * into texture slot 0, the script asks for its normal map to be saved, and the saved image's RGB
 * is compared with the normal map that the texture list holds. A save that succeeds still posts a
 * quit. An unknown texture does nothing. A target outside the game root logs two lines and quits
 * without writing.
 */
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "ScriptFixture.h"
#include "core/TextureList.h"
#include "gfx/Texture.h"

namespace {

struct BumpMapCase {
    const char* name;
    const char* texture;
    std::string file;
    const char* savedAs;  // where the image lands inside the game root; null when nothing is saved
    bool quits;
};

void PrintTo(const BumpMapCase& c, std::ostream* out) { *out << c.name; }

class SaveBumpMap : public DeviceScriptFixture, public testing::WithParamInterface<BumpMapCase> {
protected:
    void SetUp() override {
        DeviceScriptFixture::SetUp();
        std::filesystem::create_directories(root / "textures");
        // An alpha ramp, so the normal map differs from the colour texture and from a flat map.
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 4; ++y) {
            // Colour is constant at 200, 100, 50, and alpha runs 0, 80, 160, 240 across each row.
            for (int x = 0; x < 4; ++x) pixels.insert(pixels.end(), {200, 100, 50, static_cast<unsigned char>(x * 80)});
        }
        // The row stride of 16 is 4 pixels of 4 bytes each.
        ASSERT_TRUE(stbi_write_png((root / "textures" / "ramp.png").c_str(), 4, 4, 4, pixels.data(), 16));
        slot = engine->textures->load(*engine, "ramp.png");
        ASSERT_EQ(slot, 0);
    }

    // The normal map's colours as the saved image should hold them, 0xRRGGBB.
    std::vector<std::uint32_t> normalMapColours() const {
        std::vector<std::uint32_t> argb;
        EXPECT_TRUE(engine->textures->normalMap(slot)->readArgb(argb));
        // Alpha is cleared because the saved image is compared as RGB only.
        for (std::uint32_t& p : argb) p &= 0x00FFFFFF;
        return argb;
    }

    static std::vector<std::uint32_t> imageColours(const std::filesystem::path& path, int& width, int& height) {
        int channels = 0;
        // Asking for 3 channels makes every pixel three bytes whatever the file holds. A failed
        // load returns an empty list, which then fails the comparison.
        unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
        std::vector<std::uint32_t> colours;
        if (!rgb) return colours;
        for (int i = 0; i < width * height; ++i) {
            colours.push_back(std::uint32_t(rgb[i * 3]) << 16 | std::uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2]);
        }
        stbi_image_free(rgb);
        return colours;
    }

    int slot = -1;
};

TEST_P(SaveBumpMap, SavesTheNormalMapAndEndsTheProgram) {
    const BumpMapCase& c = GetParam();
    // A file one level above the root; no case may create it.
    const std::filesystem::path outside = root.parent_path() / "b.bmp";
    std::filesystem::remove(outside);
    ASSERT_TRUE(load(std::string("INIT [() { SaveBumpMap(\"") + c.texture + "\", \"" + c.file + "\"); }]"));
    const std::size_t linesBefore = engine->messageLog.count();
    script->runOrder();

    EXPECT_EQ(quitPosted(), c.quits);
    EXPECT_FALSE(std::filesystem::exists(outside));
    if (c.savedAs) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint32_t> saved = imageColours(root / c.savedAs, width, height);
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 4);
        EXPECT_EQ(saved, normalMapColours());
        // A successful save adds no log line.
        EXPECT_EQ(engine->messageLog.count(), linesBefore);
    } else if (c.quits) {
        const auto& lines = engine->messageLog.lines();
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                  (std::vector<std::string>{"Could Not Save Bump Map:", c.file}));
    } else {
        EXPECT_EQ(engine->messageLog.count(), linesBefore);
    }
    if (!c.savedAs) {
        EXPECT_FALSE(std::filesystem::exists(root / "bump.bmp"));
    }
}

// The cut keeps the first 31 characters and drops ".bmp", so the saved file has no extension.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveBumpMap,
    testing::Values(BumpMapCase{"saved", "ramp.png", "bump.bmp", "bump.bmp", true},
                    BumpMapCase{"file_name_cut", "ramp.png", std::string(31, 'b') + ".bmp", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                true},
                    BumpMapCase{"unknown_texture", "other.png", "bump.bmp", nullptr, false},
                    BumpMapCase{"outside_the_game_root", "ramp.png", "../b.bmp", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
