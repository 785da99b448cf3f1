#include "EngineFixture.h"

#include "engine/LevelLoader.h"

namespace {

// Names from content resolve inside the game root; one that climbs out builds the empty path, is
// not recorded as opened, and loads as a missing file does.
TEST_F(EngineFixture, MediaNamesStayInsideTheGameRoot) {
    std::ofstream(root.parent_path() / "outside.orv") << "FOG# 1 2 3 4 5";
    Engine engine(root.string());
    EXPECT_EQ(engine.mediaPath("data", "../textures/sky.png"), (root / "data/../textures/sky.png").string());
    EXPECT_EQ(engine.mediaPath("data", "..\\..\\outside.orv"), "");
    EXPECT_EQ(engine.mediaPath("data", "/etc/passwd").rfind(root.string(), 0), 0u);  // joined under data/
    EXPECT_EQ(engine.mediaLog.count(), 2u);

    EXPECT_FALSE(loadLevel(engine, "../../outside.orv"));
    const auto& lines = engine.messageLog.lines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Found Fog."), lines.end());
    std::filesystem::remove(root.parent_path() / "outside.orv");
}

}  // namespace
