/*
 * Checks that every default effect the engine needs exists under shaders/ and loads, through the
 * shared EffectCompiler. Load failures written as "line N: reason" are moved so the line number
 * joins the file's place in the finding.
 */
#include "tools/orval-check/EffectFilesCheck.h"

#include <cstdlib>
#include <string>

#include "render/EffectsManager.h"
#include "tools/orval-check/EffectCompiler.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/Report.h"

namespace {

// The effect parser writes "line N: reason"; the line belongs in the finding's place.
void reportProblem(const std::string& shown, const std::string& problem, Report& report) {
    const std::string prefix = "line ";
    const std::size_t colon = problem.find(": ");
    if (problem.compare(0, prefix.size(), prefix) == 0 && colon != std::string::npos) {
        const int line = std::atoi(problem.c_str() + prefix.size());
        report.error(shown + ":" + std::to_string(line), "does not load: " + problem.substr(colon + 2));
        return;
    }
    report.error(shown, "does not load: " + problem);
}

}  // namespace

void checkDefaultEffects(const GameFolder& game, EffectCompiler& compiler, Report& report) {
    for (const std::string_view file : defaultEffectFiles()) {
        const std::string name(file);
        const std::string shown = GameFolder::shown("shaders", name);
        // A missing file is not handed to the compiler, which would only report it cannot be
        // opened.
        if (!game.hasFile("shaders", name)) {
            report.error(shown, "is missing: the engine loads it at start-up and does not start without it");
            continue;
        }
        // The compiler gets the resolved path on disk, while findings use the game-relative shown
        // name.
        const std::string problem = compiler.problem(game.resolve("shaders", name));
        if (!problem.empty()) reportProblem(shown, problem, report);
    }
}
