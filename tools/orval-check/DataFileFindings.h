#pragma once

#include <string>

class GameFolder;
class Report;

// "data/file.orv:record 3": where a finding in a record file points, records counted from 1.
std::string recordPlace(const std::string& shownFile, int record);

// Reports at `where` a file a record names that does not exist; the loaders fail on each of these.
void requireFile(const GameFolder& game, const std::string& where, const char* what, const char* subFolder,
                 const std::string& name, Report& report);
