#pragma once

#include <set>
#include <string>

class Report;
struct ScriptFile;

// Reports the calls of a script that reach nothing at run time: a name that is neither an engine
// command nor a method of the script (with the nearest command as a hint), and an order given to
// "NewOrder" that names no method of the script.
void checkScriptNames(const ScriptFile& script, Report& report);

// Reports the names a script reads that are nothing it can reach: not one of the method's locals, not
// a field of the script or of every script object, not an engine field and not in `globals` (the
// names the scripts of the game are registered under). Warnings, since a method may never take the
// path that reads the name.
void checkNameReads(const ScriptFile& script, const std::set<std::string>& globals, Report& report);
