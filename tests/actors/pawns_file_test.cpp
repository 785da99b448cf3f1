/*
 * Checks loadPawns and loadPawnsFile reading a level's pawn list. The list is a header offset
 * followed by PAWN# records, each naming a model, script file, script name, starting order,
 * position and yaw. A record may carry an ANIM# list and ends with NULL#. The tests cover position
 * scaling and offset, and the flags and bounds a new pawn starts with. They also show which
 * failures stop the load (model, full table, unopenable file) and which keep the pawn (script,
 * animation file).
 */
#include <algorithm>

#include "PawnFixture.h"
#include "models/AnimationController.h"

namespace {

// Compares each component within 1e-4, because positions pass through float scaling and matrices.
void expectNear(math::Vec3 actual, math::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Reads the translation from the fourth row, where the pawn's world matrix also keeps its z
// position.
math::Vec3 translationOf(const math::Matrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

TEST_F(PawnFixture, PawnsFilePlacesEveryRecordScaledAndOffset) {
    writePawnScript("a", "INIT [() { }]");
    writePawnScript("b", "WALK [() { }]");
    // Tokens before a record are passed over; the yaw only turns the reference transform.
    ASSERT_TRUE(loadPawns("100 -4 8\n"
                          "comment words PAWN# box.x a.s GuardA INIT 2 1 3 90 NULL#\n"
                          "PAWN# box.x b.s GuardB WALK 2 1 3 0 ANIM# 1 box.x\n"));
    ASSERT_EQ(pawnCount(), 2);
    const Pawn& first = pawn(0);
    const Pawn& second = pawn(1);
    // Each coordinate is the record value times 32 plus the header's: x 2 × 32 + 100 = 164, y 1 ×
    // 32 − 4 = 28, z 3 × 32 + 8 = 104.
    expectNear(first.position(), {164, 28, 104});
    expectNear(second.position(), first.position());
    EXPECT_EQ(first.rotation().y, 0.0f) << "a pawn starts facing yaw 0 whatever the file says";
    EXPECT_EQ(second.rotation().y, 0.0f);
    expectNear(translationOf(first.reference()), {164, 28, 104});
    EXPECT_NEAR(first.reference().m[0][2], -1.0f, 1e-5f) << "rotated a quarter turn about y";
    EXPECT_NEAR(second.reference().m[0][0], 1.0f, 1e-5f);

    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(first.scriptName().view(), "GuardA");
    EXPECT_EQ(second.script()->order().view(), "WALK");
    EXPECT_TRUE(first.scriptLoaded && first.modelLoaded && first.active && first.visible && first.collide);
    EXPECT_FALSE(first.aiEnabled || first.flying || first.onScreen);
    EXPECT_EQ(first.hitEffect, -1);
    EXPECT_GT(first.radius(), 1.0f) << "bounds come from the model";

    // The animation file's first set plays on track 1; track 0 keeps the model's own.
    const AnimationController* controller = second.tracks().controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(controller->track(1).set, 0);
    EXPECT_FALSE(controller->track(0).enabled) << "a pawn's controller starts with every track off";
}

TEST_F(PawnFixture, PawnsFileClothColoursComeFromTheTable) {
    // Each pawn's cloth colour must exactly equal one of these seven entries. Only six pawns load,
    // so the check does not require every entry to appear.
    const math::Vec4 table[] = {{0.9686f, 0.4509f, 0.1254f, 1}, {0.2392f, 0.2941f, 0.4313f, 1}, {1, 1, 1, 1},
                                {0.5125f, 0.5490f, 0.4431f, 1}, {0.4431f, 0.5125f, 0.5490f, 1},
                                {0.5490f, 0.4431f, 0.4549f, 1}, {0.2392f, 0.4313f, 0.3176f, 1}};
    ASSERT_TRUE(loadBoxPawns({"a", "b", "c", "d", "e", "f"}));
    for (int i = 0; i < pawnCount(); ++i) {
        const math::Vec4 colour = pawn(i).clothColour();
        EXPECT_TRUE(std::ranges::any_of(table, [&](const math::Vec4& entry) { return entry == colour; })) << i;
    }
}

TEST_F(PawnFixture, PawnsFileRecordRightAfterAYawIsEatenAsItsTerminator) {
    // Record A ends at its yaw without NULL#, so record B's PAWN# is read as A's terminator. B's
    // remaining tokens are then passed over until C's PAWN# starts the next record.
    ASSERT_TRUE(loadPawns("0 0 0\n"
                          "PAWN# box.x a.s A INIT 0 0 0 0\n"
                          "PAWN# box.x b.s B INIT 0 0 0 0 NULL#\n"
                          "PAWN# box.x c.s C INIT 0 0 0 0 NULL#\n"));
    ASSERT_EQ(pawnCount(), 2);
    EXPECT_EQ(pawn(0).scriptName().view(), "A");
    EXPECT_EQ(pawn(1).scriptName().view(), "C");
}

TEST_F(PawnFixture, PawnsFileStopsAtAModelThatFails) {
    writePawnScript("a", "INIT [() { }]");
    // A model that fails ends the load with false and leaves no pawn, not even the later GuardB.
    // It logs two lines naming the failed pawn's script name.
    EXPECT_FALSE(loadPawns("0 0 0\n"
                           "PAWN# missing.x a.s GuardA INIT 0 0 0 0 NULL#\n"
                           "PAWN# box.x b.s GuardB INIT 0 0 0 0 NULL#\n"));
    EXPECT_EQ(pawnCount(), 0);
    EXPECT_EQ(logTail(2), (std::vector<std::string>{"Could Not Load Pawn:", "GuardA"}));
    skValue global;
    EXPECT_FALSE(engine->interpreter->findGlobal(skText::intern("GuardA", 6), global))
        << "the failed pawn's script does not outlive it";
}

TEST_F(PawnFixture, PawnsFileKeepsAPawnWhoseScriptFails) {
    writeFile("scripts/broken.s", "Broken { INIT [() { }]");  // the root node never closes
    // The load still returns true and keeps the pawn without a script. Its update then leaves it
    // active.
    ASSERT_TRUE(loadPawns("0 0 0 PAWN# box.x broken.s Broken INIT 5 0 0 0 NULL#"));
    ASSERT_EQ(pawnCount(), 1);
    EXPECT_FALSE(pawn(0).scriptLoaded);
    EXPECT_EQ(pawn(0).script(), nullptr);
    EXPECT_TRUE(logHas("Could Not Load Script:"));
    EXPECT_FALSE(quitPosted()) << "a pawn's script is not the game's";
    engine->currentPawn = 0;
    pawn(0).update(*engine);  // runs no script
    EXPECT_TRUE(pawn(0).active);
}

TEST_F(PawnFixture, PawnsFileKeepsAPawnWhoseAnimationFileFails) {
    // ANIM# 2 lists two files: gone.x fails and leaves track 1 unset at -1, while box.x still gets
    // track 2.
    ASSERT_TRUE(loadPawns("0 0 0 PAWN# box.x a.s A INIT 0 0 0 0 ANIM# 2 gone.x box.x"));
    ASSERT_EQ(pawnCount(), 1);
    EXPECT_EQ(logTail(2), (std::vector<std::string>{"Could Not Load Animation:", "gone.x"}));
    const AnimationController& controller = *pawn(0).tracks().controller();
    EXPECT_EQ(controller.track(1).set, -1);
    EXPECT_GE(controller.track(2).set, 0) << "the next file still takes its own track";
}

TEST_F(PawnFixture, PawnsFileStopsQuietlyAtAFullTable) {
    // Shrinks the pawn table to one slot, and createLevelObjects rebuilds the level objects so the
    // new limit applies before loading.
    engine->config.maxPawns = 1;
    engine->createLevelObjects();
    // The second record is refused: the load returns false without a Could Not Load Pawn line, and
    // the first pawn stays.
    EXPECT_FALSE(loadBoxPawns({"a", "b"}));
    EXPECT_EQ(pawnCount(), 1);
    EXPECT_FALSE(logHas("Could Not Load Pawn:"));
}

TEST_F(PawnFixture, PawnsFileThatCannotBeOpenedFails) {
    // A file that cannot be opened fails the load, but an empty file succeeds with no pawns.
    EXPECT_FALSE(loadPawnsFile(*engine, "nowhere.orv"));
    writeFile("data/empty.orv", "");
    EXPECT_TRUE(loadPawnsFile(*engine, "empty.orv")) << "an empty file is a level without pawns";
}

}  // namespace
