/*
 * Reads a configuration file of "KEY#" tokens into a Configuration. readConfiguration walks the
 * tokens and hands each known key to its reader from keyReaders, which pulls that key's operands
 * from the same TokenReader; any other token goes to the optional passedOver callback with its
 * line. A reader leaves its field as it was when the file ends before the operand. boundCapacities
 * is a separate pass over the filled Configuration that clamps the counts and render-target sizes
 * and returns one note for each value it changes. selectTargetFormat and clampRenderScale map
 * single raw values for the readers.
 */
#include "core/Configuration.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/TokenReader.h"

namespace {

using KeyReader = std::function<void(TokenReader&, Configuration&)>;

int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 2147483648.0f;  // 2^31, exactly representable
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A value the file does not reach keeps what it held: a key at the very end reads nothing further.
void readInt(TokenReader& in, int& target) {
    if (!in.atEnd()) target = in.readInt();
}
void readFloat(TokenReader& in, float& target) {
    if (!in.atEnd()) target = in.readFloat();
}

// Builds a reader from a member pointer, so one lambda shape serves every integer key.
KeyReader intKey(int Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) { readInt(in, c.*field); };
}

KeyReader switchKey(bool Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) {
        if (!in.atEnd()) c.*field = in.readSwitch();
    };
}

KeyReader nameKey(Name32 Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) {
        if (!in.atEnd()) c.*field = in.readName();
    };
}

// Reads two operands, a format selector and then a size. The selector is used up even when
// unknown, and an unknown selector keeps the old format. For example, "GLOWTARGET# 1 512" sets
// format 111 and size 512, while "GLOWTARGET# 7 512" changes only the size.
KeyReader targetKey(TargetFormat Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) {
        TargetFormat& target = c.*field;
        if (!in.atEnd()) target.format = selectTargetFormat(in.readInt(), target.format);
        readInt(in, target.size);
    };
}

// Keys include the trailing '#' and must match a token exactly and case-sensitively. The map is
// built once, on the first call.
const std::unordered_map<std::string_view, KeyReader>& keyReaders() {
    static const std::unordered_map<std::string_view, KeyReader> readers = {
        {"MAXSOUNDS#", intKey(&Configuration::maxSounds)},
        // atof then truncation: "2.9" stores 2; a number beyond an int stores the nearest int, and
        // one that is not a number stores 0, where a plain conversion would be undefined.
        {"WORLDSCALE#",
         [](TokenReader& in, Configuration& c) {
             if (!in.atEnd()) c.worldScale = truncateToInt(in.readFloat());
         }},
        {"MAXPAWNS#", intKey(&Configuration::maxPawns)},
        {"WORLDSHADOWS#", switchKey(&Configuration::worldShadows)},
        {"TOONDEPTH#", switchKey(&Configuration::toonDepth)},
        {"MAXTERRAINS#", intKey(&Configuration::maxTerrains)},
        {"MAXEFFECTS#", intKey(&Configuration::maxEffects)},
        {"MAXFONTS#", intKey(&Configuration::maxFonts)},
        {"MAXTEXTURES#", intKey(&Configuration::maxTextures)},
        {"MAXMODELS#", intKey(&Configuration::maxModels)},
        {"MAXSEGMENTS#", intKey(&Configuration::maxSegments)},
        {"USEGLOW#", switchKey(&Configuration::useGlow)},
        {"DEPTHSHADOW#", switchKey(&Configuration::depthShadow)},
        {"PROJSHADOW#", switchKey(&Configuration::projShadow)},
        {"FARNEARFOV#",
         [](TokenReader& in, Configuration& c) {
             // Three operands in this order: far, near, then field of view. A file that ends
             // partway leaves the remaining ones unchanged.
             readFloat(in, c.farDistance);
             readFloat(in, c.nearDistance);
             readFloat(in, c.fieldOfView);
         }},
        {"VOLUME#", [](TokenReader& in, Configuration& c) { readFloat(in, c.volume); }},
        {"GLOWTARGET#", targetKey(&Configuration::glowTarget)},
        {"SHADOWTARGET#", targetKey(&Configuration::shadowTarget)},
        {"PROJECTTARGET#", targetKey(&Configuration::projectTarget)},
        // Only "TRUE" has an effect: a later "FALSE" does not clear the switch.
        {"POINTLIST#", [](TokenReader& in, Configuration& c) { c.pointList = in.readSwitch() || c.pointList; }},
        {"MENU#", nameKey(&Configuration::menuScript)},
        {"GAME#", nameKey(&Configuration::gameScript)},
        {"WEAPONS#", nameKey(&Configuration::weaponsFile)},
        {"SOUNDS#", nameKey(&Configuration::soundsFile)},
        {"PARTICLE#", nameKey(&Configuration::particleFile)},
        {"BULLETS#", nameKey(&Configuration::projectilesFile)},
        {"RENDERSCALE#",
         [](TokenReader& in, Configuration& c) {
             // For example, 0.1 stores 0.25, while 1.5 and 0 store 1.
             if (!in.atEnd()) c.renderScale = clampRenderScale(in.readFloat());
         }},
        {"FRAMERATECAP#", intKey(&Configuration::frameRateCap)},
    };
    return readers;
}

}  // namespace

