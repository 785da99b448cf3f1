#pragma once

#include <string>

class GameFolder;
class Report;
class ScriptLibrary;

// A level's pawn list: each record's model, script, first order and animation files.
void checkPawnsFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report);

// A level's trigger file: its script, its count against its records, and each script trigger's method.
void checkTriggerFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report);
