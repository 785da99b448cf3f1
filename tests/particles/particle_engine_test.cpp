#include "ParticleFixture.h"

namespace {

using Lines = std::vector<std::string>;

using ParticleEngineTest = ParticleFixture;
using ParticleStartUpTest = EngineFixture;

TEST_F(ParticleEngineTest, UnloadingTheLevelEndsEveryEffect) {
    ASSERT_TRUE(loadParticles(record("smoke", "NUMPARTICLES# 5")));
    particles().spawnEffect({}, 0);
    particles().spawnEffect({}, 0);
    engine->unloadLevel();
    EXPECT_EQ(particles().activeInstanceCount(), 0);
    EXPECT_TRUE(burstCounts(0).empty());
    EXPECT_EQ(particles().definitionCount(), 1);  // the effects themselves stay for the next level
}

// A particle file that is missing or names a missing texture stops the start-up at that step.
TEST_F(ParticleStartUpTest, StartUpStopsWhenTheParticleDataDoesNotLoad) {
    useDevice(true);
    const struct {
        const char* file;  // null: no particle file at all
        Lines logged;
    } cases[] = {
        {nullptr, {"Could Not Load Particle Data."}},
        {"BEGIN# TEXTURENAME# gone.png END#",
         {"Could Not Load Particle Texture.", "gone.png", "Could Not Load Particle Data."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(root / "data" / "particle.orv");
        if (c.file) writeFile("data/particle.orv", c.file);
        {
            Engine started(root.string());
            started.mainLoop(platformWith(1), 64, 64, false);
            EXPECT_NE(started.particles, nullptr);
        }
        const Lines log = readLines("errors.log");
        const auto at = std::search(log.begin(), log.end(), c.logged.begin(), c.logged.end());
        ASSERT_NE(at, log.end());
        EXPECT_EQ(*(at + static_cast<long>(c.logged.size())), "---------------------");  // nothing after it
    }
}

}  // namespace
