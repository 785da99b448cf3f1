#pragma once

#include <string>

class GameFolder;
class Report;

// A level's terrain list: the height map and the four textures of each terrain, up to "END#".
void checkTerrainFile(const GameFolder& game, const std::string& name, Report& report);

// A level's physics-object file: the model of each "OBJECT#" record.
void checkPhysicsFile(const GameFolder& game, const std::string& name, Report& report);
