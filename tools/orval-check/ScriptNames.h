#pragma once

class Report;
struct ScriptFile;

// Reports the calls of a script that reach nothing at run time: a name that is neither an engine
// command nor a method of the script (with the nearest command as a hint), and an order given to
// "NewOrder" that names no method of the script.
void checkScriptNames(const ScriptFile& script, Report& report);
