#pragma once

// The slot of each default effect file in the effects manager; -1 until it has loaded.
struct EffectIndices {
    int terrain = -1;
    int skyBox = -1;
    int water = -1;
    int particles = -1;
    int bumpMapping = -1;
    int objectMapping = -1;
    int pawn = -1;
    int grass = -1;
    int tree = -1;
    int floorGrass = -1;
    int shadowMap = -1;
    int glow = -1;
    int menu = -1;
    int weapon = -1;
    int toon = -1;
};
