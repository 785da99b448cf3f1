#pragma once
// The demo level as the peer scene sees it: the placements and names read from the game's own data
// files with the same rules the engine applies, so both engines draw the same things in the same places.
#include <string>
#include <vector>

namespace peer {

struct Placement {
    std::string model;
    float x = 0, y = 0, z = 0;  // y is unused when onGround is set
    float yawDegrees = 0;
    bool onGround = false;      // stands on the terrain at (x, z)
};

struct Forest {
    std::string nearModel, farModel;
    float switchDistance = 0;
    std::vector<std::pair<float, float>> positions;  // world x, z
};

struct Level {
    float worldScale = 32, farPlane = 564, nearPlane = 0.1f, fieldOfView = 1.0f;
    float fogStart = 0, fogEnd = 0, fogColour[3] = {0.5f, 0.5f, 0.5f};
    std::string sky[6];  // top, left, right, front, back, bottom
    std::string heightMap, groundTexture;
    float heightScale = 1, spacing = 1;
    std::vector<Placement> statics;    // world segments and physics props
    std::vector<Placement> characters; // pawns
    std::vector<Forest> forests;
    float playerX = 0, playerZ = 0, playerYawDegrees = 0, eyeAboveGround = 0;
};

// Reads configure.orv, the level file and the sub-files it names from <root>/data. Returns false with a
// message on stderr.
bool readLevel(const std::string& root, const std::string& levelFile, Level& level);

}  // namespace peer
