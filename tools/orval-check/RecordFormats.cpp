/*
 * Holds the key tables for weapon, projectile-type and particle-effect record files, where each
 * key maps to a string with one letter per value token. The three RecordFormat constants wrap
 * these tables, and findRecordKey looks keys up in them. Projectile and particle records both have
 * COLOR# and SIZE#, but each lookup searches only its own format's table.
 */
#include "tools/orval-check/RecordFormats.h"

#include <algorithm>

namespace {

// MODEL# is the only 'm' key in any table, so only weapon records send names to the model check.
constexpr RecordKey kWeaponKeys[] = {
    {"MODEL#", "m"},      {"MUZZLEFLASH#", "e"}, {"SCALE#", "v"},        {"FLASHTIME#", "v"},
    {"ROTATION#", "vvv"}, {"FIRERATE#", "v"},    {"OFFSET#", "vvv"},     {"FLASHOFFSET#", "vvv"},
    {"RECOIL#", "vvv"},   {"SWITCH#", "vvv"},
};

constexpr RecordKey kProjectileKeys[] = {
    {"VISIBLE#", "v"},  {"SPEED#", "v"},     {"SIZE#", "v"},       {"PROJEFFECT#", "e"},
    {"HITEFFECT#", "e"}, {"HITSOUND#", "s"}, {"EXPLODE#", "vv"},  {"RANGE#", "v"},
    {"MASS#", "v"},     {"COLOR#", "vvvv"},  {"NOISERADIUS#", "v"},
};

// TYPE# ('k') controls how the later TEXTURENAME# ('t') in the same record is checked, and
// EFFECTNAME# ('n') gives the names other files refer to.
constexpr RecordKey kParticleKeys[] = {
    {"TYPE#", "k"},           {"EFFECTNAME#", "n"},     {"TEXTURENAME#", "t"},    {"BLEND#", "vv"},
    {"GROW#", "v"},           {"RADIUS#", "v"},         {"VELOCITY#", "vvvvvv"},  {"ACCELERATION#", "vvvvvv"},
    {"LIFETIME#", "v"},       {"BLENDTWO#", "v"},       {"COLOR#", "vvvv"},       {"COLORFADE01#", "vvvv"},
    {"COLORFADE02#", "vvvv"}, {"COLORFADE03#", "vvvv"}, {"STARTOFFSET#", "vvvvvv"}, {"GRAVITY#", "vvv"},
    {"USEZWRITE#", "v"},      {"BOUNCE#", "v"},         {"TOTALTIME#", "v"},      {"SIZE#", "v"},
    {"EMITRATE#", "v"},       {"NUMPARTICLES#", "v"},
};

}  // namespace

const RecordFormat kWeaponsFormat{"weapon", kWeaponKeys, true};
const RecordFormat kProjectilesFormat{"projectile type", kProjectileKeys, true};
const RecordFormat kParticlesFormat{"particle effect", kParticleKeys, false};

const RecordKey* findRecordKey(const RecordFormat& format, std::string_view key) {
    const auto found = std::find_if(format.keys.begin(), format.keys.end(),
                                    [key](const RecordKey& entry) { return entry.key == key; });
    // The search is linear and case-sensitive on the whole token; a token found in no entry gives
    // null.
    return found == format.keys.end() ? nullptr : &*found;
}
