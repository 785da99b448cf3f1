#pragma once

#include <optional>
#include <set>
#include <string>

class GameFolder;
class Report;

// Walks the sounds list as start-up does and checks that each sounds/NAME.wav exists and is a wave
// file the engine plays, and that the list fits the configured capacity. Returns the listed names, or
// nothing when the list cannot be read.
std::optional<std::set<std::string>> checkSoundList(const GameFolder& game, const std::string& name, int capacity,
                                                    Report& report);
