#pragma once

#include <optional>
#include <set>
#include <string>

#include "tools/orval-check/Report.h"

class GameFolder;
class TokenReader;

// The names the game's start-up lists define, which level files and records use to pick a particle
// effect or a sound. A name missing from its list reads as "no effect" or "no sound" in the engine.
// Nothing where the list itself cannot be read: that is its own finding, and names are then not checked.
struct ListedNames {
    std::optional<std::set<std::string>> effects;
    std::optional<std::set<std::string>> sounds;
};

// "data/file.orv:record 3": where a finding in a record file points, records counted from 1.
std::string recordPlace(const std::string& shownFile, int record);
// "data/file.orv:12": the line of the token `in` read last.
std::string linePlace(const std::string& shownFile, const TokenReader& in);

// Reports at `where` a file a record names that does not exist; the loaders fail on each of these
// (`severity` says whether that failure stops the game or level). Returns whether the file exists.
bool requireFile(const GameFolder& game, const std::string& where, const char* what, const char* subFolder,
                 const std::string& name, Report& report, Severity severity = Severity::Error);

// An image in textures/ that must exist and be in a format the engine reads.
void requireImage(const GameFolder& game, const std::string& where, const char* what, const std::string& name,
                  Report& report, Severity severity = Severity::Error);
// A terrain's height map: as an image, and large enough for the terrain.
void requireHeightMap(const GameFolder& game, const std::string& where, const std::string& name, Report& report);

// A particle effect or sound name used by a record: "none" and "NULL" ask for none on purpose; any other
// name missing from its list is a warning, since the engine then quietly plays or draws nothing.
void expectEffect(const ListedNames& names, const std::string& where, const std::string& name, Report& report);
void expectSound(const ListedNames& names, const std::string& where, const std::string& name, Report& report);
