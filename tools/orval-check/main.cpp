// orval-check GAMEDIR
//
// Checks a game folder offline and prints one line per finding, "file:line: error|warning: message".
// Exit status: 0 clean, 1 warnings only, 2 errors, 64 bad command line.

#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/orval-check/EffectCompiler.h"
#include "tools/orval-check/GameCheck.h"
#include "tools/orval-check/Report.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orval-check GAMEDIR\n";
        return 64;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[1], ec)) {
        std::cerr << "orval-check: " << argv[1] << " is not a folder\n";
        return 64;
    }
    EffectCompiler effects;
    if (!effects.parseOnlyReason().empty())
        std::cerr << "orval-check: effects are only parsed, not compiled: " << effects.parseOnlyReason() << '\n';
    Report report(std::cout);
    checkGame(argv[1], effects, report);
    return report.exitStatus();
}
