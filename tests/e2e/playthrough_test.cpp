#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The frames of the play below at which things happen; 20 ms each. The game starts on the frame
// of the click on Play, so its own clock reads (frame - kGameStart) x 20 ms.
constexpr int kClickControls = 8;
constexpr int kControlsShown = 10;
constexpr int kClickBack = 12;
constexpr int kClickPlay = 16;
constexpr int kGameStart = kClickPlay;
constexpr int kCratesBefore = 60;
constexpr int kFirstShot = 62;
constexpr int kCratesAfter = 128;
constexpr int kStrafeOut = 130;    // out from behind the barrels, into the guards' line of fire
constexpr int kStandInTheOpen = 180;
constexpr int kWalkToWall = 330;
constexpr int kAtWall = 500;       // W still held: the player has stood at the wall for a while
constexpr int kLeaveWall = 550;
constexpr int kBackOff = 552;      // a step back from the wall, which holds whoever touches it
constexpr int kStrafeToGate = 560;
constexpr int kWalkToGate = 585;
constexpr int kInSecondLevel = 760;
constexpr int kPause = 780;
constexpr int kPaused = 790;
constexpr int kClickResume = 800;
constexpr int kReload = 805;       // F, with 8 rounds in the clip and 48 in reserve
constexpr int kAlertShot = 880;    // the shot that brings the courtyard's guards down on the player
constexpr int kTurnToGuard = 890;  // crouched, towards the guard that stands nearer the player
constexpr int kShotsAtGuard[] = {900, 920, 940};
constexpr int kStandUp = 950;      // the other guard fires on until the player dies
// The courtyard begins again. The player turns back and walks in as it did the first time, so the same
// shot, the same number of frames after the level's start, finds the guards where they stood before.
// Standing, the player's shots meet their heads.
constexpr int kRestart = 1847;
constexpr int kWalkInAgain = kRestart + 1;
constexpr int kStopAgain = kRestart + (kInSecondLevel - 684);  // the first visit began at frame 684
constexpr int kAlertAgain = kRestart + (kAlertShot - 684) - (kClickResume - kPause);  // less the pause
constexpr int kTurnToFirstHead = 2033;
constexpr int kFirstHeadShot = 2043;
constexpr int kTurnToSecondHead = 2053;
constexpr int kSecondHeadShot = 2063;
constexpr int kMissionComplete = 2120;
constexpr int kClickPlayAgain = 2300;  // the win has led back to the main menu
constexpr int kPauseAgain = 2360;
constexpr int kPausedAgain = 2370;
constexpr int kClickMenu = 2380;
constexpr int kMainMenu = 2410;
constexpr int kLastFrame = 2420;

// The stone wall's near face: the wall stands at z 380 and is 1.5 thick. A player who walked into
// it stands before it; one who passed through it stands beyond.
constexpr double kWallFrontZ = 379.25;

