/*
 * Checks updatePawns, the per-frame pass that makes each pawn current in index order and runs its
 * AI before its script. It also moves each pawn by the script's velocity over the smoothed frame
 * time, settles walkers on the ground, and stops pawns that deactivate or remove themselves. Pawn
 * scripts written with writePawnScript set fields that the tests read back through scriptField.
 */
#include "PawnFixture.h"
#include "actors/PawnFrame.h"

namespace {

TEST_F(PawnFixture, PawnUpdateMakesEachPawnCurrentInIndexOrder) {
    // Each pawn stores pawnRef, the index of the pawn that is current while its INIT runs. The -5
    // default would show a pawn whose script never ran.
    for (const char* name : {"a", "b", "c"}) writePawnScript(name, "me [-5]\nINIT [() { me = pawnRef; }]");
    ASSERT_TRUE(loadBoxPawns({"a", "b", "c"}));
    updatePawns(*engine);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scriptField(pawn(i), "me").asInt(), i);
    EXPECT_EQ(engine->currentPawn, 2) << "the pawn updated last stays current";
}

TEST_F(PawnFixture, PawnUpdateMovesByTheScriptsVelocityForOneFrame) {
    // Move sets a velocity of 10 along z. At 0.5 s per frame the first update moves 10 × 0.5 = 5
    // and then clears the velocity. NewOrder switches to an empty IDLE, so no later frame calls
    // Move again.
    writePawnScript("a", "INIT [() { Move(10.0); NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    ASSERT_TRUE(loadBoxPawns({"a"}));
    engine->smoothedFrameTime = 0.5;
    updatePawns(*engine);
    EXPECT_FLOAT_EQ(pawn(0).position().z, 5.0f);
    EXPECT_EQ(pawn(0).velocity(), (math::Vec3{}));
    updatePawns(*engine);
    EXPECT_FLOAT_EQ(pawn(0).position().z, 5.0f);
    // The translation row of the world matrix follows the position after the update.
    EXPECT_FLOAT_EQ(pawn(0).world().m[3][2], 5.0f);
}

// No terrain is loaded, so the ground lies at height 0 everywhere.
TEST_F(PawnFixture, PawnUpdatePutsWalkersOnTheGroundAndLeavesFliersWhereTheyAre) {
    writePawnScript("flier", "INIT [() { Flying = true; SetPosition(1.0, 50.0, 2.0); }]");
    writePawnScript("walker", "INIT [() { SetPosition(1.0, 50.0, 2.0); }]");
    ASSERT_TRUE(loadBoxPawns({"flier", "walker"}));
    // INIT runs again each frame, so on both frames SetPosition lifts the walker to 50 and the
    // update drops it back to the ground at 0.
    for (int frame = 0; frame < 2; ++frame) {
        updatePawns(*engine);
        EXPECT_FLOAT_EQ(pawn(0).position().y, 50.0f);
        EXPECT_FLOAT_EQ(pawn(1).position().y, 0.0f);
    }
}

TEST_F(PawnFixture, PawnUpdateStopsAPawnThatDeactivatesOrRemovesItself) {
    writePawnScript("quitter", "runs [0]\nINIT [() { runs = runs + 1; Deactivate(); }]");
    writePawnScript("leaver", "runs [0]\nINIT [() { runs = runs + 1; Remove = true; }]");
    ASSERT_TRUE(loadBoxPawns({"quitter", "leaver"}));
    // Two updates run: runs staying at 1 shows that the second update skipped both pawns.
    updatePawns(*engine);
    updatePawns(*engine);
    EXPECT_EQ(scriptField(pawn(0), "runs").asInt(), 1);
    EXPECT_FALSE(pawn(0).active);
    EXPECT_TRUE(pawn(0).scriptLoaded) << "a deactivated pawn keeps its script for when it wakes";

    EXPECT_EQ(scriptField(pawn(1), "runs").asInt(), 1);
    EXPECT_FALSE(pawn(1).active);
    EXPECT_FALSE(pawn(1).scriptLoaded);
    skValue global;
    // Removal also drops the pawn's script global, while a deactivated pawn's global stays.
    EXPECT_FALSE(engine->interpreter->findGlobal(skText::intern("leaver", 6), global));
    EXPECT_TRUE(engine->interpreter->findGlobal(skText::intern("quitter", 7), global));

    // ActivatePawn acts on the current pawn, so pawn 0 is made current first. Its order is still
    // INIT, so the next update runs INIT again and runs reaches 2.
    engine->currentPawn = 0;
    ASSERT_TRUE(load("INIT [() { ActivatePawn(); }]"));
    script->runOrder();
    updatePawns(*engine);
    EXPECT_EQ(scriptField(pawn(0), "runs").asInt(), 2);
}

// The AI update runs before the script, so the script sees this frame's results.
TEST_F(PawnFixture, PawnUpdateRunsTheAIBeforeTheScript) {
    writePawnScript("guard",
                    "seen [0]\nalert [false]\nclosest [7]\n"
                    "INIT [() { CreateAI(1.0, 3, 20.0, 1.0); NewOrder(\"WATCH\"); }]\n"
                    "WATCH [() { seen = playerVisible; alert = Alert; closest = closestPoint; }]");
    ASSERT_TRUE(loadBoxPawns({"guard"}));
    placePlayer({0, 0, 20});  // sight range ahead of a pawn facing yaw 0
    // The first update runs INIT, which creates the AI with 3 as its waypoint. WATCH only copies
    // AI results from the second update on; the default of 7 for closest shows it was overwritten.
    updatePawns(*engine);
    ASSERT_TRUE(pawn(0).aiEnabled);
    EXPECT_EQ(pawn(0).ai.currentWaypoint, 3);
    updatePawns(*engine);
    EXPECT_EQ(scriptField(pawn(0), "seen").asInt(), 1);
    EXPECT_TRUE(scriptField(pawn(0), "alert").asBool());
    EXPECT_EQ(scriptField(pawn(0), "closest").asInt(), -1) << "the level has no waypoints";
    // The distance is stored squared: a player 20 units away gives 20 × 20 = 400.
    EXPECT_FLOAT_EQ(pawn(0).ai.playerDistanceSq, 400.0f);

    engine->player->setPosition({0, 0, -500});
    updatePawns(*engine);
    EXPECT_EQ(scriptField(pawn(0), "seen").asInt(), 0);
    EXPECT_TRUE(scriptField(pawn(0), "alert").asBool()) << "alert stays until a script clears it";
}

}  // namespace
