#pragma once

class EffectCompiler;
class GameFolder;
class Report;

// The default effects the engine loads at start-up from shaders/: each must exist and load, or the
// engine does not start.
void checkDefaultEffects(const GameFolder& game, EffectCompiler& compiler, Report& report);