// What the player does, as the demo's input script; the pictures go into `folder`.
std::string playScript(const fs::path& folder) {
    const auto shot = [&folder](const char* name) { return " screenshot " + (folder / name).string() + "\n"; };
    std::ostringstream play;
    play << "# the main menu: a look at the controls, back, then Play; quick clicks\n"
         << "5 cursor 320 330\n"
         << kClickControls << " button left down\n"
         << kClickControls << " button left up\n"
         << kControlsShown << shot("controls.png")
         << kControlsShown << " cursor 320 420\n"
         << kClickBack << " button left down\n"
         << kClickBack << " button left up\n"
         << kClickBack + 2 << " cursor 320 240\n"
         << kClickPlay << " button left down\n"
         << kClickPlay << " button left up\n"
         << kCratesBefore << shot("crates_before.png");
    for (int shot = 0; shot < 4; ++shot) {
        const int frame = kFirstShot + shot * 14;
        play << frame << " button left down\n" << frame + 2 << " button left up\n";
    }
    play << kCratesAfter << shot("crates_after.png")
         << "# the guards heard the shots; the player steps out, takes their fire, then walks to the wall\n"
         << kStrafeOut << " key D down\n"
         << kStandInTheOpen << " key D up\n"
         << kWalkToWall << " key W down\n"
         << kAtWall << shot("at_wall.png")
         << kLeaveWall << " key W up\n"
         << kBackOff << " key S down\n"
         << kStrafeToGate << " key S up\n"
         << kStrafeToGate << " key D down\n"
         << kWalkToGate << " key D up\n"
         << kWalkToGate << " key W down\n"
         << kInSecondLevel << " key W up\n"
         << kInSecondLevel << shot("second_level.png")
         << "# a pause, and back to the game by the Resume button; its click must not fire a shot\n"
         << kPause << " key Escape down\n"
         << kPause + 2 << " key Escape up\n"
         << kPaused << shot("paused.png")
         << kPaused << " cursor 320 190\n"
         << kClickResume << " button left down\n"
         << kClickResume + 2 << " button left up\n"
         << kReload << " key F down\n"
         << kReload + 2 << " key F up\n"
         << "# one shot alerts the guards; the player crouches, turns to one of them and shoots it down\n"
         << kAlertShot << " button left down\n"
         << kAlertShot + 2 << " button left up\n"
         << kTurnToGuard << " key T down\n"
         << kTurnToGuard << " mouse 612 0\n";
    for (const int frame : kShotsAtGuard) play << frame << " button left down\n" << frame + 2 << " button left up\n";
    play << kStandUp << " key T up\n"
         << "# the other guard fires on until the player dies, and the courtyard begins again\n"
         << kRestart << " key W down\n"
         << kWalkInAgain << " mouse -612 0\n"
         << kStopAgain << " key W up\n"
         << kAlertAgain << " button left down\n"
         << kAlertAgain + 2 << " button left up\n"
         << kTurnToFirstHead << " mouse 612 0\n"
         << kFirstHeadShot << " button left down\n"
         << kFirstHeadShot + 2 << " button left up\n"
         << kTurnToSecondHead << " mouse 36 0\n"
         << kSecondHeadShot << " button left down\n"
         << kSecondHeadShot + 2 << " button left up\n"
         << kMissionComplete << shot("mission_complete.png")
         << "# back in the main menu, a new game, a pause and the pause menu's way to the main menu\n"
         << kClickPlayAgain << " cursor 320 240\n"
         << kClickPlayAgain + 2 << " button left down\n"
         << kClickPlayAgain + 4 << " button left up\n"
         << kPauseAgain << " key Escape down\n"
         << kPauseAgain + 2 << " key Escape up\n"
         << kPausedAgain << " cursor 320 280\n"
         << kClickMenu << " button left down\n"
         << kClickMenu + 3 << " button left up\n"
         << kMainMenu << shot("main_menu.png");
    return play.str();
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Mean of |a - b| over the rectangle's channels, 0..255.
    double differenceFrom(const Picture& other, int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = static_cast<std::size_t>((y * width + x) * 3 + c);
                    sum += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(other.rgb[i]));
                }
            }
        }
        return sum / ((x1 - x0) * (y1 - y0) * 3.0);
    }

    // Mean red minus mean blue over the rectangle.
    double warmth(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
                sum += static_cast<double>(rgb[i]) - rgb[i + 2];
            }
        }
        return sum / ((x1 - x0) * (y1 - y0));
    }
};

// One line of the game's trace: its clock in seconds, the event word and its values by name (a
// "state" line names them; other events carry one number, under "value").
struct TraceLine {
    double time = 0.0;
    std::string event;
    std::map<std::string, double> values;
    std::string text;  // the rest of the line as written
};

