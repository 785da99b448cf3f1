#pragma once
// Harnesses of the readers that the engine runs: libFuzzer driven from inside a started engine running a
// copy of the demo game, so that a data file is read exactly as a level load or start-up reads it.
#include <functional>
#include <string>

#include "engine/LevelLoader.h"
#include "fuzz/common/FuzzBare.h"

class Engine;

namespace fuzz {

// Starts the engine headless on a private copy of the demo game, then runs libFuzzer inside its main
// loop. Each input gets an engine whose logs are empty.
int runInEngine(int argc, char** argv, std::function<void(Engine&, Bytes)> input);

// Writes `bytes` as the game root's `relative` file (e.g. "data/fuzz.orv").
void writeGameFile(const Engine& engine, const std::string& relative, Bytes bytes);

// Reads the input as a level's sub-file of the given kind (the member of the engine's level loaders),
// on empty level objects as a level load would.
int runLevelSubFile(int argc, char** argv, LevelSubLoaders::FileLoad LevelSubLoaders::*load);

// Discards the current level and creates empty level objects, as a level load begins.
void freshLevel(Engine& engine);

} // namespace fuzz
