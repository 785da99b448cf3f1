#pragma once

#include <string>
#include <vector>

#include "actors/Pawn.h"

class Engine;
class TokenReader;

// One record of a pawns file: the pawn as the list creates it, the animation files it adds, and the
// line its "PAWN#" stands on.
struct PawnEntry {
    PawnRecord record;
    std::vector<std::string> animationFiles;
    int line = 0;
};

// Every record of an opened pawns file, from its offset on, as loadPawnsFile reads them; tools that
// check a game read the file through this too.
std::vector<PawnEntry> readPawnEntries(TokenReader& in, float worldScale);

// Reads the pawns file "data/<name>": an offset (three numbers), then "PAWN#" records, each with its
// model file, script file, script name, first order, x, y, z and yaw in degrees, ended by "NULL#" or
// by "ANIM#", a count and that many animation files. Tokens between records are passed over. Positions
// are scaled by the world scale and moved by the offset; the yaw only builds the reference transform.
// False when the file cannot be opened or a pawn cannot be created; the load stops at that pawn.
bool loadPawnsFile(Engine& engine, const std::string& name);
