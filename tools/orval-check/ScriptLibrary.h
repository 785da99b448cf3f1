#pragma once

#include <map>
#include <set>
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

    // A name a script is registered under (GAME, MENU, TRIGGER, each pawn's), which other scripts reach
    // it by.
    void addGlobal(const std::string& name) { globals_.insert(name); }

    // Checks the names every script read reads, once all the registered names are known.
    void checkNameReads() const;

private:
    const GameFolder& game_;
    Report& report_;
    std::map<std::string, ScriptFile> scripts_;
    std::set<std::string> globals_{"GAME", "MENU", "TRIGGER", "Interpreter"};
};
