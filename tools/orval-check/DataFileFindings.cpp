/*
 * Helpers shared by the data-file checks: they name the place a finding points to, report missing
 * or unusable files, and flag effect and sound names missing from their lists. requireFile is the
 * base check; requireImage and requireHeightMap call it first and look inside the file only when
 * it exists, so a missing file gives one finding, not two. expectEffect and expectSound both go
 * through expectListed with their own wording.
 */
#include "tools/orval-check/DataFileFindings.h"

#include "core/TokenReader.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/MediaFormats.h"
#include "tools/orval-check/Report.h"

namespace {

// An exact, case-sensitive match: "None" or "null" count as ordinary names.
bool asksForNone(const std::string& name) { return name == "none" || name == "NULL"; }

// `what` is "particle effect X is not in the particle file", `outcome` what the engine does instead.
void expectListed(const std::optional<std::set<std::string>>& list, const std::string& what, const char* outcome,
                  const std::string& where, const std::string& name, Report& report) {
    // Silent when the list could not be read, when the name asks for none, or when the name is
    // listed.
    if (!list || asksForNone(name) || list->count(name) > 0) return;
    report.warning(where, what + ": " + outcome);
}

}  // namespace

std::string recordPlace(const std::string& shownFile, int record) {
    return shownFile + ":record " + std::to_string(record);
}

std::string linePlace(const std::string& shownFile, const TokenReader& in) {
    return shownFile + ":" + std::to_string(in.line());
}

bool requireFile(const GameFolder& game, const std::string& where, const char* what, const char* subFolder,
                 const std::string& name, Report& report, Severity severity) {
    // On success nothing is reported; the return value lets callers skip content checks.
    if (game.hasFile(subFolder, name)) return true;
    report.add(severity, where, std::string(what) + " " + GameFolder::shown(subFolder, name) + " does not exist");
    return false;
}

void requireImage(const GameFolder& game, const std::string& where, const char* what, const std::string& name,
                  Report& report, Severity severity) {
    // A missing image and an unreadable one are reported at the same severity.
    if (!requireFile(game, where, what, "textures", name, report, severity)) return;
    // An empty problem string means the image is readable.
    const std::string problem = imageProblem(game.resolve("textures", name));
    if (!problem.empty())
        report.add(severity, where,
                   std::string(what) + " " + GameFolder::shown("textures", name) + " cannot be read: " + problem);
}

void requireHeightMap(const GameFolder& game, const std::string& where, const std::string& name, Report& report) {
    // Unlike images, height-map findings are always errors.
    if (!requireFile(game, where, "height map", "textures", name, report)) return;
    const std::string problem = heightMapProblem(game.resolve("textures", name));
    if (!problem.empty())
        report.error(where, "height map " + GameFolder::shown("textures", name) + " cannot be used: " + problem);
}

void expectEffect(const ListedNames& names, const std::string& where, const std::string& name, Report& report) {
    // The effect and sound checks differ only in their wording and in which list they use.
    expectListed(names.effects, "particle effect " + name + " is not in the particle file", "none is drawn", where,
                 name, report);
}

void expectSound(const ListedNames& names, const std::string& where, const std::string& name, Report& report) {
    expectListed(names.sounds, "sound " + name + " is not in the sounds list", "none is played", where, name,
                 report);
}
