#pragma once

#include <string>

class Engine;
class GameScript;

// The level loads that scripts ask for ("LoadWorldFile", "NewWorld"). A load destroys the level's
// objects, and with them the pawn and trigger scripts: a load asked for while one of those runs would
// free the running script and its pawn under it. So while the frame gives pawns and triggers their
// turn, and whenever the asking script belongs to the level, the load waits in the engine's queue
// and is carried out as soon as that turn is over, with the lines and results it would have had at
// once. The game and menu scripts outlive every level; their own loads happen at once, so they can
// read "levelLoaded" right after.

// Loads "data/<fileName>" now, or queues it while a level object's script may be running. A level
// that cannot be loaded logs "Failed to Load Level." and ends the program.
void requestLevelLoad(Engine& engine, const GameScript& caller, const std::string& fileName);

// Carries out the waiting loads in the order they were asked for.
void carryOutLevelLoads(Engine& engine);

// A turn of the frame in which level objects run their scripts: loads asked for during it wait,
// and are carried out right after it.
void runLevelTurn(Engine& engine, void (*turn)(Engine&));
