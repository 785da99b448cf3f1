#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What the demo level's own scripts ask of the game script: guards report in and out and trace what
// they do, a guard's head zone reports a head shot that its guard takes, the gate trigger takes the
// interface font and reports the gate reached. A test that puts its own game script on the demo level
// offers them.
inline const std::string kDemoLevelGameHooks =
    " hudFont [-1]\n GuardUp [() { }]\n GuardDown [() { }]\n Trace [(text) { }]\n ReachGate [() { }]\n"
    " HeadShot [(guard) { }]\n TakeHeadShot [(guard) { return false; }]\n";

// Runs the engine executable headless on a game folder made by the test.
class EngineRun : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("orval-e2e-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data" / "sounds.orv");  // start-up needs a sound list, even an empty one
        std::ofstream(root / "data" / "particle.orv");  // and a particle file
        std::ofstream(root / "data" / "projectiles.orv") << "BEGIN# END#";  // one projectile type
        std::ofstream(root / "data" / "weapons.orv") << "BEGIN# END#";      // and one weapon
        std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "shaders", root / "shaders");
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(root);
    }

    // Replaces the game root with a copy of the shipped demo game, without logs of earlier runs.
    void useDemoGame() const {
        std::filesystem::remove_all(root);
        std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game", root,
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(root / "errors.log");
        std::filesystem::remove(root / "media.log");
    }

    // The exit status of `orval ARGS --root ROOT --headless`, its output kept in root/output.txt.
    int run(const std::string& args) const {
        const std::string command = std::string(ORVAL_EXECUTABLE) + " " + args + " --root '" + root.string() +
                                    "' --headless > '" + (root / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> readLines(const std::string& relative) const {
        std::ifstream in(root / relative);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path root;
};
