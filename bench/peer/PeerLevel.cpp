/*
 * Reads the demo level from whitespace-separated token files under <root>/data into a Level.
 * readLevel applies configure.orv first, then scans the level file for fog, sky, terrain, player
 * and the names of the world, physics, pawn and foliage sub-files. Only after that scan does it
 * read those sub-files, so the world scale and terrain spacing they multiply by are already set.
 * Each reader pulls tokens in a fixed order through Tokens and skips the fields the peer scene
 * does not use.
 */
#include "PeerLevel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace peer {
namespace {

// Once the stream fails, word returns an empty string and number returns 0 through atof, so a
// truncated file yields zeros instead of stopping the reader; callers check ok() afterwards.
class Tokens {
public:
    explicit Tokens(const std::string& path) : in_(path) {
        if (!in_) std::fprintf(stderr, "peer: cannot open %s\n", path.c_str());
    }
    bool ok() const { return static_cast<bool>(in_); }
    bool next(std::string& token) { return static_cast<bool>(in_ >> token); }
    std::string word() { std::string t; in_ >> t; return t; }
    float number() { return static_cast<float>(std::atof(word().c_str())); }
    void skip(int count) { for (int i = 0; i < count; ++i) word(); }

private:
    std::ifstream in_;
};

std::string dataPath(const std::string& root, const std::string& name) { return root + "/data/" + name; }

void readConfiguration(const std::string& root, Level& level) {
    Tokens in(dataPath(root, "configure.orv"));
    for (std::string t; in.next(t);) {
        // Read as an integer with atoi, so a fractional scale is cut: "32.5" gives 32.
        if (t == "WORLDSCALE#") level.worldScale = static_cast<float>(std::atoi(in.word().c_str()));
        else if (t == "FARNEARFOV#") {
            level.farPlane = in.number();
            level.nearPlane = in.number();
            level.fieldOfView = in.number();
        }
    }
}

bool readTerrain(const std::string& root, const std::string& name, Level& level) {
    Tokens in(dataPath(root, name));
    // The scan ends at END# or at the end of the file, whichever comes first.
    for (std::string t; in.next(t) && t != "END#";) {
        if (t == "SCALE#") level.heightScale = in.number();
        else if (t == "SPACING#") level.spacing = in.number();
        else if (t == "TERRAIN#") {
            // TERRAIN# is followed by seven tokens: the height map, one unused token, the ground
            // texture and four more unused tokens.
            level.heightMap = in.word();
            in.skip(1);
            level.groundTexture = in.word();
            in.skip(4);
        }
    }
    // A scan that runs off the end of the file fails the stream, so a terrain file without END#
    // counts as unreadable.
    return in.ok() && !level.heightMap.empty();
}

bool readWorld(const std::string& root, const std::string& name, Level& level) {
    Tokens in(dataPath(root, name));
    in.skip(1);  // detail texture
    // The first token is skipped, then the group count; each group gives its segment count and an
    // x, y, z origin.
    const int groups = std::atoi(in.word().c_str());
    for (int g = 0; g < groups; ++g) {
        const int segments = std::atoi(in.word().c_str());
        const float ox = in.number(), oy = in.number(), oz = in.number();
        for (int s = 0; s < segments; ++s) {
            Placement p;
            p.model = in.word();
            p.yawDegrees = in.number();
            // The file's x is scaled, then offset by the group origin: x 2 with scale 32 and
            // origin 10 gives 74.
            p.x = in.number() * level.worldScale + ox;
            const std::string y = in.word();
            // "S" in place of y marks a segment standing on the terrain; its y stays 0 and the
            // height is found by the scene later.
            p.onGround = y == "S";
            p.y = p.onGround ? 0 : static_cast<float>(std::atof(y.c_str())) * level.worldScale + oy;
            p.z = in.number() * level.worldScale + oz;
            in.skip(9);
            // Segments not flagged TRUE are still read in full, so the next segment starts at the
            // right token.
            if (in.word() == "TRUE") level.statics.push_back(p);
        }
    }
    return in.ok();
}

bool readPhysics(const std::string& root, const std::string& name, Level& level) {
    Tokens in(dataPath(root, name));
    for (std::string t; in.next(t);) {
        if (t != "OBJECT#") continue;
        Placement p;
        p.model = in.word();
        in.skip(1);  // mass
        // Physics positions are used as written, with no world scale or origin, and onGround stays
        // false.
        p.x = in.number();
        p.y = in.number();
        p.z = in.number();
        in.skip(3);  // yaw (not applied: bodies start unrotated), hit effect, hit sound
        level.statics.push_back(p);
    }
    return true;
}

bool readPawns(const std::string& root, const std::string& name, Level& level) {
    Tokens in(dataPath(root, name));
    // The pawn file opens with an x, y, z origin that applies to every PAWN# entry.
    const float ox = in.number(), oy = in.number(), oz = in.number();
    for (std::string t; in.next(t);) {
        if (t != "PAWN#") continue;
        Placement p;
        p.model = in.word();
        in.skip(3);  // script file, script name, first order
        p.x = in.number() * level.worldScale + ox;
        p.y = in.number() * level.worldScale + oy;
        p.z = in.number() * level.worldScale + oz;
        p.yawDegrees = in.number();
        p.onGround = true;  // pawns fall onto the terrain in their first frames
        // The token after yaw is consumed either way; when it is ANIM#, the count after it gives
        // how many more tokens to skip.
        if (in.word() == "ANIM#") in.skip(std::atoi(in.word().c_str()));
        level.characters.push_back(p);
    }
    return true;
}

bool readFoliage(const std::string& root, const std::string& name, Level& level) {
    Tokens in(dataPath(root, name));
    for (std::string t; in.next(t);) {
        if (t != "FOREST#") continue;
        Forest forest;
        in.skip(3);  // flag, hit effect, hit sound
        forest.switchDistance = in.number();
        forest.nearModel = in.word();
        forest.farModel = in.word();
        const int count = std::atoi(in.word().c_str());
        for (int i = 0; i < count; ++i) {
            const float gx = in.number(), gz = in.number();
            // Grid coordinates times terrain spacing: (3, 5) with spacing 4 gives (12, 20).
            forest.positions.emplace_back(gx * level.spacing, gz * level.spacing);
        }
        level.forests.push_back(forest);
    }
    return true;
}

}  // namespace

