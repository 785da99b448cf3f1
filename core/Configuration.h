#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/FixedName.h"

// A render target's surface format code (Direct3D numbering) and its square size.
struct TargetFormat {
    int format;
    int size;
};

// Limits, switches, render-target formats and file names from "configure.orv". Every list the engine
// owns is sized from these once, at start-up.
struct Configuration {
    int maxSounds = 50;
    int worldScale = 32;
    int maxPawns = 100;
    bool worldShadows = true;
    bool toonDepth = false;
    int maxTerrains = 2;
    int maxEffects = 20;
    int maxFonts = 10;
    int maxTextures = 500;
    int maxModels = 200;
    int maxSegments = 500;
    bool useGlow = true;
    bool depthShadow = false;
    bool projShadow = true;
    float farDistance = 564.0f;
    float nearDistance = 0.1f;
    float fieldOfView = 1.0f;
    float volume = 0.85f;
    TargetFormat glowTarget = {21, 256};
    TargetFormat shadowTarget = {41, 64};
    TargetFormat projectTarget = {41, 1024};
    bool pointList = false;
    // Quality settings: the 3D scene is drawn at this fraction of the window's size and scaled up
    // (1 draws it at full size; see clampRenderScale), and frames are held to at most this many per
    // second (0: as many as the machine draws).
    float renderScale = 1.0f;
    int frameRateCap = 0;
    Name32 menuScript = "menu.s";
    Name32 gameScript = "gamescript.s";
    Name32 weaponsFile = "weapons.orv";
    Name32 soundsFile = "sounds.orv";
    Name32 particleFile = "particle.orv";
    Name32 projectilesFile = "projectiles.orv";
};

// Maps a format selector of the file to a surface format: 0 A8R8G8B8, 1 R16F, 2 the code 41.
// Any other selector leaves the format as it was.
int selectTargetFormat(int selector, int currentFormat);

// The most a game could ever fill of each capacity: sounds 4096, pawns 4096, terrains 256, effects
// 256, fonts 256, textures 16384, models 16384, segments 65536, and 8192 for each render-target size.
// A list sized far beyond that would only make start-up touch gigabytes, so a value above its bound
// is lowered to it and a negative one raised to 0. Returns one line for the log per value changed,
// naming the key, the value given and the value used.
std::vector<std::string> boundCapacities(Configuration& config);

// The render scale a value of the file stands for: values in 0.25..1 as written; smaller positive values
// are raised to 0.25, where the scene stays readable; anything above 1 or not positive (a malformed value
// reads as 0) draws at full size.
float clampRenderScale(float scale);

// Reads the keyed configuration file at `path` over the values already in `config`. Keys may come in
// any order and repeat (the last wins); unknown tokens are passed over. False when the file cannot be
// opened, in which case `config` is untouched. Each token passed over goes to `passedOver` with its
// line, when one is given, for tools that point out keys the engine does not know.
bool readConfiguration(const std::string& path, Configuration& config,
                       const std::function<void(const std::string& token, int line)>& passedOver = {});
