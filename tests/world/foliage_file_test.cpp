#include "FoliageFixture.h"

namespace {

class FoliageFileTest : public FoliageFixture {
protected:
    void SetUp() override {
        FoliageFixture::SetUp();
        writeModel("oak.x", crossedTreeModel("bark.png", "leaf.png"));
        writeModel("far.x", crossedTreeModel("bark.png", "leaf.png"));
        writeColour("bark.png", 0x804020);
        writeColour("leaf.png", 0x20A020);
        writeColour("grass.png", 0x30C030);
        engine->hashManager->particleEffects.insert("chips", 2);
        engine->hashManager->sounds.insert("thud", 7);
    }
};

// Records come in any order; each manager gets one slot per record of its kind.
TEST_F(FoliageFileTest, RecordsInAnyOrderFillTheirManagers) {
    loadTerrain(2.5f, 0);
    ASSERT_TRUE(loadFoliage("FLOOR# grass.png 2 10 10\n"
                            "PATCH# grass.png 6 20 3 4\n"
                            "FOREST# TRUE chips thud 500 oak.x far.x 2 1 1 5 5\n"
                            "FOREST# FALSE none none 80 oak.x oak.x 1 9 9\n"
                            "PATCH# grass.png 2 0 1 1\n"));
    ASSERT_EQ(engine->forests->count(), 2);
    EXPECT_EQ(engine->forests->capacity(), 2);
    EXPECT_EQ(engine->grass->count(), 2);
    EXPECT_EQ(engine->floorGrass->count(), 1);

    const Forest& first = engine->forests->forest(0);
    EXPECT_TRUE(first.look.blocks);
    EXPECT_EQ(first.look.particleEffect, 2);
    EXPECT_EQ(first.look.sound, 7);
    EXPECT_EQ(first.look.switchDistance, 500.0f);
    EXPECT_EQ(first.modelA, engine->hashManager->models.lookup("oak.x"));
    EXPECT_EQ(first.modelB, engine->hashManager->models.lookup("far.x"));
    EXPECT_EQ(first.trees.size(), 2u);
    const Forest& second = engine->forests->forest(1);
    EXPECT_FALSE(second.look.blocks);
    EXPECT_EQ(second.look.particleEffect, -1);
    EXPECT_EQ(second.look.sound, -1);
    EXPECT_EQ(second.modelA, second.modelB) << "one model loaded once";

    // Grid positions are scaled by the terrain spacing and cut to whole units: 3 x 2.5 gives 7.
    const GrassPatch& patch = engine->grass->patch(0);
    EXPECT_EQ(patch.position.x, 7.0f);
    EXPECT_EQ(patch.position.y, 100.0f);
    EXPECT_EQ(patch.position.z, 10.0f);
    EXPECT_EQ(patch.bladeCount, 20);
    EXPECT_EQ(patch.radius, 6.0f);
    EXPECT_EQ(engine->grass->patch(1).bladeCount, 0) << "a patch without blades is allowed";
    EXPECT_EQ(engine->floorGrass->patch(0).centre.x, 25.0f);
    EXPECT_TRUE(std::any_of(engine->mediaLog.lines().begin(), engine->mediaLog.lines().end(),
                            [](const std::string& line) { return line.ends_with("/data/foliage.orv"); }));
}

// A failing record ends the reading with its message; the records before it stay.
TEST_F(FoliageFileTest, FirstFailingRecordStopsTheFile) {
    const struct {
        const char* failing;
        const char* message;
    } cases[] = {
        {"PATCH# grass.png 5 241 3 4", "Failed To Add Patch."},
        {"PATCH# grass.png 5 -1 3 4", "Failed To Add Patch."},
        {"PATCH# missing.png 5 10 3 4", "Failed To Add Patch."},
        {"FOREST# TRUE none none 50 oak.x missing.x 1 2 2", "Failed To Add Forest."},
        {"FOREST# TRUE none none 50 missing.x oak.x 1 2 2", "Failed To Add Forest."},
        {"FOREST# TRUE none none 50 oak.x oak.x -2", "Failed To Add Forest."},
        {"FOREST# TRUE none none 50 oak.x oak.x 1000000000 1 1", "Failed To Add Forest."},
        {"FOREST# TRUE none none 50 oak.x grove.x 1 2 2", "Failed To Add Forest."},  // a folder
    };
    std::filesystem::create_directories(root / "models" / "grove.x");
    loadTerrain(2.5f, 0);
    for (const auto& c : cases) {
        engine->messageLog.clear();
        EXPECT_FALSE(loadFoliage(std::string("PATCH# grass.png 2 4 1 1\n") + c.failing +
                                 "\nPATCH# grass.png 2 4 1 1\nFOREST# TRUE none none 50 oak.x oak.x 1 2 2\n"))
            << c.failing;
        EXPECT_TRUE(logged(c.message)) << c.failing;
        EXPECT_EQ(engine->grass->count(), 1) << c.failing;
        EXPECT_EQ(engine->forests->count(), 0) << c.failing;
    }
}

// A floor-grass patch that cannot be added is left out; the records around it, forests above all,
// still load.
TEST_F(FoliageFileTest, ABadFloorPatchKeepsTheRestOfTheFile) {
    const char* const badFloors[] = {"FLOOR# grass.png 0 3 3", "FLOOR# grass.png -4 3 3", "FLOOR# missing.png 2 3 3"};
    loadTerrain(2.5f, 0);
    for (const char* bad : badFloors) {
        EXPECT_TRUE(loadFoliage("FOREST# TRUE none none 50 oak.x oak.x 1 2 2\n" + std::string(bad) +
                                "\nFLOOR# grass.png 2 1 1\nFOREST# TRUE none none 50 oak.x oak.x 2 4 4 6 6\n"))
            << bad;
        EXPECT_EQ(engine->forests->count(), 2) << bad;
        EXPECT_EQ(engine->floorGrass->count(), 1) << bad;
    }
}

// Without a file there is no foliage at all, not the last level's.
TEST_F(FoliageFileTest, MissingFileLeavesNoManagers) {
    loadTerrain(2.5f, 0);
    ASSERT_TRUE(loadFoliage("PATCH# grass.png 2 4 1 1\n"));
    EXPECT_FALSE(loadFoliageFile(*engine, "absent.orv"));
    EXPECT_FALSE(loadFoliageFile(*engine, ""));
    EXPECT_FALSE(engine->grass);
    EXPECT_FALSE(engine->forests);
    EXPECT_FALSE(engine->floorGrass);
}

// Grass stands on a terrain: with none loaded a patch has nothing to stand on.
TEST_F(FoliageFileTest, PatchWithoutTerrainFails) {
    EXPECT_FALSE(loadFoliage("PATCH# grass.png 2 4 1 1\n"));
    EXPECT_TRUE(logged("Failed To Add Patch."));
}

// The level loader reads the foliage file last and keeps its result.
TEST_F(FoliageFileTest, LevelFileNamesTheFoliage) {
    writeFile("data/foliage.orv", "FOREST# TRUE none none 50 oak.x oak.x 1 2 2\n");
    for (const bool named : {true, false}) {
        writeFile("data/level.orv", named ? "FOLIAGE# foliage.orv" : "");
        loadLevel(*engine, "level.orv");
        EXPECT_EQ(engine->foliageLoaded, named);
        EXPECT_EQ(logged("No Foliage Loaded."), !named);
        EXPECT_EQ(engine->forests != nullptr, named);
        engine->messageLog.clear();
    }
}

}  // namespace
