/*
 * Checks that screen mode arguments are matched exactly against a fixed table. It also checks that
 * an argument it does not recognise makes chooseScreenMode ask a chain of questions through a
 * Dialogs object. ScriptedDialogs replays scripted answers in call order and records every dialog,
 * so a test can compare the whole exchange. A "no" to full screen followed by "no" to each offered
 * resolution ends at windowed 640 x 480 with a notice, while a "yes" to a resolution ends the
 * questions there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScreenMode.h"

namespace {

// Answers from a script and records every question, so the order and texts can be checked.
class ScriptedDialogs final : public platform::Dialogs {
public:
    explicit ScriptedDialogs(std::vector<bool> answers) : answers_(std::move(answers)) {}
    bool askYesNo(const std::string& text, const std::string& caption) override {
        asked.push_back(caption + ": " + text);
        // Questions past the end of the script count as no, so a short script cannot read out of
        // range; with the script {true, true}, a third question gets false.
        const bool answer = next_ < answers_.size() && answers_[next_];
        // The index advances even past the script's end, so it keeps counting every question
        // asked.
        ++next_;
        return answer;
    }
    void inform(const std::string& text, const std::string& caption) override {
        asked.push_back(caption + ": " + text + " [OK]");
    }
    // Each askYesNo entry reads "caption: text" and each inform entry adds " [OK]", so the
    // expected lists below also show which calls were notices.
    std::vector<std::string> asked;

private:
    std::vector<bool> answers_;
    std::size_t next_ = 0;
};

// One table row: the raw argument, whether it must be recognised, and the mode expected when it
// is.
struct ArgumentCase {
    const char* text;
    bool recognised;
    // Only compared when recognised is true; unrecognised rows leave it default.
    platform::ScreenMode mode;
};

class ScreenModeArgument : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ScreenModeArgument, ComparedExactly) {
    const ArgumentCase& c = GetParam();
    const auto mode = platform::screenModeFromArgument(c.text);
    ASSERT_EQ(mode.has_value(), c.recognised);
    if (c.recognised) {
        EXPECT_EQ(*mode, c.mode);
    }
}

// F rows expect true as the first mode field and W rows expect false; lowercase, a trailing space,
// empty text, F5 and two arguments in one string are all refused, so matching is case-sensitive
// and whole-string.
INSTANTIATE_TEST_SUITE_P(Table, ScreenModeArgument,
                         testing::Values(ArgumentCase{"F1", true, {true, 1440, 900}},
                                         ArgumentCase{"F2", true, {true, 1024, 768}},
                                         ArgumentCase{"F4", true, {true, 640, 480}},
                                         ArgumentCase{"W3", true, {false, 800, 600}},
                                         ArgumentCase{"W4", true, {false, 640, 480}},
                                         ArgumentCase{"f2", false, {}}, ArgumentCase{"F2 ", false, {}},
                                         ArgumentCase{"", false, {}}, ArgumentCase{"F5", false, {}},
                                         ArgumentCase{"W1 W2", false, {}}));

TEST(ScreenModeQuestions, AllNoRunsWindowedAt640x480AfterTellingSo) {
    ScriptedDialogs dialogs({false, false, false, false});
    // "f2" is refused, so questions start; the wide screen line has no question mark, and the
    // final line is a notice rather than a question.
    EXPECT_EQ(platform::chooseScreenMode("f2", dialogs), (platform::ScreenMode{false, 640, 480}));
    const std::vector<std::string> expected = {
        "Window Mode: Full Screen Mode?", "Resolution: 1440 x 900 Wide Screen", "Resolution: 1024 x 768?",
        "Resolution: 800 x 600?", "Resolution: Running in 640 x 480 [OK]"};
    EXPECT_EQ(dialogs.asked, expected);
}

TEST(ScreenModeQuestions, YesToWideScreenSkipsTheOtherResolutions) {
    // Yes to full screen, then yes to the first resolution: exactly two dialogs, none for the
    // smaller resolutions.
    ScriptedDialogs dialogs({true, true});
    EXPECT_EQ(platform::chooseScreenMode("", dialogs), (platform::ScreenMode{true, 1440, 900}));
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST(ScreenModeQuestions, YesTo800x600) {
    // The first no makes the mode windowed, and the fourth question is the one for 800 x 600.
    ScriptedDialogs dialogs({false, false, false, true});
    EXPECT_EQ(platform::chooseScreenMode("", dialogs), (platform::ScreenMode{false, 800, 600}));
    EXPECT_EQ(dialogs.asked.size(), 4u);
}

TEST(ScreenModeQuestions, SilentDialogsAnswerNo) {
    // SilentDialogs ends at the same mode as a script of all noes.
    platform::SilentDialogs dialogs;
    EXPECT_EQ(platform::chooseScreenMode("", dialogs), (platform::ScreenMode{false, 640, 480}));
}

}  // namespace
