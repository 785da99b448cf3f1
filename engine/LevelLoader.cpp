/*
 * Reads a level file token by token. Each recognised section either becomes engine state or stores
 * a sub-file name, and the stored names then go to the loaders registered in the engine.
 * readSections must run before loadSubFiles, because loadSubFiles only sees the names readSections
 * stored. Unknown tokens are skipped one at a time. A failure is logged and lowers the result, but
 * reading carries on.
 */
#include "engine/LevelLoader.h"

#include <string_view>

#include "actors/Player.h"
#include "engine/Engine.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"

namespace {

// Names of the sub-files a level file lists; a missing section leaves its name empty.
struct SubFiles {
    // Filled through the key table below. When a key appears twice, its last name wins.
    Name32 terrain, pawns, points, world, triggers, physics, foliage;
};

struct SubFileKey {
    std::string_view key;
    std::string_view found;
    Name32 SubFiles::*name;
};

// These keys are checked before the other section keys in readSections, so a token listed here
// never reaches them.
constexpr SubFileKey kSubFileKeys[] = {
    {"WORLD#", "Found World Data.", &SubFiles::world},
    {"TERRAIN#", "Found Terrain Data.", &SubFiles::terrain},
    {"TRIGGER#", "Found Trigger Data.", &SubFiles::triggers},
    {"PAWNS#", "Found Pawn Data.", &SubFiles::pawns},
    {"POINTS#", "Found Points Data.", &SubFiles::points},
    {"FOLIAGE#", "Found Foliage Data.", &SubFiles::foliage},
    {"PHYSICS#", "Found Physics Data.", &SubFiles::physics},
};

// Returns false without calling anything when no loader is set. An empty name, from an absent
// section, is still passed on to the loader.
bool callLoad(const LevelSubLoaders::FileLoad& load, const Name32& name) {
    return load && load(std::string(name.view()));
}

class LevelReader {
public:
    LevelReader(Engine& engine, TokenReader& in) : engine_(engine), in_(in) {}

    void readSections();
    void loadSubFiles();
    bool result() const { return result_; }

private:
    bool readSubFileKey(const std::string& token);
    void readSkyBox();
    void readFog();
    void readSun();
    void readPlayer();
    void readWater();
    void readGravity();
    void failWith(std::string_view message) {
        engine_.log(message);
        result_ = false;
    }

    Engine& engine_;
    TokenReader& in_;
    SubFiles files_;
    // Starts true and is never set back. Any single failWith decides the level's result.
    bool result_ = true;
};

void LevelReader::readSections() {
    std::string token;
    // Each section's read function consumes that section's values, so the loop resumes on the
    // token after them.
    while (in_.next(token)) {
        if (readSubFileKey(token)) continue;
        if (token == "SKYBOX#") readSkyBox();
        else if (token == "FOG#") readFog();
        else if (token == "SUN#") readSun();
        else if (token == "PLAYER#") readPlayer();
        else if (token == "WATER#") readWater();
        else if (token == "GRAVITY#") readGravity();
    }
}

bool LevelReader::readSubFileKey(const std::string& token) {
    for (const SubFileKey& entry : kSubFileKeys) {
        if (token != entry.key) continue;
        engine_.log(entry.found);
        // An exact, case-sensitive match takes the very next token as the sub-file name.
        files_.*entry.name = in_.readName();
        return true;
    }
    return false;
}

void LevelReader::readSkyBox() {
    engine_.log("Found SkyBox.");
    std::array<Name32, 6> faces;
    // All six face names are read even when no skybox loader is set, which keeps the following
    // tokens aligned.
    for (Name32& face : faces) face = in_.readName();
    const auto& load = engine_.levelLoaders.skyBox;
    if (!load || load(faces) < 0) failWith("Failed to Load SkyBox.");
}

void LevelReader::readFog() {
    engine_.log("Found Fog.");
    engine_.frame.fogStart = in_.readFloat();
    engine_.frame.fogEnd = in_.readFloat();
    // The file gives only red, green and blue; alpha is fixed at 1.
    for (int i = 0; i < 3; ++i) engine_.frame.fogColour[i] = in_.readFloat();
    engine_.frame.fogColour[3] = 1.0f;
}

void LevelReader::readSun() {
    engine_.log("Found Sun Data.");
    for (int i = 0; i < 3; ++i) in_.readToken();  // three values the engine has no use for
    for (float& value : engine_.frame.sunOffset) value = in_.readFloat();
}

void LevelReader::readPlayer() {
    float values[8];
    // All eight values are consumed before the player is created, even if creation then fails.
    // Values 0 to 2 form the position, and the other five are passed on in file order.
    for (float& value : values) value = in_.readFloat();
    try {
        engine_.player = std::make_unique<Player>();
    } catch (...) {
        failWith("Could Not Create Player");
        return;
    }
    engine_.player->placeFromLevel({values[0], values[1], values[2]}, values[3], values[4], values[5], values[6],
                                   values[7]);
}

void LevelReader::readWater() {
    engine_.log("Found Water Data");
    WaterSection water;
    for (Name32& name : water.names) name = in_.readName();
    water.scale = in_.readFloat();
    const std::string effect = in_.readToken();
    const std::string sound = in_.readToken();
    // Effect and sound names become indices here. Without a hash manager, both stay -1.
    water.particleEffect = engine_.hashManager ? engine_.hashManager->particleEffects.lookup(effect) : -1;
    water.sound = engine_.hashManager ? engine_.hashManager->sounds.lookup(sound) : -1;
    const auto& load = engine_.levelLoaders.water;
    if (!load || !load(water)) failWith("Could Not Load Water");
}

void LevelReader::readGravity() {
    engine_.log("Found Gravity.");
    for (float& component : engine_.gravity) component = in_.readFloat();
}

// The fixed order; some failures end the level's success, the others are only reported.
void LevelReader::loadSubFiles() {
    const LevelSubLoaders& loaders = engine_.levelLoaders;
    // Failures of terrain, pawns and world lower the result. Failures of points, triggers and
    // physics are only logged.
    if (!callLoad(loaders.terrain, files_.terrain)) failWith("Could Not Load Terrain");
    if (!callLoad(loaders.pawns, files_.pawns)) failWith("Could Not Load Pawns");
    if (!callLoad(loaders.points, files_.points)) engine_.log("Could Not Load Points");
    if (!callLoad(loaders.world, files_.world)) failWith("Could Not Load World");
    if (!callLoad(loaders.triggers, files_.triggers)) engine_.log("Could Not Load Triggers");
    if (!callLoad(loaders.physics, files_.physics)) engine_.log("Could Not Load Physical Objects");
    // Foliage never affects the result. collisionScene reads foliageLoaded to decide whether it
    // passes the forests.
    engine_.foliageLoaded = callLoad(loaders.foliage, files_.foliage);
    if (!engine_.foliageLoaded) engine_.log("No Foliage Loaded.");
}

}  // namespace

bool loadLevel(Engine& engine, const std::string& fileName) {
    // The old level is discarded before the file is opened. An unopenable file therefore leaves
    // empty level objects and returns false, with levelLoaded untouched.
    engine.resetLevel();
    engine.createLevelObjects();
    engine.log("Loading Level:", fileName);

    TokenReader in;
    if (!in.open(engine.mediaPath("data", fileName))) return false;
    LevelReader reader(engine, in);
    reader.readSections();
    reader.loadSubFiles();
    // Set even when a section or sub-file failed; only the return value reports that.
    engine.levelLoaded = true;
    return reader.result();
}
