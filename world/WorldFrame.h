#pragma once

class Engine;

// The game frame's calls into the terrain and the sky.

// Visibility step: unless the level is indoors, lists every loaded terrain whose box the view planes
// see in the Engine's visible-terrain list, and closes the list.
void collectVisibleTerrains(Engine& engine);

// World render, first step: the sky box around the eye.
void drawSky(const Engine& engine);

// World render, after the water: the terrains of the visible-terrain list, between the first
// terrain's begin and end. Nothing in the shadow pass.
void drawTerrains(const Engine& engine);
