#pragma once

#include <string>

class Engine;

// The pawn list and the world file are loaded by managers this engine does not have yet. A level
// may still name them as long as they hold no records: the full loaders give the same result for
// such files (an empty pawn list; a world of no groups with its detail texture loaded). A file
// with records fails the load with a line saying what is missing, so no level pretends to be whole.

// True for an openable pawn list without a "PAWN#" record.
bool loadRecordlessPawnList(Engine& engine, const std::string& name);

// True for an openable world file whose detail texture loads and whose group count is 0.
bool loadRecordlessWorld(Engine& engine, const std::string& name);
