/*
 * Checks a level's pawn file and trigger file with the engine's own readers and records problems
 * in a Report. checkPawnsFile registers each pawn's script name with the ScriptLibrary, checks its
 * model and animations through ModelCheck, and checks that its script exists and has its first
 * order as a method. checkTriggerFile resolves the file's trigger script once and checks each
 * SCRIPT trigger's method against it, then compares the record count with the stated count. Both
 * return without a finding when the file cannot be opened.
 */
#include "tools/orval-check/ActorFilesCheck.h"

#include "actors/PawnsFile.h"
#include "actors/TriggerManager.h"
#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptLibrary.h"

namespace {

// The order a script starts in, or a trigger's method, must be a method of that script.
void requireMethod(const ScriptFile* script, const std::string& where, const char* what, const std::string& method,
                   Report& report) {
    // A null script has already been reported as missing by requireScript, so no second finding
    // follows.
    if (script && !hasMethod(*script, method))
        report.error(where, std::string(what) + " " + method + " names no method of " + script->shownName);
}

const ScriptFile* requireScript(const GameFolder& game, const std::string& where, const std::string& name,
                                ScriptLibrary& scripts, Report& report) {
    // When the library has no such script, requireFile reports only a missing file; the result
    // stays null either way, so requireMethod then does nothing.
    const ScriptFile* script = scripts.script(name);
    if (!script) requireFile(game, where, "script", "scripts", name, report);
    return script;
}

}  // namespace

void checkPawnsFile(const GameFolder& game, const std::string& name, int maxPawns, ScriptLibrary& scripts,
                    ModelCheck& models, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;  // its absence is the level's finding
    const std::string shown = GameFolder::shown("data", name);
    const std::vector<PawnEntry> entries = readPawnEntries(in, 1.0f);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PawnEntry& entry = entries[i];
        // Records count from 1, so entry 0 is reported as "record 1".
        const std::string where = recordPlace(shown, static_cast<int>(i) + 1);
        const PawnRecord& record = entry.record;
        scripts.addGlobal(std::string(record.scriptName.view()));  // the name the pawn's script is registered under
        // A missing model is an error, while a missing animation below is only a warning.
        models.check(where, "model", record.modelFile, ModelUse::Pawn, Severity::Error, report);
        requireMethod(requireScript(game, where, record.scriptFile, scripts, report), where, "first order",
                      std::string(record.firstOrder.view()), report);
        // A pawn lives on without an animation file that does not load.
        for (const std::string& animation : entry.animationFiles)
            models.check(where, "animation", animation, ModelUse::Animation, Severity::Warning, report);
    }
    // Checked after the loop so every record is still checked; for example, 9 entries with
    // maxPawns 8 gives one error on the file.
    if (static_cast<int>(entries.size()) > maxPawns)
        report.error(shown, "holds " + std::to_string(entries.size()) + " pawns, more than MAXPAWNS# " +
                                std::to_string(maxPawns) + ": the level fails to load at the pawn past it");
}

void checkTriggerFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;
    const std::string shown = GameFolder::shown("data", name);
    const TriggerFileContents contents = readTriggerFile(in, 1);
    const std::string scriptName(contents.scriptFile.view());
    const ScriptFile* script = nullptr;
    // An empty name or "NULL" means the file has no trigger script; SCRIPT triggers in it are then
    // errors.
    if (!scriptName.empty() && scriptName != "NULL") script = requireScript(game, shown, scriptName, scripts, report);
    for (std::size_t i = 0; i < contents.entries.size(); ++i) {
        const TriggerFileEntry& entry = contents.entries[i];
        const std::string where = recordPlace(shown, static_cast<int>(i) + 1);
        // Inert marks a kind word the reader did not recognise; it is reported and the record is
        // skipped.
        if (entry.trigger.kind == TriggerKind::Inert) {
            report.error(where, "unknown trigger kind " + entry.kindWord + " (INDOOR, OUTDOOR or SCRIPT)");
            continue;
        }
        // Only SCRIPT triggers name a method to check.
        if (entry.trigger.kind != TriggerKind::Script) continue;
        // With no script, requireMethod does nothing, so this is the record's only finding.
        if (!script) report.error(where, "a SCRIPT trigger in a file without a trigger script");
        requireMethod(script, where, "trigger method", std::string(entry.trigger.method.view()), report);
    }
    const int expected = contents.expected;
    const int held = static_cast<int>(contents.entries.size());
    // Fewer records than stated is an error; leftover text after the records is only a warning.
    if (held < expected)
        report.error(shown, "the count says " + std::to_string(expected) + " triggers, the file holds " +
                                std::to_string(held));
    if (!in.atEnd()) report.warning(shown, "text after the last of the " + std::to_string(expected) + " triggers is ignored");
}