bool readLevel(const std::string& root, const std::string& levelFile, Level& level) {
    // The result is not checked; if configure.orv cannot be read, the Level defaults stay.
    readConfiguration(root, level);
    Tokens in(dataPath(root, levelFile));
    if (!in.ok()) return false;
    std::string world, physics, pawns, foliage;
    bool terrainRead = false;
    for (std::string t; in.next(t);) {
        if (t == "FOG#") {
            level.fogStart = in.number();
            level.fogEnd = in.number();
            for (float& c : level.fogColour) c = in.number();
        } else if (t == "SKYBOX#") {
            for (std::string& face : level.sky) face = in.word();
        } else if (t == "TERRAIN#") {
            terrainRead = readTerrain(root, in.word(), level);
        } else if (t == "WORLD#") world = in.word();
        else if (t == "PHYSICS#") physics = in.word();
        else if (t == "PAWNS#") pawns = in.word();
        else if (t == "FOLIAGE#") foliage = in.word();
        else if (t == "PLAYER#") {
            level.playerX = in.number();
            // Skips the player's height; only x, z and yaw are kept.
            in.skip(1);
            level.playerZ = in.number();
            level.playerYawDegrees = in.number();
            const float size = in.number();
            const float cameraHeight = in.number();
            // The player's box rests on the ground; the eye sits half its size plus the camera height above its centre.
            level.eyeAboveGround = size + size / 2 + cameraHeight;
        }
    }
    if (!terrainRead) {
        std::fprintf(stderr, "peer: the level has no readable terrain\n");
        return false;
    }
    // The sub-files are read in the order world, physics, pawns, foliage, and && stops at the
    // first that returns false, leaving the later ones unread.
    return (world.empty() || readWorld(root, world, level)) && (physics.empty() || readPhysics(root, physics, level)) &&
           (pawns.empty() || readPawns(root, pawns, level)) && (foliage.empty() || readFoliage(root, foliage, level));
}

}  // namespace peer
