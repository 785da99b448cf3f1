/*
 * Drives the particle script commands through the script command call, against a particle manager
 * loaded from a two-record file, one box pawn and, in one test, a player. Each test checks both
 * the value a command answers and the instance rows it leaves behind, reading a started row back
 * through instance(). Calls given kUnset as a third argument compare their result with it, to tell
 * a command that sets no answer from one that answers -1 or false.
 */
#include "actors/PawnFixture.h"
#include "actors/Player.h"
#include "models/AnimatedModel.h"
#include "particles/ParticleSystemManager.h"

namespace {

// Chosen unlike any row number or -1 these tests expect, so a result equal to it marks a command
// that set no answer.
const skValue kUnset(12345);

skValue text(const char* value) { return skValue(skText(value)); }

// The particle commands as a game script calls them, with one box pawn current and a particle file of
// "smoke" (endless) and "flash" (over after a tenth of a second).
class ParticleCommandsTest : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        ASSERT_TRUE(loadBoxPawns({"guard"}));
        ASSERT_TRUE(load("INIT [() { }]"));
        // Pawn 0 is the guard loaded above; the bone commands read their bones from the current
        // pawn, as the later switch to pawn 5 shows.
        engine->currentPawn = 0;
        engine->particles = std::make_unique<ParticleSystemManager>();
        // smoke has no TOTALTIME#, so it is endless; flash ends after 0.1 s, which lets a later
        // update retire it.
        writeFile("data/particle.orv", "BEGIN# EFFECTNAME# smoke NUMPARTICLES# 2 END#\n"
                                       "BEGIN# EFFECTNAME# flash TOTALTIME# 0.1 END#\n");
        ASSERT_TRUE(engine->particles->loadParticleData(*engine, engine->renderStateTables.get(), "particle.orv"));
    }
    const ParticleDefinition& instance(int row) const { return *engine->particles->instance(row); }
    const AnimatedModel& model() { return *pawn(0).model(); }
};

TEST_F(ParticleCommandsTest, ParticleEffectStartsANamedEffectAtThePoint) {
    // Rows are handed out in start order: smoke takes 0 and flash 1, while the unknown fog answers
    // -1 and starts nothing, leaving two instances.
    EXPECT_EQ(command("ParticleEffect", {text("smoke"), skValue(10.0f), skValue(2.0f), skValue(5.0f)}).asInt(), 0);
    EXPECT_TRUE((instance(0).position == math::Vec3{10, 2, 5}));
    EXPECT_EQ(instance(0).name.view(), "smoke");
    EXPECT_EQ(command("ParticleEffect", {text("flash"), skValue(0), skValue(0), skValue(0)}).asInt(), 1);
    EXPECT_EQ(command("ParticleEffect", {text("fog"), skValue(1), skValue(1), skValue(1)}, kUnset).asInt(), -1);
    EXPECT_EQ(engine->particles->activeInstanceCount(), 2);
}

TEST_F(ParticleCommandsTest, PositionParticleMovesAPlayingInstanceAndLeavesMinusOneUnanswered) {
    const int smoke = command("ParticleEffect", {text("smoke"), skValue(0), skValue(0), skValue(0)}).asInt();
    const int flash = command("ParticleEffect", {text("flash"), skValue(0), skValue(0), skValue(0)}).asInt();
    // 0.5 s is past flash's 0.1 s total time, so flash stops playing while the endless smoke keeps
    // its row.
    engine->particles->updateParticles(0.5f);  // the flash is over

    const skValue moved = command("PositionParticle", {skValue(smoke), skValue(1.0f), skValue(2.0f), skValue(3.0f)});
    EXPECT_EQ(moved.kind(), skValue::Kind::Bool);
    EXPECT_TRUE(moved.asBool());
    EXPECT_TRUE((instance(smoke).position == math::Vec3{1, 2, 3}));
    EXPECT_FALSE(command("PositionParticle", {skValue(flash), skValue(1), skValue(2), skValue(3)}, kUnset).asBool());
    // Row 149 is within the 150 rows but was never started, so it also answers false.
    EXPECT_FALSE(command("PositionParticle", {skValue(149), skValue(1), skValue(2), skValue(3)}, kUnset).asBool());
    // A row of -1 gets no answer at all, so the result is still kUnset.
    EXPECT_EQ(command("PositionParticle", {skValue(-1), skValue(1), skValue(2), skValue(3)}, kUnset).asInt(),
              kUnset.asInt());
}