namespace {

// `key` is used only in the note text; `most` is the upper bound, and the lower bound is always 0.
struct CapacityBound {
    const char* key;
    int Configuration::*field;
    int most;
};

constexpr CapacityBound kCapacityBounds[] = {
    {"MAXSOUNDS#", &Configuration::maxSounds, 4096},     {"MAXPAWNS#", &Configuration::maxPawns, 4096},
    {"MAXTERRAINS#", &Configuration::maxTerrains, 256}, {"MAXEFFECTS#", &Configuration::maxEffects, 256},
    {"MAXFONTS#", &Configuration::maxFonts, 256},       {"MAXTEXTURES#", &Configuration::maxTextures, 16384},
    {"MAXMODELS#", &Configuration::maxModels, 16384},   {"MAXSEGMENTS#", &Configuration::maxSegments, 65536},
};
// Applied to all three render-target sizes.
constexpr int kMaxTargetSize = 8192;

// Clamps to [0, most] and records one note only when the value changes. For example, MAXPAWNS#
// 5000 becomes 4096 with the note "Configuration Value Out Of Range: MAXPAWNS# 5000, Using 4096",
// and -1 becomes 0.
void bound(const char* key, int& value, int most, std::vector<std::string>& notes) {
    const int used = std::clamp(value, 0, most);
    if (used == value) return;
    notes.push_back("Configuration Value Out Of Range: " + std::string(key) + " " + std::to_string(value) +
                    ", Using " + std::to_string(used));
    value = used;
}

}  // namespace

std::vector<std::string> boundCapacities(Configuration& config) {
    std::vector<std::string> notes;
    for (const CapacityBound& capacity : kCapacityBounds) {
        bound(capacity.key, config.*capacity.field, capacity.most, notes);
    }
    bound("GLOWTARGET#", config.glowTarget.size, kMaxTargetSize, notes);
    bound("SHADOWTARGET#", config.shadowTarget.size, kMaxTargetSize, notes);
    bound("PROJECTTARGET#", config.projectTarget.size, kMaxTargetSize, notes);
    return notes;
}

// Selectors 0, 1 and 2 choose fixed format codes; any other selector keeps `currentFormat`.
int selectTargetFormat(int selector, int currentFormat) {
    switch (selector) {
        case 0: return 21;
        case 1: return 111;
        case 2: return 41;
        default: return currentFormat;
    }
}

// A scale that is zero, negative or above 1 becomes 1, and one in (0, 0.25) is raised to 0.25.
float clampRenderScale(float scale) {
    constexpr float kSmallestScale = 0.25f;
    if (scale <= 0.0f || scale > 1.0f) return 1.0f;
    return scale < kSmallestScale ? kSmallestScale : scale;
}

// Returns false only when the file cannot be opened; unknown tokens do not fail it. A known key's
// operands are used up by its reader, but the operands of an unknown key are read as tokens
// themselves, so each one is looked up and, if unknown, is also passed over.
bool readConfiguration(const std::string& path, Configuration& config,
                       const std::function<void(const std::string& token, int line)>& passedOver) {
    TokenReader in;
    if (!in.open(path)) return false;
    const auto& readers = keyReaders();
    std::string token;
    while (in.next(token)) {
        if (const auto key = readers.find(token); key != readers.end()) key->second(in, config);
        else if (passedOver) passedOver(token, in.line());
    }
    return true;
}
