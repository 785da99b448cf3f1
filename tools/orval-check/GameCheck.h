#pragma once

#include <string>

class EffectCompiler;
class Report;

// Checks a game folder offline: its configuration and the lists it names, the default effects, its
// menu and game scripts, and every level those scripts load. Findings go to `report`.
void checkGame(const std::string& gameFolder, EffectCompiler& effects, Report& report);
