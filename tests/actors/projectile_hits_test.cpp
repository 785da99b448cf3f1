#include "ProjectileFixture.h"

#include "particles/ParticleSystemManager.h"
#include "physics/PhysicsManager.h"

namespace {

// Two box pawns, 2 units wide and 2 tall: "a" at the origin, "b" at (0, 0, 25); the player far away.
class ProjectileHits : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // Type 0: a plain bullet; type 1: a loud one that blasts. Frames of 1/8 second move them 12.5
        // units, exactly.
        ASSERT_TRUE(loadTypes("BEGIN# SPEED# 100 RANGE# 1000 MASS# 0.5 SIZE# 0.5 END#\n"
                              "BEGIN# SPEED# 100 RANGE# 1000 MASS# 1 SIZE# 0.5 NOISERADIUS# 30 EXPLODE# 8 60 END#\n"));
        writePawnScript("a", "INIT [() { }]");
        writePawnScript("b", "INIT [() { SetPosition(0.0, 0.0, 25.0); }]");
        ASSERT_TRUE(loadBoxPawns({"a", "b"}));
        placePlayer({500, 0, 500});
        updatePawns(*engine);  // places "b" and the bone volumes
    }

    bool shootAlongZ(math::Vec3 from, bool byPawn, int shooter, int type = 0) {
        return projectiles().launch(from, {0, 0, 1}, byPawn, shooter, type);
    }
    // A shot along z at height 1 strikes "a" on its way in: past the reach of its sphere (0.5) to
    // the box's face at z -1, and no more than one step of its flight (its diameter, 1) beyond that.
    static void expectStruckOnTheWayIntoA(math::Vec3 at, const char* what) {
        EXPECT_EQ(at.x, 0.0f) << what;
        EXPECT_EQ(at.y, 1.0f) << what;
        EXPECT_GE(at.z, -1.5f) << what;
        EXPECT_LT(at.z, -0.5f) << what;
    }
    const Projectile& shot() { return projectiles().projectile(0); }
};

TEST_F(ProjectileHits, ThePlayersShotRecordsTheBoneItHits) {
    ASSERT_TRUE(shootAlongZ({0, 1, -12.5f}, false, -1));
    fly(0.125f);  // would end at (0, 1, 0), inside "a"
    EXPECT_FALSE(shot().alive);
    const PawnHit& hit = pawn(0).hit;
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.bone, 0);
    expectStruckOnTheWayIntoA(hit.position, "hit");
    EXPECT_EQ(hit.direction, (math::Vec3{0, 0, 50})) << "velocity x mass";
    EXPECT_TRUE(pawn(0).ai.alert);
    EXPECT_FALSE(pawn(1).hit.hit) << "the first pawn hit ends the shot";
    engine->currentPawn = 0;
    EXPECT_TRUE(scriptField(pawn(0), "Hit").asBool()) << "the pawn's script sees the hit";
    EXPECT_FALSE(scriptField(pawn(0), "Hit").asBool()) << "and reading it consumes it";
}

TEST_F(ProjectileHits, PawnsShotsPassThroughEveryPawnAndHitThePlayer) {
    ASSERT_TRUE(shootAlongZ({0, 1, -12.5f}, true, 1));
    engine->player->setPosition({0, 1, 50});
    for (int frame = 0; frame < 4; ++frame) fly(0.125f);  // through "a" at z 0 and "b" at z 25
    EXPECT_TRUE(shot().alive);
    EXPECT_FALSE(pawn(0).hit.hit);
    EXPECT_FALSE(pawn(1).hit.hit);
    fly(0.125f);  // at (0, 1, 50)
    EXPECT_FALSE(shot().alive);
    const Player& player = *engine->player;
    EXPECT_TRUE(player.hit);
    EXPECT_EQ(player.killer, 1);
    EXPECT_EQ(player.hitProjectile, 0);
}

TEST_F(ProjectileHits, ThePlayersShotNeverHitsThePlayer) {
    engine->player->setPosition({0, 1, -5});
    ASSERT_TRUE(shootAlongZ({0, 1, -6}, false, -1));
    fly(0.01f);
    EXPECT_TRUE(shot().alive);
    EXPECT_FALSE(engine->player->hit);
}

TEST_F(ProjectileHits, PawnsThatDoNotCollideAreNotHit) {
    pawn(0).collide = false;
    ASSERT_TRUE(shootAlongZ({0, 1, -12.5f}, false, -1));
    fly(0.125f);
    EXPECT_TRUE(shot().alive);
    EXPECT_FALSE(pawn(0).hit.hit);
    fly(0.125f);
    fly(0.125f);  // (0, 1, 25): "b" still collides
    EXPECT_FALSE(shot().alive);
    EXPECT_TRUE(pawn(1).hit.hit);
}

// The box around the model is generous; the bone volumes decide.
TEST_F(ProjectileHits, AShotThroughThePawnsBoxButClearOfItsBonesMisses) {
    pawn(0).setLocalBounds({-10, 0, -10}, {10, 20, 10}, {0, 10, 0}, 15.0f);
    pawn(0).updateBounds(pawn(0).world());
    ASSERT_TRUE(shootAlongZ({8, 15, -12.5f}, false, -1));
    fly(0.125f);
    EXPECT_TRUE(shot().alive);
    EXPECT_FALSE(pawn(0).hit.hit);
}

