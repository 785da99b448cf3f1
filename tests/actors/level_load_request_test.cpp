/*
 * Tests that level loads asked for by pawn scripts and trigger methods wait in
 * engine->pendingLevelLoads until the running turn ends, while the game script's own load happens
 * at once. The fixture provides a second level with one pawn named "fresh" and stub terrain and
 * world loaders. Each test runs one step through runLevelTurn, or calls carryOutLevelLoads itself,
 * and then checks the pawn list, the mode, the quit flag and the log lines from "Loading Level:"
 * on.
 */
#include <algorithm>

#include "PawnFixture.h"
#include "actors/PawnFrame.h"
#include "actors/TriggerManager.h"
#include "binding/LevelLoadRequests.h"

namespace {

using Lines = std::vector<std::string>;

// A second level of one box pawn, "fresh"; its terrain and world loads succeed without files so the
// level loads as a whole. Level objects that load it destroy themselves with the level they run in:
// under the sanitizer build these tests catch any use of them after the load.
class LevelLoadRequestTest : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        // These stubs accept any name, so only the pawns file decides whether level2 loads.
        engine->levelLoaders.terrain = [](const std::string&) { return true; };
        engine->levelLoaders.world = [](const std::string&) { return true; };
        writeFile("data/level2.orv", "PAWNS# pawns2.orv");
        writeFile("data/pawns2.orv", "0 0 0 PAWN# box.x fresh.s fresh INIT 0 0 0 0 NULL#");
        writePawnScript("fresh", "INIT [() { }]");
        // The tests start in game mode so they can see whether a load or StartGame changes it.
        engine->mode = Engine::kGameMode;
    }

    bool inSecondLevel() const {
        // Exactly one pawn named "fresh" shows that the old pawns were replaced, not added to, and
        // the quit check rules out a failed load.
        return engine->levelLoaded && pawnCount() == 1 && pawn(0).scriptName() == "fresh" && !quitPosted();
    }
    // This const overload hides PawnFixture's non-const pawn so that inSecondLevel, which is
    // const, can call it.
    Pawn& pawn(int index) const { return engine->pawns->pawn(index); }

    // The log from the level's "Loading Level:" line on.
    Lines loadLines() const {
        const Lines& lines = engine->messageLog.lines();
        // When no such line exists, find returns end and the result is empty.
        const auto from = std::find(lines.begin(), lines.end(), "Loading Level:");
        return {from, lines.end()};
    }

    bool loadTriggers(const std::string& text) {
        writeFile("data/triggers.orv", text);
        return engine->triggers->load(*engine, "triggers.orv");
    }
};