// The demo game, played once by the input script for every test here: a headless run with the game's
// trace switched on.
class Playthrough : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("orval-playthrough-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(fs::path(ORVAL_SOURCE_DIR) / "game", root, fs::copy_options::recursive);
        fs::remove(root / "errors.log");
        fs::remove(root / "media.log");
        std::ofstream(root / "debug.ini") << "TRACE TRUE\n";
        std::ofstream(root / "play.txt") << playScript(root);
        const std::string command = std::string(ORVAL_EXECUTABLE) + " W4 --headless --fixed-step 20 --frames " +
                                    std::to_string(kLastFrame) + " --root '" + root.string() + "' --input '" +
                                    (root / "play.txt").string() + "' > '" + (root / "output.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static void TearDownTestSuite() {
        if (!keepRoot) fs::remove_all(root);
    }
    void TearDown() override {
        if (HasFailure()) keepRoot = true;
    }

    static std::vector<std::string> lines(const std::string& relative) {
        std::ifstream in(root / relative);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    static std::vector<TraceLine> trace() {
        std::vector<TraceLine> result;
        for (const std::string& line : lines("trace.txt")) {
            std::istringstream in(line);
            TraceLine entry;
            if (!(in >> entry.time >> entry.event)) continue;
            std::getline(in >> std::ws, entry.text);
            std::istringstream values(entry.text);
            std::string name;
            double value = 0.0;
            if (entry.event == "state") {
                while (values >> name >> value) entry.values[name] = value;
            } else if (values >> value) {
                entry.values["value"] = value;
            }
            result.push_back(std::move(entry));
        }
        return result;
    }

    // The game clock at the start of a frame of the play.
    static double gameTime(int frame) { return (frame - kGameStart) * 0.02; }

    static std::vector<TraceLine> states(double from, double to) {
        std::vector<TraceLine> result;
        for (const TraceLine& line : trace()) {
            if (line.event == "state" && line.time >= from && line.time <= to) result.push_back(line);
        }
        return result;
    }

    static std::optional<TraceLine> first(const std::string& event) {
        for (const TraceLine& line : trace()) {
            if (line.event == event) return line;
        }
        return std::nullopt;
    }

    static Picture picture(const std::string& name) {
        Picture result;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(
            stbi_load((root / name).string().c_str(), &result.width, &result.height, &channels, 3), stbi_image_free);
        if (pixels) {
            result.rgb.assign(pixels.get(), pixels.get() + result.width * result.height * 3);
        }
        return result;
    }

    static bool logged(const std::string& line) {
        const auto log = lines("errors.log");
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    static inline fs::path root;
    static inline int exitStatus = -1;
    static inline bool keepRoot = false;
};

TEST_F(Playthrough, RunsToTheEndWithoutAScriptError) {
    EXPECT_EQ(exitStatus, 0);
    const auto log = lines("errors.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Shutting Down Engine.");
    for (const char* fault : {"Runtime Error - Order:", "Parse Error - Order:", "Low Level Script Error - Order:",
                              "Failed to Load Level.", "Could Not Add Font.", "Could Not Load Menu Texture."}) {
        EXPECT_FALSE(logged(fault)) << fault;
    }
}

// The main menu's Controls button shows the controls screen, whose Back leads to the main menu again.
TEST_F(Playthrough, TheControlsScreenListsTheKeys) {
    const Picture controls = picture("controls.png");
    ASSERT_EQ(controls.rgb.size(), 640u * 480u * 3u);
    EXPECT_GT(controls.warmth(200, 35, 420, 75), 20.0) << "no title";
    EXPECT_GT(controls.differenceFrom(picture("main_menu.png"), 100, 100, 540, 330), 10.0);
}

// A quick click on Play starts the first level with full health, a full clip and the HUD drawn.
TEST_F(Playthrough, PlayStartsTheFirstLevel) {
    const auto level = first("level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text, "level1.orv");
    EXPECT_LT(level->time, 0.1);
    const auto start = states(0.0, gameTime(kFirstShot));
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front().values.at("health"), 100);
    EXPECT_EQ(start.front().values.at("ammo"), 12);
}

// Four clicks, four shots: the clip counts down by one a shot. The click on Resume fires none; the
// shots in the courtyard come from a clip the reload filled again, and after the restart from a full one.
TEST_F(Playthrough, EachClickFiresOneShot) {
    std::vector<double> clip;
    for (const TraceLine& line : trace()) {
        if (line.event == "fired") clip.push_back(line.values.at("value"));
    }
    EXPECT_EQ(clip, (std::vector<double>{11, 10, 9, 8, 11, 10, 9, 8, 11, 10, 9}));
}

// F fills the clip from the reserve once the reload time is over: 8 and 48 become 12 and 44. The
// game's clock stood still while it was paused, so the times count from the resume.
TEST_F(Playthrough, ReloadFillsTheClipFromTheReserve) {
    const auto resume = first("resume");
    ASSERT_TRUE(resume);
    const double pressed = resume->time + (kReload - kClickResume) * 0.02;
    const auto reloading = states(pressed + 0.1, pressed + 1.0);
    ASSERT_FALSE(reloading.empty());
    EXPECT_EQ(reloading.back().values.at("ammo"), 8);
    EXPECT_EQ(reloading.back().values.at("reserve"), 48);
    const double alertShot = resume->time + (kAlertShot - kClickResume) * 0.02;
    const auto reloaded = states(pressed + 1.25, alertShot);
    ASSERT_FALSE(reloaded.empty());
    EXPECT_EQ(reloaded.front().values.at("ammo"), 12);
    EXPECT_EQ(reloaded.front().values.at("reserve"), 44);
}

// The shots strike the crate stack in the middle of the view and knock its lower right crate out
// of its place. Only that crate's lower half is compared: the impacts' dust still hangs over the
// rest of the stack, and the pond below it and the HUD change between the two pictures anyway.
TEST_F(Playthrough, ShotsAtTheCratesMoveThem) {
    const Picture before = picture("crates_before.png");
    const Picture after = picture("crates_after.png");
    ASSERT_EQ(before.rgb.size(), 640u * 480u * 3u);
    ASSERT_EQ(after.rgb.size(), before.rgb.size());
    EXPECT_GT(before.differenceFrom(after, 325, 262, 365, 310), 20.0);
}

// Alerted by the shots, the guards fire back: health drops by each hit down to nothing, and the player
// dies.
TEST_F(Playthrough, GuardsHitsLowerHealthUntilThePlayerDies) {
    std::vector<double> healths;
    for (const TraceLine& line : trace()) {
        if (line.event == "hit") healths.push_back(line.values.at("value"));
        if (line.event == "dead") break;
    }
    ASSERT_FALSE(healths.empty()) << "the player was never hit";
    EXPECT_EQ(healths.front(), 90);
    for (std::size_t i = 1; i < healths.size(); ++i) EXPECT_EQ(healths[i], healths[i - 1] - 10) << i;
    EXPECT_LE(healths.back(), 0);
}

// Some seconds after its death the player stands in the courtyard again, with full health and a full
// clip and reserve, and lives on; the guards stand again too, and the count of guards down forgets them.
TEST_F(Playthrough, DeathRestartsTheLevel) {
    const auto dead = first("dead");
    ASSERT_TRUE(dead);
    std::optional<TraceLine> restart;
    int deaths = 0;
    for (const TraceLine& line : trace()) {
        if (line.event == "dead") ++deaths;
        if (line.event == "level" && line.time > dead->time && !restart) restart = line;
    }
    EXPECT_EQ(deaths, 1);
    ASSERT_TRUE(restart);
    EXPECT_EQ(restart->text, "level2.orv");
    EXPECT_GE(restart->time - dead->time, 3.0);
    const auto after = states(restart->time, restart->time + 1.0);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().values.at("health"), 100);
    EXPECT_EQ(after.front().values.at("ammo"), 12);
    EXPECT_EQ(after.front().values.at("reserve"), 48);
    // The guard felled before the death stands again, so it no longer counts as down.
    std::optional<TraceLine> entered;
    for (const TraceLine& line : trace()) {
        if (line.event == "level" && line.text == "level2.orv" && !entered) entered = line;
    }
    ASSERT_TRUE(entered);
    const auto onEntry = states(entered->time, entered->time + 1.0);
    ASSERT_FALSE(onEntry.empty());
    EXPECT_EQ(after.front().values.at("kills"), onEntry.front().values.at("kills"));
}

// A guard's trace lines: "hit BONE GUARD", "head GUARD", "down GUARDS-LEFT" and "gone GUARD".
struct GuardEvent {
    std::string what;
    int first = 0;
    int second = -1;
    double time = 0.0;
};

std::vector<GuardEvent> guardEvents(const std::vector<TraceLine>& trail) {
    std::vector<GuardEvent> events;
    for (const TraceLine& line : trail) {
        if (line.event != "guard") continue;
        std::istringstream in(line.text);
        GuardEvent event;
        in >> event.what >> event.first >> event.second;
        event.time = line.time;
        events.push_back(event);
    }
    return events;
}

// The guard shot three times by the crouched player falls at the third body hit (40 of its 100
// each), then lies for its time and is removed.
TEST_F(Playthrough, AShotGuardFallsAtItsThirdBodyHitAndIsRemoved) {
    const std::vector<GuardEvent> events = guardEvents(trace());
    const auto down = std::find_if(events.begin(), events.end(), [](const GuardEvent& e) { return e.what == "down"; });
    ASSERT_NE(down, events.end()) << "no guard fell";
    EXPECT_EQ(down->first, 1) << "one of the courtyard's two guards is left";
    const GuardEvent& killing = *(down - 1);
    ASSERT_EQ(killing.what, "hit");
    const int guard = killing.second;
    int hits = 0;
    for (auto e = events.begin(); e != down; ++e) {
        if (e->what == "head") ADD_FAILURE() << "a head shot before the first guard fell";
        if (e->what == "hit" && e->second == guard) ++hits;
    }
    EXPECT_EQ(hits, 3);
    const auto gone = std::find_if(down, events.end(), [](const GuardEvent& e) { return e.what == "gone"; });
    ASSERT_NE(gone, events.end()) << "the fallen guard was never removed";
    EXPECT_EQ(gone->first, guard);
    EXPECT_GE(gone->time - down->time, 2.5);
}

// In the courtyard begun again, each of the two guards falls to one shot at its head; with both down
// the mission is complete, and the game returns to the main menu.
TEST_F(Playthrough, HeadShotsClearTheCourtyardAndCompleteTheMission) {
    const auto trail = trace();
    const auto dead = first("dead");
    ASSERT_TRUE(dead);
    std::vector<GuardEvent> after;
    for (const GuardEvent& event : guardEvents(trail)) {
        const bool struckOrFell = event.what == "hit" || event.what == "head" || event.what == "down";
        if (event.time > dead->time && struckOrFell) after.push_back(event);
    }
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].what, "head");
    EXPECT_EQ(after[1].what, "down");
    EXPECT_EQ(after[1].first, 1);
    EXPECT_EQ(after[2].what, "head");
    EXPECT_NE(after[2].first, after[0].first);
    EXPECT_EQ(after[3].what, "down");
    EXPECT_EQ(after[3].first, 0);
    const auto won = first("won");
    ASSERT_TRUE(won);
    EXPECT_NEAR(won->time, after[3].time, 0.05);
    std::optional<TraceLine> newGame;
    for (const TraceLine& line : trail) {
        if (line.event == "level" && line.time > won->time && !newGame) newGame = line;
    }
    ASSERT_TRUE(newGame) << "no new game from the main menu after the win";
    EXPECT_EQ(newGame->text, "level1.orv");
    // The banner's warm yellow words stand across the middle of the view, where the courtyard's walls
    // and sky are grey and blue.
    const Picture complete = picture("mission_complete.png");
    ASSERT_EQ(complete.rgb.size(), 640u * 480u * 3u);
    EXPECT_GT(complete.warmth(125, 206, 545, 238), 30.0);
}

