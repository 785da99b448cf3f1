#include "tools/orval-check/ActorFilesCheck.h"

#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptLibrary.h"

namespace {

void skip(TokenReader& in, int tokens) {
    for (int i = 0; i < tokens; ++i) in.readToken();
}

// The order a script starts in, or a trigger's method, must be a method of that script.
void requireMethod(const ScriptFile* script, const std::string& where, const char* what, const std::string& method,
                   Report& report) {
    if (script && !hasMethod(*script, method))
        report.error(where, std::string(what) + " " + method + " names no method of " + script->shownName);
}

const ScriptFile* requireScript(const GameFolder& game, const std::string& where, const std::string& name,
                                ScriptLibrary& scripts, Report& report) {
    const ScriptFile* script = scripts.script(name);
    if (!script) requireFile(game, where, "script", "scripts", name, report);
    return script;
}

void checkAnimations(const GameFolder& game, TokenReader& in, const std::string& where, Report& report) {
    if (in.readToken() != "ANIM#") return;
    const int count = in.readInt();
    std::string file;
    for (int i = 0; i < count && in.next(file); ++i) {
        if (!game.hasFile("models", file))
            report.warning(where, "animation " + GameFolder::shown("models", file) + " does not exist");
    }
}

}  // namespace

void checkPawnsFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;  // its absence is the level's finding
    const std::string shown = GameFolder::shown("data", name);
    skip(in, 3);  // the offset
    int record = 0;
    std::string token;
    while (in.next(token)) {
        if (token != "PAWN#") continue;
        const std::string where = recordPlace(shown, ++record);
        const std::string model = in.readToken();
        const std::string scriptName = in.readToken();
        scripts.addGlobal(in.readToken());  // the name the pawn's script is registered under
        const std::string firstOrder = in.readToken();
        skip(in, 4);  // position and yaw
        requireFile(game, where, "model", "models", model, report);
        requireMethod(requireScript(game, where, scriptName, scripts, report), where, "first order", firstOrder,
                      report);
        checkAnimations(game, in, where, report);
    }
}

void checkTriggerFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;
    const std::string shown = GameFolder::shown("data", name);
    if (in.readToken() != "ZEROSCALE") skip(in, 2);  // the rest of the offset
    const std::string scriptName = in.readToken();
    const ScriptFile* script = nullptr;
    if (!scriptName.empty() && scriptName != "NULL") script = requireScript(game, shown, scriptName, scripts, report);
    const int expected = in.readInt();
    int record = 0;
    for (; record < expected && !in.atEnd(); ++record) {
        const std::string where = recordPlace(shown, record + 1);
        const std::string kind = in.readToken();
        if (kind != "INDOOR" && kind != "OUTDOOR" && kind != "SCRIPT") {
            report.error(where, "unknown trigger kind " + kind + " (INDOOR, OUTDOOR or SCRIPT)");
            continue;
        }
        skip(in, 4);  // centre and radius
        if (kind != "SCRIPT") continue;
        const std::string method = in.readToken();
        if (!script) report.error(where, "a SCRIPT trigger in a file without a trigger script");
        requireMethod(script, where, "trigger method", method, report);
    }
    if (record < expected)
        report.error(shown, "the count says " + std::to_string(expected) + " triggers, the file holds " +
                                std::to_string(record));
    if (!in.atEnd()) report.warning(shown, "text after the last of the " + std::to_string(expected) + " triggers is ignored");
}
