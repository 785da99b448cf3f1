/*
 * Tests TriggerManager, which loads spheres from a trigger file and, on each test call with the
 * player's position, acts on the spheres that contain it. Indoor and outdoor spheres set the
 * engine's indoors flag, and script spheres call a named method of the trigger script. The fixture
 * writes the trigger file and the script, then reads the script's calls field to count method
 * calls. A file starts with placement values or ZEROSCALE, then the script file name or NULL and a
 * record count, followed by each record's kind, centre and radius, with a method name on script
 * records. Tests that load more than once recreate the level objects before each load.
 */
#include "PawnFixture.h"
#include "actors/TriggerManager.h"

namespace {

class TriggerFixture : public PawnFixture {
protected:
    bool loadTriggers(const std::string& text) {
        writeFile("data/triggers.orv", text);
        return triggers().load(*engine, "triggers.orv");
    }
    // Each call replaces trig.s with a single block holding the given fields and methods.
    void writeTriggerScript(const std::string& body) { writeFile("scripts/trig.s", "Trig {\n" + body + "\n}\n"); }

    TriggerManager& triggers() { return *engine->triggers; }
    int scriptCalls() {
        skValue calls;
        // calls is the counter field that the test scripts define and their Count method
        // increments; it is read back after the triggers have run.
        triggers().script()->getField(skText("calls"), skText(), calls);
        return calls.asInt();
    }
};

TEST_F(TriggerFixture, CentresArePlacedByTheFilesScaleWhileRadiiStayAsWritten) {
    struct Case {
        const char* file;
        math::Vec3 centre;
    };
    // With the leading values 10 0 -5, the written centre 1 2 3 is moved to 42 64 91, while
    // ZEROSCALE leaves it as written; the radius of 4 is the same in both.
    const Case cases[] = {
        {"10 0 -5 NULL 1 INDOOR 1 2 3 4", {42, 64, 91}},
        {"ZEROSCALE NULL 1 INDOOR 1.5 2 3 4", {1.5f, 2, 3}},
    };
    for (const Case& c : cases) {
        // Each case starts from new level objects, so the records of the previous case are not
        // counted.
        engine->createLevelObjects();
        ASSERT_TRUE(loadTriggers(c.file)) << c.file;
        ASSERT_EQ(triggers().count(), 1) << c.file;
        EXPECT_EQ(triggers().trigger(0).centre, c.centre) << c.file;
        EXPECT_EQ(triggers().trigger(0).radius, 4.0f) << c.file;
        EXPECT_EQ(triggers().trigger(0).kind, TriggerKind::Indoor) << c.file;
    }
}

// An indoor sphere at the origin and an outdoor one at x = 6, both of radius 4: they overlap
// between x = 2 and x = 4.
TEST_F(TriggerFixture, IndoorAndOutdoorSpheresSwitchTheIndoorsFlagStrictlyInside) {
    // Records are tested in file order, so where the spheres overlap, the outdoor one, written
    // second, sets the flag last.
    ASSERT_TRUE(loadTriggers("ZEROSCALE NULL 2 INDOOR 0 0 0 4 OUTDOOR 6 0 0 4"));
    struct Step {
        const char* what;
        math::Vec3 player;
        bool indoors;
    };
    const Step steps[] = {
        {"inside the indoor sphere", {-1, 0, 0}, true},
        {"far from both: the flag stays", {0, 0, 50}, true},
        {"inside both: the later record decides", {3, 0, 0}, false},
        {"exactly on the indoor sphere's surface is outside", {0, 4, 0}, false},
        {"just inside the indoor sphere", {0, 3.99f, 0}, true},
        {"inside the outdoor sphere", {9, 0, 0}, false},
    };
    // The steps run in order on the same manager, so a step where no sphere holds the player shows
    // the flag kept from the step before.
    for (const Step& step : steps) {
        triggers().test(*engine, step.player);
        EXPECT_EQ(engine->indoors, step.indoors) << step.what;
    }
}

TEST_F(TriggerFixture, AScriptTriggerCallsItsMethodOnEveryFrameInside) {
    writeTriggerScript("calls [0]\nCount [() { calls = calls + 1; }]");
    ASSERT_TRUE(loadTriggers("ZEROSCALE trig.s 1 SCRIPT 0 0 0 2 Count"));
    // The three frames at distance 1 are inside the radius-2 sphere; the fourth, at exactly 2,
    // lies on the surface and counts as outside, so the count is 3.
    for (int frame = 0; frame < 3; ++frame) triggers().test(*engine, {1, 0, 0});
    triggers().test(*engine, {2, 0, 0});
    EXPECT_EQ(scriptCalls(), 3);
    EXPECT_FALSE(quitPosted());
}

TEST_F(TriggerFixture, TheTriggerScriptIsTheGlobalTriggerWhileTheManagerLives) {
    writeTriggerScript("calls [0]\nCount [() { calls = calls + 1; }]");
    ASSERT_TRUE(loadTriggers("ZEROSCALE trig.s 0"));
    // TRIGGER names the trigger script as a global, so another script can call its methods
    // directly.
    ASSERT_TRUE(load("INIT [() { TRIGGER.Count(); TRIGGER.Count(); }]"));
    script->runOrder();
    EXPECT_EQ(scriptCalls(), 2);
    // After being called from the other script's INIT, the trigger script reports Init as its
    // order.
    EXPECT_EQ(triggers().script()->order().view(), "Init");

    // Destroying the manager removes the TRIGGER global.
    engine->triggers.reset();
    skValue global;
    EXPECT_FALSE(engine->interpreter->findGlobal(skText("TRIGGER"), global));
}

TEST_F(TriggerFixture, WithoutATriggerScriptScriptTriggersAreInert) {
    // The first file has a script record but no script file, and the second has no records at all;
    // a test at the origin must then change nothing.
    for (const char* file : {"ZEROSCALE NULL 1 SCRIPT 0 0 0 5 Count", "ZEROSCALE NULL 0"}) {
        engine->createLevelObjects();
        engine->indoors = true;
        ASSERT_TRUE(loadTriggers(file)) << file;
        triggers().test(*engine, {});
        EXPECT_TRUE(engine->indoors) << file;
        EXPECT_FALSE(quitPosted()) << file;
    }
}

TEST_F(TriggerFixture, AnUnknownKindWordLeavesAnInertRecordAndTheNextWordStartsTheNext) {
    // BOGUS becomes an Inert record with radius 0, and INDOOR, the next word, starts the second
    // record, so the declared count of 2 is met.
    ASSERT_TRUE(loadTriggers("ZEROSCALE NULL 2 BOGUS INDOOR 0 0 0 5"));
    ASSERT_EQ(triggers().count(), 2);
    EXPECT_EQ(triggers().trigger(0).kind, TriggerKind::Inert);
    EXPECT_EQ(triggers().trigger(0).radius, 0.0f);
    EXPECT_EQ(triggers().trigger(1).kind, TriggerKind::Indoor);
    triggers().test(*engine, {});
    EXPECT_TRUE(engine->indoors);
}

TEST_F(TriggerFixture, ACountBeyondTheFileReadsTheRecordsThere) {
    // The count is far larger than the file holds; the load keeps the one record that is there and
    // still succeeds.
    ASSERT_TRUE(loadTriggers("ZEROSCALE NULL 2000000000 OUTDOOR 0 0 0 1"));
    EXPECT_EQ(triggers().count(), 1);
}

TEST_F(TriggerFixture, FailuresToLoad) {
    EXPECT_FALSE(triggers().load(*engine, "missing.orv"));
    // The block is never closed, so the script fails to load and the whole load fails before any
    // record is read.
    writeFile("scripts/trig.s", "Trig { Count [() { }]");
    EXPECT_FALSE(loadTriggers("ZEROSCALE trig.s 1 INDOOR 0 0 0 5"));
    EXPECT_TRUE(logHas("Failed To Load Trigger Script."));
    EXPECT_EQ(triggers().count(), 0) << "no records after a failed script";
}

// A script trigger's method that fails, or that the script does not have, ends the program with the
// three error lines; a script file that is not there is an empty script, so it has no method either.
TEST_F(TriggerFixture, AScriptTriggerWhoseMethodFailsOrIsMissingEndsTheProgram) {
    const struct {
        const char* what;
        const char* script;  // nullptr: no script file
        const char* method;
        std::vector<std::string> lines;
    } cases[] = {
        {"missing method", "Count [() { }]", "Missing", {"Runtime Error - Order:", "Missing", "Method Missing not found\n"}},
        {"missing file", nullptr, "Count", {"Runtime Error - Order:", "Count", "Method Count not found\n"}},
        {"parse error", "Broken [() { x = ; }]", "Broken", {"Parse Error - Order:", "Broken", "Parse error"}},
        {"runtime error", "Broken [() { x = 1 / 0; }]", "Broken", {"Runtime Error - Order:", "Broken", "Divide by zero error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->createLevelObjects();
        messages.queue.clear();
        // Removing trig.s stops the previous case's script from leaking into the missing-file
        // case.
        std::filesystem::remove(root / "scripts" / "trig.s");
        if (c.script) writeTriggerScript(c.script);
        ASSERT_TRUE(loadTriggers(std::string("ZEROSCALE trig.s 1 SCRIPT 0 0 0 5 ") + c.method));
        ASSERT_NE(triggers().script(), nullptr);
        // x 10 is outside the radius-5 sphere, so no method runs and no quit is posted.
        triggers().test(*engine, {10, 0, 0});
        EXPECT_FALSE(quitPosted()) << "outside the sphere nothing is called";
        // At the origin the method runs; its failure writes three log lines (the error kind with
        // Order, the method name, the message) and posts quit.
        triggers().test(*engine, {});
        EXPECT_EQ(logTail(3), c.lines);
        EXPECT_TRUE(quitPosted());
    }
}

}  // namespace
