#pragma once

class Effect;
class Engine;

// The game frame's calls into the foliage.

// World render, after the first glow copy, when the level's foliage loaded: the trees with the tree
// effect, then the grass patches and the floor grass.
void drawFoliage(const Engine& engine);

// Shadow pass: the trees near enough to draw model A, with the shadow-map effect the pass has begun.
void drawShadowTrees(const Engine& engine, Effect& shadowMap);
