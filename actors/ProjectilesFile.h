#pragma once

#include <string>
#include <vector>

#include "actors/Projectile.h"

class Engine;

// Reads the projectile types of "data/<name>": one type per "BEGIN#" ... "END#" record, effect and
// sound names resolved through the engine's name tables. False, with `types` untouched, when the
// file cannot be opened or holds no "BEGIN#".
bool readProjectilesFile(Engine& engine, const std::string& name, std::vector<Projectile>& types);
