#pragma once

#include "binding/Commands.h"

// The pawn commands come in groups, entered together by addPawnCommands. Each command reads all
// of its arguments first, so a short argument list fails alike with or without a current pawn; with
// none (or with a pawn number outside the list) a command does nothing and gives no result.
void addPawnMotionCommands(CommandTable& table);
void addPawnAnimationCommands(CommandTable& table);
void addPawnQueryCommands(CommandTable& table);
// The waypoints: their positions, links, yaws and orders, and the best one to head for.
void addWaypointCommands(CommandTable& table);
