/*
 * Reads the engine configuration file by looking up every token in a table of keys ending in '#'.
 * A known key's reader pulls its value tokens into the matching Configuration field. Any other
 * token is skipped on its own, so the value of an unknown key is also passed over token by token.
 * A key that appears twice is read twice, and the later value replaces the earlier one except for
 * POINTLIST#. Fields whose key is absent keep whatever the caller's Configuration already held.
 */
#include "engine/Configuration.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/TokenReader.h"

namespace {

using KeyReader = std::function<void(TokenReader&, Configuration&)>;

// Each factory captures a member pointer, so one lambda shape serves every field of that type and
// writes into whichever Configuration it is handed.
KeyReader intKey(int Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) { c.*field = in.readInt(); };
}

KeyReader switchKey(bool Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) { c.*field = in.readSwitch(); };
}

KeyReader nameKey(Name32 Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) { c.*field = in.readName(); };
}

// A target key takes two tokens: a selector mapped through selectTargetFormat, then a size read as
// a plain int. An unknown selector keeps the format already held, but the size token is still read
// and stored.
KeyReader targetKey(TargetFormat Configuration::*field) {
    return [field](TokenReader& in, Configuration& c) {
        TargetFormat& target = c.*field;
        target.format = selectTargetFormat(in.readInt(), target.format);
        target.size = in.readInt();
    };
}

// Built on the first call as a function-local static and reused after that. The string_view keys
// point at literals, so they stay valid, and a std::string token converts implicitly for find.
const std::unordered_map<std::string_view, KeyReader>& keyReaders() {
    static const std::unordered_map<std::string_view, KeyReader> readers = {
        {"MAXSOUNDS#", intKey(&Configuration::maxSounds)},
        // atof then truncation: "2.9" stores 2.
        {"WORLDSCALE#", [](TokenReader& in, Configuration& c) { c.worldScale = static_cast<int>(in.readFloat()); }},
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
             // Three floats in a fixed order: far, near, field of view. A token missing at the end
             // of the file reads as 0.
             c.farDistance = in.readFloat();
             c.nearDistance = in.readFloat();
             c.fieldOfView = in.readFloat();
         }},
        {"VOLUME#", [](TokenReader& in, Configuration& c) { c.volume = in.readFloat(); }},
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
    };
    return readers;
}

}  // namespace

// Selector 0, 1 or 2 gives 21, 111 or 41 respectively. Any other selector, for example 5 or -1,
// returns currentFormat unchanged.
int selectTargetFormat(int selector, int currentFormat) {
    switch (selector) {
        case 0: return 21;
        case 1: return 111;
        case 2: return 41;
        default: return currentFormat;
    }
}

// False only when the file cannot be opened. A file with no known keys still returns true and
// leaves config untouched.
bool readConfiguration(const std::string& path, Configuration& config) {
    TokenReader in;
    if (!in.open(path)) return false;
    const auto& readers = keyReaders();
    std::string token;
    while (in.next(token)) {
        // The key's reader consumes its own value tokens, so for "VOLUME# 0.5" the loop's next
        // token is whatever follows "0.5".
        if (const auto key = readers.find(token); key != readers.end()) key->second(in, config);
    }
    return true;
}
