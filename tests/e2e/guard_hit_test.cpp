#include <fstream>

#include "RunEngine.h"

namespace {

// The demo's first level with a game script of the test's own: the player stands a little way from
// the first guard, facing it, and fires once, standing or crouched. The script keeps the demo game's
// head-shot bookkeeping and writes what the guards report.
class GuardHit : public EngineRun {
protected:
    void SetUp() override {
        EngineRun::SetUp();
        useDemoGame();
        write("data/configure.orv", "GAME# shooter.s MENU# quiet.s");
        write("scripts/quiet.s", "Menu {\n INIT [() { }]\n}\n");
    }
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }

    // The guard is the level's second pawn, after its head zone; the crate stack stands on its other side.
    static std::string shooter(bool crouched) {
        return std::string("Shooter {\n hudFont [-1]\n headShot [-1]\n frames [0]\n"
                           " GuardUp [() { }]\n ReachGate [() { }]\n"
                           " GuardDown [() { FileWrite(\"seen.txt\", \"down\", true); }]\n"
                           " Trace [(text) { FileWrite(\"seen.txt\", text, true); }]\n"
                           " HeadShot [(guard) { headShot = guard; }]\n"
                           " TakeHeadShot [(guard) {\n  if (headShot = guard) {\n   headShot = -1;\n   return true;\n  }\n"
                           "  return false;\n }]\n"
                           " INIT [() {\n  FileWrite(\"seen.txt\", \"start\", false);\n  LoadWorldFile(\"level1.orv\");\n"
                           "  StartGame();\n  NewOrder(\"AIM\");\n }]\n"
                           " AIM [() {\n  frames = frames + 1;\n"
                           "  SetPlayerPosition(PawnRefX(1), PawnRefY(1) + 7.0, PawnRefZ(1) + 15.0);\n"
                           "  SetPlayerRotation(0, 180, 0);\n  setCrouch = ") +
               (crouched ? "true" : "false") +
               ";\n  if (frames = 10) {\n   FireBullet(0);\n  }\n  if (frames = 40) {\n   ShutDown();\n  }\n }]\n}\n";
    }

    // What the guards reported, without their alerts.
    std::vector<std::string> reports() const {
        std::vector<std::string> result;
        for (const std::string& line : readLines("seen.txt")) {
            if (line.rfind("guard alert", 0) != 0) result.push_back(line);
        }
        return result;
    }
};

// A shot from a standing player's eye height meets the guard's head: one such hit fells the guard.
// A crouched player's shot meets its body: the guard takes 40 and stays up.
TEST_F(GuardHit, AHeadShotFellsTheGuardAndABodyShotDoesNot) {
    const struct {
        bool crouched;
        std::vector<std::string> reports;
    } cases[] = {
        {false, {"start", "guard head 1", "down"}},
        {true, {"start", "guard hit 0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crouched ? "crouched" : "standing");
        write("scripts/shooter.s", shooter(c.crouched));
        std::filesystem::remove(root / "seen.txt");
        ASSERT_EQ(run("--fixed-step 20 --frames 100"), 0);
        EXPECT_EQ(reports(), c.reports);
    }
}

}  // namespace