TEST_F(LevelLoadRequestTest, APawnWhoseInitLoadsALevelFinishesItsFrameFirst) {
    // The statements after LoadWorldFile still run, and the other pawn still updates within this
    // turn, because the load only runs after the turn.
    writePawnScript("loader", "after [0]\nINIT [() { LoadWorldFile(\"level2.orv\"); after = pawnRef + 1; "
                              "NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    writePawnScript("other", "ran [false]\nINIT [() { ran = true; }]");
    ASSERT_TRUE(loadBoxPawns({"loader", "other"}));
    runLevelTurn(*engine, [](Engine& e) {
        updatePawns(e);
        EXPECT_EQ(e.pawns->count(), 2) << "the load waits for the end of the turn";
    });
    EXPECT_TRUE(inSecondLevel());
    // Carrying out the load leaves the engine in menu mode, and the queue is empty once the turn
    // is over.
    EXPECT_EQ(engine->mode, Engine::kMenuMode);
    EXPECT_TRUE(engine->pendingLevelLoads.empty());
}

TEST_F(LevelLoadRequestTest, AWaitingLoadLogsWhatTheGameScriptsImmediateLoadLogs) {
    writePawnScript("loader", "INIT [() { LoadWorldFile(\"level2.orv\"); NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    ASSERT_TRUE(loadBoxPawns({"loader"}));
    runLevelTurn(*engine, updatePawns);
    const Lines waited = loadLines();
    ASSERT_FALSE(waited.empty());

    engine->messageLog.clear();
    ASSERT_TRUE(load("seen [false]\nINIT [() { LoadWorldFile(\"level2.orv\"); seen = levelLoaded; }]"));
    // levelLoaded is cleared before the order runs, so `seen` can only come back true if the load
    // happened during the script call itself.
    engine->levelLoaded = false;
    script->runOrder();
    EXPECT_TRUE(field("seen").asBool()) << "the game script's own load happens at once";
    // The waited load and the immediate one write the same log lines from "Loading Level:" on.
    EXPECT_EQ(loadLines(), waited);
    EXPECT_TRUE(inSecondLevel());
}

TEST_F(LevelLoadRequestTest, TheReturnToTheMenuIsNotHeldBackWithTheLoad) {
    struct Case {
        const char* body;
        int mode;
    };
    // The final mode follows the order of the calls within the script even though the load itself
    // waits. LoadWorldFile then StartGame ends in game mode, StartGame then LoadWorldFile ends in
    // menu mode, and NewWorld leaves game mode.
    const Case cases[] = {
        {"LoadWorldFile(\"level2.orv\"); StartGame();", Engine::kGameMode},
        {"StartGame(); LoadWorldFile(\"level2.orv\");", Engine::kMenuMode},
        {"NewWorld(\"level2.orv\");", Engine::kGameMode},
    };
    for (const Case& c : cases) {
        // The previous case's load replaced the pawns with "fresh", so each case rebuilds the
        // level objects and puts the engine back in game mode before loading the loader pawn.
        engine->createLevelObjects();
        engine->mode = Engine::kGameMode;
        writePawnScript("loader", std::string("INIT [() { ") + c.body + " NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
        ASSERT_TRUE(loadBoxPawns({"loader"}));
        runLevelTurn(*engine, updatePawns);
        EXPECT_TRUE(inSecondLevel()) << c.body;
        EXPECT_EQ(engine->mode, c.mode) << c.body;
    }
}

TEST_F(LevelLoadRequestTest, ATriggerMethodThatLoadsALevelLoadsItAfterTheTriggerTest) {
    writeFile("scripts/trig.s", "Trig {\nLeave [() { LoadWorldFile(\"level2.orv\"); }]\n}\n");
    // Both trigger entries name the Leave method, and the player at the origin sets off both of
    // them in one trigger test.
    ASSERT_TRUE(loadTriggers("ZEROSCALE trig.s 2 SCRIPT 0 0 0 5 Leave SCRIPT 0 0 0 5 Leave"));
    placePlayer({0, 0, 0});
    runLevelTurn(*engine, testTriggers);
    EXPECT_TRUE(inSecondLevel());
    EXPECT_EQ(std::count(engine->messageLog.lines().begin(), engine->messageLog.lines().end(), "Loading Level:"), 2)
        << "both triggers asked, both loads happen in turn";
}

TEST_F(LevelLoadRequestTest, ALoadAskedForThroughTheTriggerGlobalWaitsForTheGameScript) {
    writeFile("scripts/trig.s", "Trig {\nLeave [() { LoadWorldFile(\"level2.orv\"); }]\n}\n");
    // This file has no trigger entries, only the script, so Leave is reached only through the
    // TRIGGER global.
    ASSERT_TRUE(loadTriggers("ZEROSCALE trig.s 0"));
    ASSERT_TRUE(load("seen [true]\nINIT [() { TRIGGER.Leave(); seen = levelLoaded; }]"));
    script->runOrder();
    // The trigger method's load is queued even when the game script calls it, so levelLoaded is
    // still false when `seen` is set.
    EXPECT_FALSE(field("seen").asBool());
    EXPECT_EQ(engine->pendingLevelLoads, (Lines{"level2.orv"}));
    carryOutLevelLoads(*engine);
    EXPECT_TRUE(inSecondLevel());
}

TEST_F(LevelLoadRequestTest, AWaitingLoadThatFailsEndsTheProgramLikeAnImmediateOne) {
    // NewWorld names a level file that does not exist. The queued load fails after the turn, logs
    // the failure, posts a quit and leaves no pawns.
    writePawnScript("loader", "INIT [() { NewWorld(\"missing.orv\"); NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    ASSERT_TRUE(loadBoxPawns({"loader"}));
    runLevelTurn(*engine, updatePawns);
    EXPECT_TRUE(logHas("Failed to Load Level."));
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(pawnCount(), 0);
}

}  // namespace
