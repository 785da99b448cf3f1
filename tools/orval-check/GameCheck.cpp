#include "tools/orval-check/GameCheck.h"

#include <set>

#include "core/Configuration.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/ActorFilesCheck.h"
#include "tools/orval-check/LevelCheck.h"
#include "tools/orval-check/Report.h"
#include "tools/orval-check/ScriptLibrary.h"
#include "tools/orval-check/WorldFilesCheck.h"

namespace {

constexpr const char* kConfigurationFile = "configure.orv";

struct ConfiguredFile {
    const char* key;
    const char* subFolder;
    Name32 Configuration::*name;
};

constexpr ConfiguredFile kConfiguredFiles[] = {
    {"MENU#", "scripts", &Configuration::menuScript},      {"GAME#", "scripts", &Configuration::gameScript},
    {"WEAPONS#", "data", &Configuration::weaponsFile},     {"SOUNDS#", "data", &Configuration::soundsFile},
    {"PARTICLE#", "data", &Configuration::particleFile},   {"BULLETS#", "data", &Configuration::projectilesFile},
};

Configuration readGameConfiguration(const GameFolder& game, Report& report) {
    Configuration config;
    if (!game.hasFile("data", kConfigurationFile) ||
        !readConfiguration(game.resolve("data", kConfigurationFile), config)) {
        report.warning(GameFolder::shown("data", kConfigurationFile),
                       "cannot be read: the engine starts with its default configuration");
    }
    return config;
}

void checkConfiguredFiles(const GameFolder& game, const Configuration& config, Report& report) {
    for (const ConfiguredFile& file : kConfiguredFiles) {
        const std::string name(std::string_view((config.*file.name).view()));
        if (!game.hasFile(file.subFolder, name)) {
            report.error(GameFolder::shown("data", kConfigurationFile),
                         std::string(file.key) + " names " + GameFolder::shown(file.subFolder, name) +
                             ", which does not exist");
        }
    }
}

// Levels are reached through the text a script hands to the level commands; a level named by a
// computed text cannot be followed offline.
void checkLevelsLoadedBy(const GameFolder& game, const ScriptFile& script, std::set<std::string>& levelsSeen,
                         ScriptLibrary& scripts, Report& report) {
    for (const ScriptCall& call : script.calls) {
        if (call.qualified || call.textArgument.empty()) continue;
        if (call.name != "LoadWorldFile" && call.name != "NewWorld") continue;
        if (!levelsSeen.insert(call.textArgument).second) continue;
        const LevelSubFiles level =
            checkLevel(game, call.textArgument, script.shownName + ":" + std::to_string(call.line), report);
        if (!level.terrain.empty()) checkTerrainFile(game, level.terrain, report);
        if (!level.physics.empty()) checkPhysicsFile(game, level.physics, report);
        if (!level.pawns.empty()) checkPawnsFile(game, level.pawns, scripts, report);
        if (!level.triggers.empty()) checkTriggerFile(game, level.triggers, scripts, report);
    }
}

}  // namespace

void checkGame(const std::string& gameFolder, Report& report) {
    const GameFolder game(gameFolder);
    const Configuration config = readGameConfiguration(game, report);
    checkConfiguredFiles(game, config, report);

    ScriptLibrary scripts(game, report);
    std::set<std::string> levelsSeen;
    for (const Name32* scriptName : {&config.menuScript, &config.gameScript}) {
        // A missing one is reported with the configuration.
        if (const ScriptFile* script = scripts.script(std::string(scriptName->view())))
            checkLevelsLoadedBy(game, *script, levelsSeen, scripts, report);
    }
}
