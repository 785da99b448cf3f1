#pragma once

#include <string>

class Report;

// Checks a game folder offline: its configuration and the files it names, its menu and game scripts,
// and every level those scripts load. Findings go to `report`.
void checkGame(const std::string& gameFolder, Report& report);
