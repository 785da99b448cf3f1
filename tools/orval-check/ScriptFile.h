#pragma once

#include <string>
#include <vector>

class Report;

// A call written in a script: a name followed by an argument list.
struct ScriptCall {
    std::string name;
    int line = 0;            // in the script file, from 1
    bool qualified = false;  // reached through another object ("a.b()"), so not the script's own
    std::string textArgument;  // the first argument when it is a text literal, else empty
    bool computedArgument = false;  // the first argument is there and is not a text literal
};

// A name a method reads that is none of its own locals (parameters, loop variables, names it assigns):
// a field of the script, an engine field or another script's global name, or nothing at all.
struct ScriptNameRead {
    std::string name;
    int line = 0;  // in the script file, from 1
};

// A script file read and parsed the way the engine does it: the tree-node file first, then each
// method text with the script parser. What a checker needs of it: its methods and the calls they make.
struct ScriptFile {
    std::string shownName;
    std::vector<std::string> methods;
    std::vector<std::string> fields;
    std::vector<ScriptCall> calls;
    std::vector<ScriptNameRead> reads;
};

// Reads `path` (shown in findings as `shownName`), reporting a file the tree-node reader refuses and
// every method that does not parse, at its line in the file. The methods that parse give their calls.
ScriptFile readScriptFile(const std::string& path, const std::string& shownName, Report& report);

// Whether `script` has a method `name`, or a field `name`.
bool hasMethod(const ScriptFile& script, const std::string& name);
bool hasField(const ScriptFile& script, const std::string& name);
