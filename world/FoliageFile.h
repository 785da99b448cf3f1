#pragma once

#include <string>

class Engine;

// Reads the level's foliage file "data/<name>": counts its "FOREST#", "PATCH#" and "FLOOR#"
// records, creates the Engine's forest, grass and floor-grass managers with one slot per record,
// then fills them. False when the file cannot be opened, a manager cannot be created, or a forest or
// grass record fails; reading stops at the first failing record, keeping what came before it. A
// floor-grass patch that cannot be added is left out and reading goes on.
bool loadFoliageFile(Engine& engine, const std::string& name);
