/*
 * Tests the per-level texture list: load returns a slot index or -1, reuses the slot of a name it
 * has already seen, and refuses once config.maxTextures slots are taken. Each test builds a fresh
 * engine with a hash manager and a limit of two slots, then writes small PNGs into textures/. It
 * checks slot numbers, the media and message logs, and the pixels of a colour texture and its
 * normal map. A failed load adds the two-line texture message unless the list is full. resetLevel
 * followed by createLevelObjects forgets every name, so numbering starts again at zero.
 */
#include <stb/stb_image_write.h>

#include <algorithm>

#include "EngineGl.h"
#include "core/HashManager.h"
#include "core/TextureList.h"
#include "gfx/Texture.h"

namespace {

class TextureListTest : public EngineGlFixture {
protected:
    void SetUp() override {
        EngineGlFixture::SetUp();
        std::filesystem::create_directories(root / "textures");
        engine = std::make_unique<Engine>(root.string());
        engine->hashManager = std::make_unique<HashManager>();
        // Two slots, so the third distinct image in FailuresAndTheFullList finds the list full.
        engine->config.maxTextures = 2;
        engine->createLevelObjects();
    }
    void TearDown() override {
        engine.reset();
        EngineGlFixture::TearDown();
    }

    // A 4 x 4 image; with alpha, a left-to-right alpha ramp the normal map can see.
    void writeImage(const std::string& name, bool withAlpha) {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Every texel has the same colour and only alpha varies, 0, 80, 160 and 240 across
                // x, so a normal map built from alpha sees a slope in x alone.
                pixels.insert(pixels.end(), {200, 100, 50});
                if (withAlpha) pixels.push_back(static_cast<unsigned char>(x * 80));
            }
        }
        const int channels = withAlpha ? 4 : 3;
        // Row stride is width times channels: 12 bytes without alpha, 16 with it.
        ASSERT_TRUE(stbi_write_png((root / "textures" / name).c_str(), 4, 4, channels, pixels.data(), 4 * channels));
    }

    long mediaLogCount(const std::string& name) const {
        const auto& lines = engine->mediaLog.lines();
        // Counts entries that end in /name, so a repeat load that adds no entry leaves the count
        // at one.
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.ends_with("/" + name); });
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(TextureListTest, SameNameSameSlotPathLoggedOnce) {
    writeImage("a.png", true);
    EXPECT_EQ(engine->textures->load(*engine, "a.png"), 0);
    // A repeat load finds the name and returns its existing slot without reading or logging the
    // file again.
    EXPECT_EQ(engine->textures->load(*engine, "a.png"), 0);
    EXPECT_EQ(engine->textures->count(), 1);
    EXPECT_EQ(mediaLogCount("a.png"), 1);
    ASSERT_NE(engine->textures->colour(0), nullptr);
    EXPECT_EQ(engine->textures->colour(0)->width(), 4);
}

TEST_F(TextureListTest, NormalMapFromAlphaAndFlatWithoutAlpha) {
    writeImage("ramp.png", true);
    writeImage("flat.png", false);
    const int ramp = engine->textures->load(*engine, "ramp.png");
    const int flat = engine->textures->load(*engine, "flat.png");
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(engine->textures->normalMap(flat)->readArgb(pixels));
    for (const std::uint32_t p : pixels) {
        // With no alpha the map is flat: red stays near 128 and blue near 255, within one step,
        // which is a normal pointing straight out of the surface.
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 1);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 255, 1);
    }
    ASSERT_TRUE(engine->textures->normalMap(ramp)->readArgb(pixels));
    // Pixel 5 is at x = 1, y = 1, inside the ramp, so its red channel moves away from the flat
    // 128.
    EXPECT_NE((pixels[5] >> 16) & 0xFF, 128u) << "a slope in x tilts the normal";
}

TEST_F(TextureListTest, FailuresAndTheFullList) {
    EXPECT_EQ(engine->textures->load(*engine, "missing.png"), -1);
    const auto& lines = engine->messageLog.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Could Not Load Texture:");
    EXPECT_EQ(lines.back(), "missing.png");
    // A failed load takes no slot.
    EXPECT_EQ(engine->textures->count(), 0);

    std::ofstream(root / "textures" / "broken.png") << "not an image";
    EXPECT_EQ(engine->textures->load(*engine, "broken.png"), -1);

    // An empty name builds the textures folder itself; a folder opens as a stream and fails on reading.
    std::filesystem::create_directory(root / "textures" / "folder.png");
    for (const char* folder : {"", "folder.png"})
        EXPECT_EQ(engine->textures->load(*engine, folder), -1) << folder;

    writeImage("a.png", true);
    writeImage("b.png", true);
    writeImage("c.png", true);
    EXPECT_EQ(engine->textures->load(*engine, "a.png"), 0);
    EXPECT_EQ(engine->textures->load(*engine, "b.png"), 1);
    const std::size_t before = engine->messageLog.count();
    // With both slots taken, c.png is refused, and the unchanged message count shows that no
    // message was written.
    EXPECT_EQ(engine->textures->load(*engine, "c.png"), -1);
    EXPECT_EQ(engine->messageLog.count(), before) << "a full list says nothing";
}

// Only BMP, PNG, JPEG, TGA and DDS are read, told by their content whatever the name says.
TEST_F(TextureListTest, ImagesOfOtherFormatsAreRefusedWithTheTextureMessage) {
    const std::pair<const char*, std::string> refused[] = {
        {"radiance.png", std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 4\n\x02\x02")},
        {"anim.bmp", std::string("GIF89a\x04\x00\x04\x00\x00\x00\x00;", 14)},
        {"layers.tga", std::string("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03", 14)},
    };
    // Raised and rebuilt so the refused files and real.jpg don't run into the two-slot limit;
    // real.jpg then takes slot 0 of the new list.
    engine->config.maxTextures = 10;
    engine->createLevelObjects();
    for (const auto& [name, bytes] : refused) {
        // Binary mode and the explicit string lengths keep the embedded zero bytes in the file.
        std::ofstream(root / "textures" / name, std::ios::binary) << bytes;
        EXPECT_EQ(engine->textures->load(*engine, name), -1) << name;
        const auto& lines = engine->messageLog.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "Could Not Load Texture:") << name;
        EXPECT_EQ(lines.back(), name);
    }
    writeImage("real.jpg", false);  // a PNG under a JPEG's name
    EXPECT_EQ(engine->textures->load(*engine, "real.jpg"), 0);
}

TEST_F(TextureListTest, AfterUnloadANameGetsAFreshSlot) {
    writeImage("a.png", true);
    writeImage("b.png", true);
    engine->textures->load(*engine, "a.png");
    EXPECT_EQ(engine->textures->load(*engine, "b.png"), 1);
    // After resetLevel and createLevelObjects the hash table no longer knows b.png, so its first
    // load gets slot 0 again.
    engine->resetLevel();
    engine->createLevelObjects();
    EXPECT_EQ(engine->hashManager->textures.lookup("b.png"), -1);
    EXPECT_EQ(engine->textures->load(*engine, "b.png"), 0);
}

}  // namespace
