/*
 * Checks fields that scripts read or write but whose values live in the engine or the player.
 * timeElapsed and playerHit are cleared by the read itself, while Timer keeps counting. Assigned
 * fields reach the script and the engine. Player fields read neutral values, and writes to them
 * are ignored, when there is no player.
 */
#include "ScriptFixture.h"
#include "actors/Player.h"

namespace {

TEST_F(ScriptFixture, ReadAndClearFieldsAreSeenByOneRead) {
    engine->frameTime = 0.25;
    engine->player = std::make_unique<Player>();
    engine->player->hit = true;
    ASSERT_TRUE(load("t1 [0]\nt2 [0]\nclock [0]\nh1 [false]\nh2 [true]\n"
                     "INIT [() { t1 = timeElapsed; t2 = timeElapsed; clock = Timer; h1 = playerHit; h2 = playerHit; }]"));
    // With a frame time of 0.25, the first read of each field gets the value and clears it, so the
    // second read sees 0 or false, and the player's own hit flag is cleared as well.
    script->runOrder();
    EXPECT_FLOAT_EQ(field("t1").asFloat(), 0.25f);
    EXPECT_FLOAT_EQ(field("t2").asFloat(), 0.0f);
    EXPECT_TRUE(field("h1").asBool());
    EXPECT_FALSE(field("h2").asBool());
    EXPECT_FALSE(engine->player->hit);
    // The elapsed time counts again from the read; the timer never stopped.
    script->runOrder();
    EXPECT_FLOAT_EQ(field("t1").asFloat(), 0.25f);
    // Timer reached 0.5 over two runs of 0.25 each, because reading timeElapsed never reset it.
    EXPECT_FLOAT_EQ(field("clock").asFloat(), 0.5f);
}

TEST_F(ScriptFixture, SettableFieldsReachTheScriptAndTheEngine) {
    engine->mode = Engine::kGameMode;
    ASSERT_TRUE(engine->mediaLogging);
    // Assigning gotoMenu moves the engine to menu mode without posting a quit.
    ASSERT_TRUE(load("INIT [() { Remove = true; Indoors = 1; LogMedia = false; gotoMenu = 7; }]"));
    script->runOrder();
    EXPECT_TRUE(script->removeRequested);
    EXPECT_TRUE(engine->indoors);
    EXPECT_FALSE(engine->mediaLogging);
    EXPECT_EQ(engine->mode, Engine::kMenuMode);
    EXPECT_FALSE(quitPosted());
}

TEST_F(ScriptFixture, PlayerFieldsWithoutAPlayerAreNeutral) {
    ASSERT_FALSE(engine->player);
    const struct {
        const char* name;
        skValue::Kind kind;
        float value;
    } reads[] = {
        {"playerX", skValue::Kind::Float, 0}, {"playerY", skValue::Kind::Float, 0},
        {"playerZ", skValue::Kind::Float, 0}, {"playerYaw", skValue::Kind::Float, 0},
        {"playerHit", skValue::Kind::Bool, 0}, {"Stepping", skValue::Kind::Bool, 0},
        {"crouching", skValue::Kind::Int, 0},  {"playerState", skValue::Kind::Int, 0},
    };
    // The writes go to player fields with no player behind them; the run must log nothing and must
    // not quit.
    ASSERT_TRUE(load("INIT [() { Jump = true; setCrouch = true; playerHearing = 5; }]"));
    for (const auto& read : reads) {
        const skValue value = field(read.name);
        EXPECT_EQ(value.kind(), read.kind) << read.name;
        // Bool false and Int 0 also compare as 0 through asFloat.
        EXPECT_EQ(value.asFloat(), read.value) << read.name;
    }
    const std::size_t lines = engine->messageLog.count();
    script->runOrder();
    EXPECT_EQ(engine->messageLog.count(), lines);
    EXPECT_FALSE(quitPosted());
}

}  // namespace
