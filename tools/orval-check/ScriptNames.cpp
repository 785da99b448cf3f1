/*
 * Checks a parsed script's names in two passes. checkScriptNames runs as each script is loaded and
 * judges its unqualified calls against the engine's commands, the script's own methods and the
 * built-in object methods. checkNameReads runs later, once the registered script names are known,
 * and judges each non-local read against fields, engine fields, those names and methods.
 */
#include "tools/orval-check/ScriptNames.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "binding/CommandNames.h"
#include "binding/FieldNames.h"
#include "simscript/skObject.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptFile.h"

namespace {

bool isCommand(const std::string& name) {
    // Commands are numbered from 1 to kCommandCount and compared by exact, case-sensitive name.
    for (int number = 1; number <= kCommandCount; ++number) {
        if (name == commandName(number)) return true;
    }
    return false;
}

// Edit distance ignoring case, so "playsound" and "PlaySond" both find "PlaySound".
std::size_t distance(const std::string& a, const std::string& b) {
    // A single row of the Levenshtein table, updated in place, where insertion, deletion and
    // substitution each cost 1. For example, "PlaySond" against "PlaySound" gives 1, for one
    // insertion.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string nearestCommand(const std::string& name) {
    // A suggestion is always given, however far away it is. Ties go to the lowest command number,
    // since only a strictly smaller distance replaces the current best.
    std::string nearest = commandName(1);
    std::size_t best = distance(name, nearest);
    for (int number = 2; number <= kCommandCount; ++number) {
        const std::size_t d = distance(name, commandName(number));
        if (d < best) {
            best = d;
            nearest = commandName(number);
        }
    }
    return nearest;
}

bool isEngineField(const std::string& name) {
    // Built once on the first call and reused for every later lookup.
    static const std::set<std::string> fields = [] {
        std::set<std::string> names;
        for (const FieldName& field : engineFieldNames()) names.emplace(field.name);
        return names;
    }();
    return fields.count(name) > 0;
}

// Every script object answers these two besides its own fields.
bool isObjectField(const std::string& name) { return name == "numChildren" || name == "label"; }

bool isCallable(const ScriptFile& script, const std::string& name) {
    // Callable means a command, a method of this script (including one that failed to parse) or a
    // built-in object method.
    return isCommand(name) || hasMethod(script, name) || skObject::isBuiltinMethod(skText(name.c_str()));
}

}  // namespace

void checkScriptNames(const ScriptFile& script, Report& report) {
    for (const ScriptCall& call : script.calls) {
        const std::string where = script.shownName + ":" + std::to_string(call.line);
        // Qualified calls are skipped, since their name belongs to whatever object the chain
        // reached.
        if (!call.qualified && !isCallable(script, call.name)) {
            report.error(where, call.name + " is neither a command nor a method of this script (did you mean " +
                                    nearestCommand(call.name) + "?)");
        }
        // An order given to another object (GAME.NewOrder) names a method of that object, not of this script.
        if (!call.qualified && call.name == "NewOrder" && !call.textArgument.empty() &&
            !hasMethod(script, call.textArgument))
            report.error(where, "order " + call.textArgument + " names no method of this script");
    }
}

void checkNameReads(const ScriptFile& script, const std::set<std::string>& globals, Report& report) {
    for (const ScriptNameRead& read : script.reads) {
        // A script's own method names also count as readable names.
        if (hasField(script, read.name) || isObjectField(read.name) || isEngineField(read.name) ||
            globals.count(read.name) > 0 || hasMethod(script, read.name))
            continue;
        report.warning(script.shownName + ":" + std::to_string(read.line),
                       read.name + " is not a local, a field of this script, an engine field or a script's name: "
                                   "reading it fails with \"Field " + read.name + " not found\"");
    }
}
