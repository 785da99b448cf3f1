#pragma once

#include <optional>
#include <set>
#include <string>

class GameFolder;
class ModelCheck;
class Report;
struct ListedNames;
struct RecordFormat;

// Checks a "BEGIN# ... END#" record file in data/ (weapons, projectile types, particle effects) as
// its reader takes it: keys outside a record, keys no record knows, records without their END#,
// values cut off by the end of the file, and the files and names the values refer to (a weapon's model
// loaded as the weapon loads it). Returns the
// names the records give themselves (EFFECTNAME#), which other files use to pick a particle effect;
// nothing when the file cannot be read.
std::optional<std::set<std::string>> checkRecordFile(const GameFolder& game, const std::string& name,
                                                     const RecordFormat& format, const ListedNames& names,
                                                     ModelCheck& models, Report& report);
