/*
 * Exercises loading and running game scripts through ScriptFixture. An order change takes effect
 * on the next runOrder, a built-in command wins over a script method of the same name, an order
 * may itself name a command, and the script is an interpreter global under its name until it is
 * destroyed. The error table checks that runtime, parse and argument errors post a quit and log
 * their lines. Load failures depend on ScriptKind: only a game script quits, menu and trigger
 * scripts log their own messages, and a missing file loads as an empty script.
 */
#include "ScriptFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(ScriptFixture, NewOrderTakesEffectOnTheNextRun) {
    ASSERT_TRUE(load("runs [0]\n"
                     "INIT [() { runs = runs + 1; NewOrder(\"GAME\"); }]\n"
                     "GAME [() { runs = runs + 100; }]"));
    // INIT adds 1 and chooses GAME, but the new order is only read on the next call, so the field
    // reads 1 and then 101.
    script->runOrder();
    EXPECT_EQ(field("runs").asInt(), 1);
    EXPECT_STREQ(script->order().c_str(), "GAME");
    script->runOrder();
    EXPECT_EQ(field("runs").asInt(), 101);
}

TEST_F(ScriptFixture, CommandsShadowScriptMethodsOfTheSameName) {
    // StartGame is both a command and a method here; the mode switch together with the untouched
    // field shows that the command ran instead of the method.
    ASSERT_TRUE(load("shadowed [false]\nStartGame [() { shadowed = true; }]\nINIT [() { StartGame(); }]"));
    script->runOrder();
    EXPECT_EQ(engine->mode, Engine::kGameMode);
    EXPECT_FALSE(field("shadowed").asBool());
}

TEST_F(ScriptFixture, AnOrderMayNameACommand) {
    ASSERT_TRUE(load(""));
    // The loaded script has no method at all, so running this order can only reach the command
    // named ShutDown.
    script->setOrder("ShutDown");
    script->runOrder();
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(ScriptFixture, ScriptIsAGlobalUnderItsNameUntilDestroyed) {
    ASSERT_TRUE(load("INIT [() { GAME.NewOrder(\"OTHER\"); }]"));
    skValue global;
    EXPECT_TRUE(engine->interpreter->findGlobal(skText::intern("GAME", 4), global));
    script->runOrder();
    EXPECT_STREQ(script->order().c_str(), "OTHER");
    // Destroying the script takes its global away.
    script.reset();
    EXPECT_FALSE(engine->interpreter->findGlobal(skText::intern("GAME", 4), global));
}

struct ErrorCase {
    const char* name;
    const char* method;
    Lines expected;
};

class ScriptErrors : public ScriptFixture, public testing::WithParamInterface<ErrorCase> {};

// The expected lines are those the log file shows: an error text's own line feed adds an empty line.
TEST_P(ScriptErrors, EndTheProgramWithThreeLines) {
    const ErrorCase& c = GetParam();
    ASSERT_TRUE(load(c.method));
    // Cleared so that the log written afterwards holds only this run's lines.
    engine->messageLog.clear();
    script->runOrder();
    EXPECT_TRUE(quitPosted());
    engine->messageLog.writeTo((root / "errors.log").string());
    EXPECT_EQ(readLines("errors.log"), c.expected);
}

// The missing-argument case differs from the others: its second and third lines name the script,
// GAME, and then the order, INIT, instead of an error text.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    testing::Values(ErrorCase{"runtime", "INIT [() { x = 1 / 0; }]", {"Runtime Error - Order:", "INIT", "Divide by zero error"}},
                    ErrorCase{"runtime_with_line_feed",
                              "INIT [() { x = nothing; }]",
                              {"Runtime Error - Order:", "INIT", "Field nothing not found", ""}},
                    ErrorCase{"missing_method",
                              "INIT [() { self.Absent(); }]",
                              {"Runtime Error - Order:", "INIT", "Method Absent not found", ""}},
                    ErrorCase{"parse", "INIT [() { x = ; }]", {"Parse Error - Order:", "INIT", "Parse error"}},
                    ErrorCase{"missing_argument",
                              "INIT [() { NewOrder(); }]",
                              {"Low Level Script Error - Order:", "GAME", "INIT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptFixture, FormatErrorFailsTheLoadAndEndsTheProgram) {
    // The brace is never closed, so the file cannot be parsed as a script.
    writeFile("scripts/game.s", "Game { INIT [() {} ");
    EXPECT_EQ(loadGameScript(*engine, "game.s", "GAME", "INIT", ScriptKind::Game), nullptr);
    const Lines tail = logTail(5);
    EXPECT_EQ(tail[0], "Runtime Error - Order:");
    EXPECT_EQ(tail[1], "INIT");
    // The third of the five lines is skipped and its text left open; the last two name the failure
    // and the script.
    EXPECT_EQ(Lines(tail.begin() + 3, tail.end()), (Lines{"Could Not Load Script:", "GAME"}));
    EXPECT_TRUE(quitPosted());
}

TEST_F(ScriptFixture, PawnScriptFailureDoesNotQuit) {
    writeFile("scripts/pawn.s", "}");
    EXPECT_EQ(loadGameScript(*engine, "pawn.s", "Guard", "Patrol", ScriptKind::Pawn), nullptr);
    EXPECT_FALSE(quitPosted());
}

TEST_F(ScriptFixture, MissingFileLoadsAsAnEmptyScriptThatDoesNothing) {
    script = loadGameScript(*engine, "none.s", "GAME", "INIT", ScriptKind::Game);
    ASSERT_TRUE(script);
    // Running the empty script must add no log line and post no quit.
    const std::size_t lines = engine->messageLog.count();
    script->runOrder();
    EXPECT_EQ(engine->messageLog.count(), lines);
    EXPECT_FALSE(quitPosted());
}

}  // namespace

namespace {

TEST_F(ScriptFixture, MenuAndTriggerScriptsReportFailuresTheirOwnWay) {
    writeFile("scripts/broken.s", "}");
    EXPECT_EQ(loadGameScript(*engine, "broken.s", "MENU", "INIT", ScriptKind::Menu), nullptr);
    // A menu failure logs the full path under scripts, while a trigger failure logs a single fixed
    // line.
    EXPECT_EQ(logTail(2), (std::vector<std::string>{"Could Not Menu Script", (root / "scripts" / "broken.s").string()}));
    EXPECT_EQ(loadGameScript(*engine, "broken.s", "TRIGGER", "Init", ScriptKind::Trigger), nullptr);
    EXPECT_EQ(logTail(1), (std::vector<std::string>{"Failed To Load Trigger Script."}));
    EXPECT_FALSE(quitPosted());
}

}  // namespace