TEST_F(ProjectileHits, APassingShotAlertsThePawnsThatHearIt) {
    pawn(0).createAI(1.0f, -1, 1.0f, 5.0f);  // hears 5 units around it
    pawn(1).createAI(1.0f, -1, 1.0f, 5.0f);
    ASSERT_TRUE(projectiles().launch({30, 1, -12.5f}, {0, 0, 1}, false, -1, 1));  // noise radius 30
    fly(0.125f);  // passes "a" 30 units off, well clear of its box
    EXPECT_TRUE(shot().alive);
    EXPECT_TRUE(pawn(0).ai.alert);
    EXPECT_FALSE(pawn(1).ai.alert) << "out of earshot";
    EXPECT_FALSE(pawn(0).hit.hit);
}

TEST_F(ProjectileHits, AnExplodingShotHandsItsBlastToThePhysicsObjects) {
    ASSERT_NE(engine->physics, nullptr);
    ASSERT_TRUE(shootAlongZ({0, 1, -12.5f}, false, -1, 1));
    fly(0.125f);
    ASSERT_FALSE(shot().alive);
    const Explosion& blast = engine->physics->explosions()[0];
    EXPECT_TRUE(blast.inUse);
    expectStruckOnTheWayIntoA(blast.position, "blast");
    EXPECT_FLOAT_EQ(blast.radius, 60.0f) << "the second value is the radius";
    EXPECT_FLOAT_EQ(blast.force, 8.0f);
}

}  // namespace

namespace {

// "a" at the origin facing +z; the commands act on the current pawn.
class PawnShots : public ProjectileHits {};

TEST_F(PawnShots, FireAtPlayerAimsFromTheBoneAtThePlayer) {
    engine->currentPawn = 0;
    engine->player->setPosition({0, 0, 100});
    ASSERT_TRUE(load("INIT [() { }]"));
    command("FireAtPlayer", {skValue(skText("Body")), skValue(0), skValue(skText("none"))});
    ASSERT_EQ(projectiles().aliveCount(), 1);
    EXPECT_EQ(shot().position, (math::Vec3{0, 0, 0})) << "the frame's origin";
    expectNear(shot().velocity, {0, 0, 100});
    EXPECT_TRUE(shot().firedByPawn);
    EXPECT_EQ(shot().shooter, 0);
}

TEST_F(PawnShots, PawnFireBulletShootsAlongTheBone) {
    engine->currentPawn = 1;
    ASSERT_TRUE(load("INIT [() { }]"));
    command("PawnFireBullet", {skValue(skText("Body")), skValue(1), skValue(skText("none"))});
    ASSERT_EQ(projectiles().aliveCount(), 1);
    expectNear(shot().position, {0, 0, 25});
    expectNear(shot().velocity, {0, 0, 100});
    EXPECT_EQ(shot().shooter, 1);
    for (int frame = 0; frame < 3; ++frame) fly(0.125f);
    EXPECT_FALSE(pawn(1).hit.hit) << "a pawn's shot passes through itself";
}

TEST_F(PawnShots, WithoutAPawnNothingIsFired) {
    engine->currentPawn = 5;
    ASSERT_TRUE(load("INIT [() { }]"));
    command("PawnFireBullet", {skValue(skText("Body")), skValue(0), skValue(skText("none"))});
    command("FireAtPlayer", {skValue(skText("Body")), skValue(0), skValue(skText("none"))});
    EXPECT_EQ(projectiles().aliveCount(), 0);
}

}  // namespace

namespace {

// A particle file of "blood" and "sparks"; the types are read again once the names exist.
class ProjectileEffects : public ProjectileHits {
protected:
    void SetUp() override {
        ProjectileHits::SetUp();
        engine->particles = std::make_unique<ParticleSystemManager>();
        writeFile("data/particle.orv", "BEGIN# EFFECTNAME# blood NUMPARTICLES# 2 END#\n"
                                       "BEGIN# EFFECTNAME# sparks NUMPARTICLES# 2 END#\n");
        ASSERT_TRUE(engine->particles->loadParticleData(*engine, engine->renderStateTables.get(), "particle.orv"));
        ASSERT_TRUE(loadTypes("BEGIN# SPEED# 100 RANGE# 1000 SIZE# 0.5 HITEFFECT# sparks PROJEFFECT# blood END#"));
    }
    const ParticleDefinition& instance(int row) const { return *engine->particles->instance(row); }
};

TEST_F(ProjectileEffects, AHitOnAPawnShowsThePawnsEffectAndTheProjectilesWhereItStruck) {
    pawn(0).hitEffect = 0;
    ASSERT_TRUE(shootAlongZ({0, 1, -12.5f}, false, -1));
    fly(0.125f);
    ASSERT_FALSE(shot().alive);
    ASSERT_EQ(engine->particles->activeInstanceCount(), 2);
    EXPECT_EQ(instance(0).name.view(), "blood");
    EXPECT_EQ(instance(1).name.view(), "sparks");
    expectStruckOnTheWayIntoA(instance(1).position, "effect");
}

TEST_F(ProjectileEffects, EveryDrawLeavesATrailEffectAtTheProjectile) {
    ASSERT_TRUE(projectiles().launch({100, 50, 0}, {0, 0, 1}, false, -1, 0));
    engine->frameTime = 0.02;
    projectiles().draw(*engine);
    fly(0.125f);
    projectiles().draw(*engine);
    ASSERT_EQ(engine->particles->activeInstanceCount(), 2);
    EXPECT_EQ(instance(0).position, (math::Vec3{100, 50, 0}));
    expectNear(instance(1).position, {100, 50, 12.5f}, "trail");
}

}  // namespace
