/*
 * Runs every offline check of a game folder in the order the engine starts up. It reads the
 * configuration, checks the files it names and the start-up lists, then the default effects, and
 * then follows the menu and game scripts into each level they load and that level's sub-files. A
 * single ModelCheck carries its import cache across all of these, the ListedNames from the
 * start-up lists decide which sound and effect names later files may use, and levelsSeen keeps a
 * level named by several calls from being checked twice. The name reads in scripts are checked
 * last, after every level has been walked.
 */
#include "tools/orval-check/GameCheck.h"

#include <set>

#include "core/Configuration.h"
#include "engine/WindowTitle.h"
#include "tools/orval-check/ActorFilesCheck.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/EffectFilesCheck.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/KeyedWalk.h"
#include "tools/orval-check/LevelCheck.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/ModelSlots.h"
#include "tools/orval-check/RecordFilesCheck.h"
#include "tools/orval-check/RecordFormats.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptLibrary.h"
#include "tools/orval-check/SoundListCheck.h"
#include "tools/orval-check/WorldFilesCheck.h"

namespace {

constexpr const char* kConfigurationFile = "configure.orv";

struct ConfiguredFile {
    const char* key;
    const char* subFolder;
    Name32 Configuration::*name;
};

// Each entry ties a configuration key to the sub-folder its file is looked up in and the
// Configuration member holding the name, e.g. SOUNDS# is checked as data/<soundsFile>.
constexpr ConfiguredFile kConfiguredFiles[] = {
    {"MENU#", "scripts", &Configuration::menuScript},      {"GAME#", "scripts", &Configuration::gameScript},
    {"WEAPONS#", "data", &Configuration::weaponsFile},     {"SOUNDS#", "data", &Configuration::soundsFile},
    {"PARTICLE#", "data", &Configuration::particleFile},   {"BULLETS#", "data", &Configuration::projectilesFile},
};

// Keys the configuration reader does not know are reported; the window title is read from the same
// file by a reader of its own, and its line is the title.
Configuration readGameConfiguration(const GameFolder& game, Report& report) {
    Configuration config;
    const std::string shown = GameFolder::shown("data", kConfigurationFile);
    int titleLine = 0;
    // Called for every token the configuration reader passes over, with its line. The title key
    // sets titleLine so the words that follow on that line, the title itself, are not warned about
    // even if they end in '#'.
    const auto passedOver = [&](const std::string& token, int line) {
        if (token == kWindowTitleKey) titleLine = line;
        else if (line != titleLine && looksLikeKey(token))
            report.warning(shown + ":" + std::to_string(line), token + " is not a configuration key and is skipped");
    };
    if (!game.hasFile("data", kConfigurationFile) ||
        !readConfiguration(game.resolve("data", kConfigurationFile), config, passedOver)) {
        // The configuration keeps its defaults here, and the rest of the check goes on with those
        // default names and limits.
        report.warning(shown, "cannot be read: the engine starts with its default configuration");
    }
    return config;
}

std::string nameOf(const Name32& name) { return std::string(name.view()); }

void checkConfiguredFiles(const GameFolder& game, const Configuration& config, Report& report) {
    for (const ConfiguredFile& file : kConfiguredFiles) {
        const std::string name = nameOf(config.*file.name);
        // An empty name never reaches a file, so an unset entry is reported as naming a file that
        // does not exist.
        if (!game.hasFile(file.subFolder, name)) {
            report.error(GameFolder::shown("data", kConfigurationFile),
                         std::string(file.key) + " names " + GameFolder::shown(file.subFolder, name) +
                             ", which does not exist");
        }
    }
}

// The lists start-up reads, in its order: sounds and particle effects first, since the weapons and
// projectile types pick theirs by name.
ListedNames checkStartupLists(const GameFolder& game, const Configuration& config, ModelCheck& models,
                              Report& report) {
    ListedNames names;
    // Sounds come first because the particle list below is checked against names.sounds.
    names.sounds = checkSoundList(game, nameOf(config.soundsFile), config.maxSounds, report);
    // The weapons and projectile lists below are checked against both the sounds and these effect
    // names; their own results are not kept.
    names.effects = checkRecordFile(game, nameOf(config.particleFile), kParticlesFormat, names, models, report);
    checkRecordFile(game, nameOf(config.weaponsFile), kWeaponsFormat, names, models, report);
    checkRecordFile(game, nameOf(config.projectilesFile), kProjectilesFormat, names, models, report);
    return names;
}

// In the order the level loader loads them, which is the order the model list fills in.
void checkLevelFiles(const GameFolder& game, const LevelSubFiles& level, const std::string& levelShown,
                     const Configuration& config, const ListedNames& names, ScriptLibrary& scripts, ModelCheck& models,
                     Report& report) {
    // One slot list per level, with the configured capacity, since the engine fills its model list
    // again for each level.
    ModelSlots slots(config.maxModels, levelShown);
    // An empty name means the level had no such section or named a file that does not exist, so
    // there is nothing further to read.
    if (!level.terrain.empty()) checkTerrainFile(game, level.terrain, config.maxTerrains, names, report);
    if (!level.pawns.empty()) checkPawnsFile(game, level.pawns, config.maxPawns, scripts, models, report);
    if (!level.points.empty()) checkPointsFile(game, level.points, config.pointList, report);
    if (!level.world.empty()) checkWorldFile(game, level.world, names, models, slots, report);
    if (!level.triggers.empty()) checkTriggerFile(game, level.triggers, scripts, report);
    if (!level.physics.empty()) checkPhysicsFile(game, level.physics, names, models, slots, report);
    if (!level.foliage.empty()) checkFoliageFile(game, level.foliage, names, models, slots, report);
    // Reported only after all sub-files are walked, so the finding can give the level's full count
    // of distinct models.
    slots.reportFullList(report);
}

// Levels are reached through the text a script hands to the level commands; a level named by a
// computed text cannot be followed offline.
void checkLevelsLoadedBy(const GameFolder& game, const ScriptFile& script, const Configuration& config,
                         const ListedNames& names, std::set<std::string>& levelsSeen, ScriptLibrary& scripts,
                         ModelCheck& models, Report& report) {
    for (const ScriptCall& call : script.calls) {
        // Only unqualified calls are taken as the level commands.
        if (call.qualified) continue;
        if (call.name != "LoadWorldFile" && call.name != "NewWorld") continue;
        const std::string where = script.shownName + ":" + std::to_string(call.line);
        // Only a warning: the call is still followed below if it also carries a literal text.
        if (call.computedArgument)
            report.warning(where, call.name + " names its level by a computed text, which cannot be followed: that level is not checked");
        // insert reports false for a level already checked from an earlier call or script, which
        // is then skipped.
        if (call.textArgument.empty() || !levelsSeen.insert(call.textArgument).second) continue;
        const LevelSubFiles level = checkLevel(game, call.textArgument, where, names, models, report);
        checkLevelFiles(game, level, GameFolder::shown("data", call.textArgument), config, names, scripts, models,
                        report);
    }
}

}  // namespace

void checkGame(const std::string& gameFolder, EffectCompiler& effects, Report& report) {
    const GameFolder game(gameFolder);
    const Configuration config = readGameConfiguration(game, report);
    checkConfiguredFiles(game, config, report);
    ModelCheck models(game);
    const ListedNames names = checkStartupLists(game, config, models, report);
    checkDefaultEffects(game, effects, report);

    ScriptLibrary scripts(game, report);
    std::set<std::string> levelsSeen;
    // The menu script's levels are walked before the game script's, so a level both load is
    // attributed to the menu script's call.
    for (const Name32* scriptName : {&config.menuScript, &config.gameScript}) {
        // A missing one is reported with the configuration.
        if (const ScriptFile* script = scripts.script(nameOf(*scriptName)))
            checkLevelsLoadedBy(game, *script, config, names, levelsSeen, scripts, models, report);
    }
    // Runs last, once every script and level has had the chance to record its reads.
    scripts.checkNameReads();
}
