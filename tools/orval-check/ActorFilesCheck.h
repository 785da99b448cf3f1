#pragma once

#include <string>

class GameFolder;
class ModelCheck;
class Report;
class ScriptLibrary;

// A level's pawn list, read by the engine's reader: each record's model (loaded with the engine's
// importer), script, first order and animation files, and the count of records against MAXPAWNS#.
void checkPawnsFile(const GameFolder& game, const std::string& name, int maxPawns, ScriptLibrary& scripts,
                    ModelCheck& models, Report& report);

// A level's trigger file, read by the engine's reader: its script, its count against its records, and each script trigger's method.
void checkTriggerFile(const GameFolder& game, const std::string& name, ScriptLibrary& scripts, Report& report);