TEST_F(ParticleCommandsTest, BoneCommandsUseTheCurrentPawnsBones) {
    const int row = command("AddParticleBone", {text("smoke"), text("Body")}).asInt();
    ASSERT_EQ(row, 0);
    EXPECT_TRUE((instance(row).position == model().bonePosition("Body")));

    // Moving the instance away first shows that PosParticleBone, not the start, put it back on the
    // bone.
    ASSERT_TRUE(engine->particles->positionEffect(row, {40, 0, 40}));
    EXPECT_TRUE(command("PosParticleBone", {skValue(row), text("Body")}).asBool());
    EXPECT_TRUE((instance(row).position == model().bonePosition("Body")));
    EXPECT_EQ(command("PosParticleBone", {skValue(-1), text("Body")}, kUnset).asInt(), kUnset.asInt());

    // Only one pawn is loaded, so pawn 5 gives no bones: the command answers nothing and starts no
    // second instance.
    engine->currentPawn = 5;
    EXPECT_EQ(command("AddParticleBone", {text("smoke"), text("Body")}, kUnset).asInt(), kUnset.asInt());
    EXPECT_EQ(engine->particles->activeInstanceCount(), 1);
}

// One hit starts one effect: the hit bone is used up by the first call.
TEST_F(ParticleCommandsTest, BoneParticleStartsOneEffectPerHit) {
    EXPECT_EQ(command("BoneParticle", {text("smoke")}, kUnset).asInt(), kUnset.asInt());
    // Marks a hit on palette bone 0; the effect starts at that bone and the hit bone is reset to
    // -1, so a second call finds no hit.
    pawn(0).hit = {true, 0, {}, {}};
    EXPECT_EQ(command("BoneParticle", {text("smoke")}, kUnset).asInt(), 0);
    EXPECT_TRUE((instance(0).position == model().paletteBonePosition(0)));
    EXPECT_EQ(pawn(0).hit.bone, -1);
    EXPECT_EQ(command("BoneParticle", {text("smoke")}, kUnset).asInt(), kUnset.asInt());
    EXPECT_EQ(engine->particles->activeInstanceCount(), 1);
}

TEST_F(ParticleCommandsTest, WithoutAParticleSystemNothingStarts) {
    // With no manager the start command gives -1 and the move command false.
    engine->particles.reset();
    EXPECT_EQ(command("ParticleEffect", {text("smoke"), skValue(0), skValue(0), skValue(0)}).asInt(), -1);
    EXPECT_FALSE(command("PositionParticle", {skValue(0), skValue(0), skValue(0), skValue(0)}).asBool());
}

// Without a weapon the muzzle frame is the identity, so the point is used as given; the particles drift
// along the player's side, which turns with the player.
TEST_F(ParticleCommandsTest, PlayerParticleStartsAtTheMuzzlePointDriftingSideways) {
    engine->player = std::make_unique<Player>();
    // A quarter turn about y; the zero-length integrate step follows so the player's side
    // direction reflects the turn before the command reads it.
    engine->player->setRotation(0.0f, 1.5707964f, 0.0f);
    engine->player->integrate(0.0f, false);
    const int smoke = command("PlayerParticle", {text("smoke"), skValue(1.0f), skValue(2.0f), skValue(3.0f)}).asInt();
    ASSERT_EQ(smoke, 0);
    EXPECT_TRUE((instance(smoke).position == math::Vec3{1, 2, 3}));
    const math::Vec3 side = engine->player->side();
    // Only the x and z of the acceleration are compared with the side direction.
    EXPECT_NEAR(instance(smoke).acceleration.x, side.x, 1e-6);
    EXPECT_NEAR(instance(smoke).acceleration.z, side.z, 1e-6);
    EXPECT_GT(std::abs(side.z), 0.99f);  // turned a quarter: the side points along z
    // An unknown effect answers -1 instead of leaving kUnset.
    EXPECT_EQ(command("PlayerParticle", {text("fog"), skValue(0), skValue(0), skValue(0)}, kUnset).asInt(), -1);
}

}  // namespace