// Holding W towards the stone wall brings the player to it and no further: for the last second of the
// walk the player does not move on, and stays in front of the wall.
TEST_F(Playthrough, WalkingIntoTheWallStopsAtIt) {
    const auto walking = states(gameTime(kWalkToWall), gameTime(kLeaveWall));
    ASSERT_GE(walking.size(), 10u);
    EXPECT_GT(walking.back().values.at("z"), walking.front().values.at("z") + 30.0) << "the player did not walk";
    const auto pressed = states(gameTime(kLeaveWall) - 1.0, gameTime(kLeaveWall));
    ASSERT_GE(pressed.size(), 3u);
    const double z = pressed.back().values.at("z");
    EXPECT_NEAR(z, pressed.front().values.at("z"), 0.5);
    EXPECT_LT(z, kWallFrontZ);
}

// The gate trigger takes the player to the second level, which shows a different place.
TEST_F(Playthrough, TheGateLeadsToTheSecondLevel) {
    const auto level = first("level");
    std::vector<std::string> levels;
    for (const TraceLine& line : trace()) {
        if (line.event == "level") levels.push_back(line.text);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"level1.orv", "level2.orv", "level2.orv", "level1.orv"}));
    const Picture wall = picture("at_wall.png");
    const Picture second = picture("second_level.png");
    ASSERT_EQ(second.rgb.size(), wall.rgb.size());
    EXPECT_GT(wall.differenceFrom(second, 0, 0, 640, 480), 10.0);
}

// Escape pauses the game on a menu of its own: its Resume button goes back to the game, its Menu
// button to the main menu.
TEST_F(Playthrough, EscapePausesAndTheMenuButtonReturnsToTheMainMenu) {
    const auto trail = trace();
    std::vector<std::string> events;
    for (const TraceLine& line : trail) {
        if (line.event == "pause" || line.event == "menu" || line.event == "resume") events.push_back(line.event);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "pause", "menu"}));
    const Picture paused = picture("paused.png");
    const Picture menu = picture("main_menu.png");
    ASSERT_EQ(paused.rgb.size(), 640u * 480u * 3u);
    ASSERT_EQ(menu.rgb.size(), paused.rgb.size());
    // The pause menu's title stands where the main menu shows its banner video; the main menu's title is
    // warm yellow.
    EXPECT_GT(menu.warmth(250, 85, 390, 120), 40.0);
    EXPECT_GT(paused.differenceFrom(menu, 0, 0, 640, 480), 5.0);
}

}  // namespace
