/*
 * Exercises how spawnEffect fills one of 150 instance rows and how updateParticles ages, emits and
 * ends them. An instance holds up to fifty bursts of at most 99 particles each, with one seed per
 * particle drawn from the record's ranges; spawning adds a burst of NUMPARTICLES#, and the emit
 * rate adds more as time accumulates. Bursts die once older than LIFETIME#, timed instances stop
 * when TOTALTIME# runs out, and clearParticles or stopEffect end them at once.
 */
#include "ParticleFixture.h"

namespace {

using Counts = std::vector<int>;

class ParticleInstancesTest : public ParticleFixture {
protected:
    // Reloads the file with one record and starts it as definition 0 at `at`.
    int spawn(const std::string& extra, math::Vec3 at = {}) {
        EXPECT_TRUE(loadParticles(record("effect", extra)));
        return particles().spawnEffect(at, 0);
    }
    const ParticleDefinition& instance(int row) { return *particles().instance(row); }
};

TEST_F(ParticleInstancesTest, AnEmissionSplitsIntoBurstsOfNinetyNineAndTheRest) {
    const struct {
        int count;
        Counts bursts;
    } cases[] = {{0, {}}, {-5, {}}, {1, {1}}, {99, {99}}, {100, {99, 1}}, {198, {99, 99}}, {250, {99, 99, 52}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Clearing frees row 0 again for each case.
        particles().clearParticles();
        const int row = spawn("NUMPARTICLES# " + std::to_string(c.count));
        ASSERT_EQ(row, 0);
        EXPECT_EQ(burstCounts(row), c.bursts);
    }
}

TEST_F(ParticleInstancesTest, SeedsAndAccelerationAreDrawnFromTheRecordsRanges) {
    const int row = spawn("NUMPARTICLES# 60 VELOCITY# -1 2 3 1 4 3 STARTOFFSET# 5 0 0 7 0 0 ACCELERATION# 0 -2 1 1 -1 1",
                          {4, 5, 6});
    EXPECT_TRUE((instance(row).position == math::Vec3{4, 5, 6}));
    const math::Vec3 a = instance(row).acceleration;
    // Acceleration is drawn once per instance within ACCELERATION#'s range on each axis; z has
    // equal ends, so it is exactly 1.
    EXPECT_TRUE(a.x >= 0 && a.x <= 1 && a.y >= -2 && a.y <= -1 && a.z == 1) << a.x << " " << a.y << " " << a.z;
    const ParticleBurst& burst = particles().bursts(row)[0];
    for (int j = 0; j < burst.count; ++j) {
        const math::Vec4 seed = burst.seeds[j];
        // Each seed's x, y and z come from VELOCITY#'s ranges and its w from STARTOFFSET#'s x
        // range, 5 to 7.
        EXPECT_TRUE(seed.x >= -1 && seed.x <= 1 && seed.y >= 2 && seed.y <= 4 && seed.z == 3 && seed.w >= 5 &&
                    seed.w <= 7)
            << j;
    }
}

TEST_F(ParticleInstancesTest, OneHundredFiftyInstancesPlayAtOnceAndAFreedRowStartsAfresh) {
    ASSERT_TRUE(loadParticles(record("short", "NUMPARTICLES# 3 TOTALTIME# 1") + record("long", "NUMPARTICLES# 2")));
    for (int i = 0; i < ParticleSystemManager::kMaxInstances; ++i) {
        // Row 7 takes the timed short effect and every other row the endless long one; rows fill
        // in order, so a 151st start finds none free.
        ASSERT_EQ(particles().spawnEffect({}, i == 7 ? 0 : 1), i);
    }
    EXPECT_EQ(particles().spawnEffect({}, 1), -1);
    EXPECT_EQ(particles().activeInstanceCount(), 150);

    particles().updateParticles(1.5f);  // row 7 runs out with its burst still young
    EXPECT_FALSE(instance(7).active);
    // The first free row is reused with its old bursts gone: only the new burst of 2 is active.
    EXPECT_EQ(particles().spawnEffect({}, 1), 7);
    EXPECT_EQ(burstCounts(7), Counts{2});
}

TEST_F(ParticleInstancesTest, UnknownEffectsStartNothing) {
    ASSERT_TRUE(loadParticles(record("smoke")));
    // Index 1 is past the single record and -1 below it; neither starts anything, nor does an
    // unknown name.
    EXPECT_EQ(particles().spawnEffect({}, 1), -1);
    EXPECT_EQ(particles().spawnEffect({}, -1), -1);
    EXPECT_EQ(particles().spawnEffectByName(engine->hashManager.get(), {}, "fog"), -1);
    EXPECT_EQ(particles().spawnEffectByName(engine->hashManager.get(), {}, "smoke"), 0);
    EXPECT_EQ(particles().activeInstanceCount(), 1);
}

TEST_F(ParticleInstancesTest, ATimedEffectEndsAndAnEndlessOneKeepsEmittingUntilCleared) {
    ASSERT_TRUE(loadParticles(record("timed", "TOTALTIME# 1 EMITRATE# 10") + record("endless", "TOTALTIME# 0 EMITRATE# 10")));
    const int timed = particles().spawnEffect({}, 0);
    const int endless = particles().spawnEffect({}, 1);
    // Twenty frames of 0.11 s make 2.2 s, past timed's 1 s; each frame passes the 0.1 s one
    // particle needs at EMITRATE# 10, giving one burst per frame.
    for (int frame = 0; frame < 20; ++frame) particles().updateParticles(0.11f);
    EXPECT_FALSE(instance(timed).active);
    EXPECT_TRUE(instance(endless).active);
    EXPECT_LT(instance(endless).emitterTimer, 1.0f);  // wrapped, not ended
    EXPECT_EQ(burstCounts(endless).size(), 20u);      // one particle every 0.11 s
    particles().clearParticles();
    EXPECT_EQ(particles().activeInstanceCount(), 0);
    EXPECT_TRUE(burstCounts(endless).empty());
}

// The accumulator must pass one particle's time before anything is emitted, then emits what it holds.
TEST_F(ParticleInstancesTest, TheEmitRateReleasesWholeParticlesOnceTheirTimeHasPassed) {
    const int row = spawn("EMITRATE# 10");
    // At 10 per second a particle needs 0.1 s: 0.05 holds half of one, 0.11 releases a burst of 1,
    // and the leftover 0.01 plus 0.35 makes 0.36 s, three whole particles in one burst.
    particles().updateParticles(0.05f);
    EXPECT_TRUE(burstCounts(row).empty());
    particles().updateParticles(0.06f);
    EXPECT_EQ(burstCounts(row), Counts{1});
    particles().updateParticles(0.35f);
    EXPECT_EQ(burstCounts(row), (Counts{1, 3}));
}

TEST_F(ParticleInstancesTest, AnEmitRateOfZeroOrLessNeverEmits) {
    for (const char* rate : {"0", "-3"}) {
        SCOPED_TRACE(rate);
        particles().clearParticles();
        const int row = spawn(std::string("EMITRATE# ") + rate);
        for (int frame = 0; frame < 10; ++frame) particles().updateParticles(1.0f);
        EXPECT_TRUE(burstCounts(row).empty());
    }
}

// Fifty bursts per instance; a burst beyond them is dropped, and a huge rate cannot overflow the count.
TEST_F(ParticleInstancesTest, BurstsBeyondTheFiftySlotsAreDropped) {
    const int row = spawn("EMITRATE# 1e30 NUMPARTICLES# 10");
    // The spawn burst of 10 comes first; the huge rate fills the other 49 slots with full bursts
    // of 99 and the rest is dropped.
    particles().updateParticles(0.5f);
    const Counts counts = burstCounts(row);
    ASSERT_EQ(counts.size(), 50u);
    EXPECT_EQ(counts.front(), 10);
    EXPECT_EQ(counts.back(), 99);
}

TEST_F(ParticleInstancesTest, BurstsEndWhenOlderThanTheLifetime) {
    const int row = spawn("NUMPARTICLES# 4 LIFETIME# 1 EMITRATE# 1");
    // The spawn burst of 4 is 0.6 s old, and 0.6 s is short of the 1 s one particle needs at
    // EMITRATE# 1.
    particles().updateParticles(0.6f);
    EXPECT_EQ(burstCounts(row), Counts{4});
    EXPECT_FLOAT_EQ(particles().bursts(row)[0].age, 0.6f);
    particles().updateParticles(0.6f);  // the first burst is 1.2 s old; one particle was due at 1 s
    EXPECT_EQ(burstCounts(row), Counts{1});
}

TEST_F(ParticleInstancesTest, AGrowingEffectGrowsUpToItsGrowValue) {
    // Size starts at SIZE# 1, is 3 after half a second and then stops at the GROW# value 4 instead
    // of passing it.
    const int row = spawn("SIZE# 1 GROW# 4");
    particles().updateParticles(0.5f);
    EXPECT_FLOAT_EQ(instance(row).size, 3.0f);
    particles().updateParticles(0.5f);
    EXPECT_FLOAT_EQ(instance(row).size, 4.0f);
}

TEST_F(ParticleInstancesTest, OnlyPlayingInstancesMoveTurnOrStop) {
    ASSERT_TRUE(loadParticles(record("timed", "TOTALTIME# 1")));
    const int row = particles().spawnEffect({}, 0);
    EXPECT_TRUE(particles().positionEffect(row, {1, 2, 3}));
    EXPECT_TRUE(particles().setEffectAcceleration(row, {0, 5, 0}));
    EXPECT_TRUE((instance(row).position == math::Vec3{1, 2, 3}));
    EXPECT_TRUE((instance(row).acceleration == math::Vec3{0, 5, 0}));
    // -1 is below the rows, 1 was never started, 150 is one past the last row and 100000 far
    // beyond; all are refused.
    for (const int other : {-1, 1, 150, 100000}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(particles().positionEffect(other, {}));
        EXPECT_FALSE(particles().setEffectAcceleration(other, {}));
        EXPECT_FALSE(particles().stopEffect(other));
    }
    EXPECT_TRUE(particles().stopEffect(row));
    // A stopped instance refuses moves, keeps its last position and has no bursts left.
    EXPECT_FALSE(particles().positionEffect(row, {9, 9, 9}));
    EXPECT_TRUE((instance(row).position == math::Vec3{1, 2, 3}));
    EXPECT_TRUE(burstCounts(row).empty());
}

}  // namespace
