#pragma once

#include <string_view>

#include "simscript/skValue.h"

class Engine;

// The script fields that act on the current pawn: its hit record, flags, AI record, waypoints,
// position and yaw, and the turns towards the player. Each returns false when `name` is not one of
// its fields. Without a current pawn a field reads as "none" (-1 for indices, 0, false or the empty
// text otherwise) and ignores what is assigned.
bool readPawnField(Engine& engine, std::string_view name, skValue& value);
bool setPawnField(Engine& engine, std::string_view name, const skValue& value);
