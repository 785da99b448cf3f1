/*
 * Checks that parseCommandLine turns arguments into one CommandLine record. The parse helper puts
 * a program name in front as argv[0], passes the vector as argc and argv, and copies any error
 * message out. The tests cover every option given together with a screen-mode word, loose mode
 * words being joined with their blanks kept, and the refusal of bad or missing option values with
 * an error that names the option.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/CommandLine.h"

namespace {

std::optional<platform::CommandLine> parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "orval");
    platform::CommandLineError e;
    // args.data() serves as argv here, so the inserted first entry is skipped as the program name.
    auto line = platform::parseCommandLine(static_cast<int>(args.size()), args.data(), e);
    if (error) *error = e.message;
    return line;
}

TEST(CommandLine, OptionsAndModeTogether) {
    const auto line = parse({"W2", "--root", "/tmp/game", "--headless", "--frames", "12", "--fixed-step", "16",
                             "--screenshot", "out.png", "--input", "play.txt", "--stage-times"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->screenModeText, "W2");
    EXPECT_EQ(line->gameRoot, "/tmp/game");
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frameLimit, 12);
    EXPECT_EQ(line->fixedStepMs, 16);
    EXPECT_EQ(line->screenshotPath, "out.png");
    EXPECT_EQ(line->inputScriptPath, "play.txt");
    EXPECT_TRUE(line->stageTimes);
    // stageTimes is false unless its flag is given.
    EXPECT_FALSE(parse({"W2"})->stageTimes);
}

// Words that are not options are joined with a single blank, and a word's own blanks are kept, so
// "F2 x" and "F2 " differ from "F2". No words at all gives empty text.
TEST(CommandLine, ModeWordsKeepTheirBlanksSoTheyAreNotRecognised) {
    EXPECT_EQ(parse({"F2", "x"})->screenModeText, "F2 x");
    EXPECT_EQ(parse({"F2 "})->screenModeText, "F2 ");
    EXPECT_EQ(parse({})->screenModeText, "");
}

TEST(CommandLine, BadValuesAreRefusedWithTheirName) {
    std::string error;
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--frames", "0"}, {"--frames", "ten"}, {"--fixed-step", "-5"}, {"--frames", "3x"}, {"--root"}, {"--input"}}) {
        EXPECT_FALSE(parse(args, &error)) << args[0];
        // args[0] is the option name, so each error must mention the option it refuses.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace
