#pragma once

#include <string>

class Engine;

// Reads the pawns file "data/<name>": an offset (three numbers), then "PAWN#" records, each with its
// model file, script file, script name, first order, x, y, z and yaw in degrees, ended by "NULL#" or
// by "ANIM#", a count and that many animation files. Tokens between records are passed over. Positions
// are scaled by the world scale and moved by the offset; the yaw only builds the reference transform.
// False when the file cannot be opened or a pawn cannot be created; the load stops at that pawn.
bool loadPawnsFile(Engine& engine, const std::string& name);
