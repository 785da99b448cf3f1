/*
 * Runs the world loader and the pawn-list loader over a table of small data/part.orv files and
 * checks both whether each load succeeds and exactly which lines it adds to the message log. Each
 * case gets a fresh engine with level objects created and a 1 x 1 textures/detail.png on disk, so
 * a file that names detail.png as its detail texture can load it. A missing file fails without a
 * message, and records the loaders cannot handle yet fail with one.
 */
#include <stb/stb_image_write.h>

#include <algorithm>

#include "EngineGl.h"
#include "engine/HashManager.h"
#include "engine/RecordlessLoaders.h"

namespace {

// One row of the table; name also becomes the generated test's name.
struct RecordlessCase {
    const char* name;
    bool world;           // the world loader, else the pawn-list loader
    const char* content;  // nullptr: no file at all
    bool loads;
    std::vector<std::string> lines;  // what the load adds to the message log
};

class RecordlessLoaders : public EngineGlFixture, public testing::WithParamInterface<RecordlessCase> {
protected:
    void SetUp() override {
        EngineGlFixture::SetUp();
        std::filesystem::create_directories(root / "textures");
        const unsigned char texel[4] = {10, 20, 30, 255};
        // The one-texel image that the world cases name as their detail texture.
        ASSERT_TRUE(stbi_write_png((root / "textures" / "detail.png").c_str(), 1, 1, 4, texel, 4));
        engine = std::make_unique<Engine>(root.string());
        // Installed before createLevelObjects runs, the same order the texture-list fixture uses.
        engine->hashManager = std::make_unique<HashManager>();
        engine->createLevelObjects();
    }
    void TearDown() override {
        // The engine goes first so its level objects are released before the GL fixture tears
        // down.
        engine.reset();
        EngineGlFixture::TearDown();
    }

    std::unique_ptr<Engine> engine;
};

TEST_P(RecordlessLoaders, LoadOnlyWhatTheFullLoaderWouldAlsoLoadEmpty) {
    const RecordlessCase& c = GetParam();
    if (c.content) writeFile("data/part.orv", c.content);
    // Only lines added after this mark are compared, so anything logged by construction or
    // createLevelObjects is ignored.
    const auto before = engine->messageLog.lines().size();
    const bool loaded = c.world ? loadRecordlessWorld(*engine, "part.orv") : loadRecordlessPawnList(*engine, "part.orv");
    EXPECT_EQ(loaded, c.loads);
    const auto& lines = engine->messageLog.lines();
    const std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
    EXPECT_EQ(added, c.lines);
}

// A missing file fails silently, while an empty file or one with only stray tokens loads.
// absent.png fails on its detail texture, and any real record fails with a not-available message.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordlessLoaders,
    testing::Values(RecordlessCase{"pawns_missing", false, nullptr, false, {}},
                    RecordlessCase{"pawns_empty", false, "", true, {}},
                    RecordlessCase{"pawns_only_stray_tokens", false, "PAWN something", true, {}},
                    RecordlessCase{"pawns_with_record", false, "x PAWN# m.x s.s Guard INIT 1 2 3 0 NULL#", false,
                                   {"Pawns Not Available Yet."}},
                    RecordlessCase{"world_missing", true, nullptr, false, {}},
                    RecordlessCase{"world_no_groups", true, "detail.png 0", true, {}},
                    RecordlessCase{"world_missing_detail_texture", true, "absent.png 0", false,
                                   {"Could Not Load Texture:", "absent.png"}},
                    RecordlessCase{"world_with_groups", true, "detail.png 1 0 0 0 0", false,
                                   {"World Groups Not Available Yet."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
