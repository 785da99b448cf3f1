#pragma once

#include <map>
#include <string>

#include "tools/orval-check/ScriptFile.h"

class GameFolder;
class Report;

// The scripts a game reaches, each read, parsed and name-checked once however many files name it.
class ScriptLibrary {
public:
    ScriptLibrary(const GameFolder& game, Report& report) : game_(game), report_(report) {}

    // The script `name` under scripts/, or null when no such file exists (the caller reports it,
    // since only it knows which file named the script).
    const ScriptFile* script(const std::string& name);

private:
    const GameFolder& game_;
    Report& report_;
    std::map<std::string, ScriptFile> scripts_;
};
