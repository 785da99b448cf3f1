/*
 * Checks one level file and the files its sections name. walkKeys collects the sections, keeping
 * the last occurrence of each key, reportAbsentRequired checks the three sections the loader
 * always needs, and SectionChecker then checks each section's values by the letters of its entry
 * in kLevelKeys. The sub-files that exist are returned so the caller can check their contents in
 * turn.
 */
#include "tools/orval-check/LevelCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/KeyedWalk.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/Report.h"

namespace {

// 'd' a sub-file the level cannot do without, 'o' one whose failure is only logged; the other letters
// are those of RecordKey. A sky box or water the engine cannot load fails the level.
constexpr RecordKey kLevelKeys[] = {
    {"TERRAIN#", "d"}, {"PAWNS#", "d"},   {"WORLD#", "d"},         {"POINTS#", "o"},
    {"TRIGGER#", "o"}, {"PHYSICS#", "o"}, {"FOLIAGE#", "o"},       {"SKYBOX#", "tttttt"},
    {"WATER#", "mttves"}, {"FOG#", "vvvvv"}, {"SUN#", "vvvvvvv"}, {"PLAYER#", "vvvvvvvv"},
    {"GRAVITY#", "vvv"},
};

class SectionChecker {
public:
    SectionChecker(const GameFolder& game, const ListedNames& names, ModelCheck& models, Report& report)
        : game_(game), names_(names), models_(models), report_(report) {}

    // Values are read by index for each letter; walkKeys never passes on a truncated section, so
    // every index is within the values. Letters without a case here, like 'v', are not checked.
    void check(const KeyUse& section, LevelSubFiles& found) {
        const std::string_view letters = section.format->values;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::string& value = section.values[i];
            switch (letters[i]) {
            case 'd':
            // 'd' files are reported as errors, 'o' files only as warnings.
            case 'o': checkSubFile(section, letters[i] == 'd', value, found); break;
            case 't': checkFile(section, true, "textures", value); break;
            case 'm': checkModel(section, value); break;
            case 'e': expectEffect(names_, section.where, value, report_); break;
            case 's': expectSound(names_, section.where, value, report_); break;
            default: break;
            }
        }
    }

private:
    void checkSubFile(const KeyUse& section, bool required, const std::string& name, LevelSubFiles& found) {
        // Only sub-files that exist are recorded, so the caller never tries to read a missing one.
        if (!checkFile(section, required, "data", name)) return;
        const std::string_view key = section.key;
        // FOLIAGE# is the only remaining key reaching here with a 'd' or 'o' letter, so it takes
        // the last arm.
        std::string* slot = key == "TERRAIN#"  ? &found.terrain
                            : key == "PAWNS#"   ? &found.pawns
                            : key == "WORLD#"   ? &found.world
                            : key == "POINTS#"  ? &found.points
                            : key == "PHYSICS#" ? &found.physics
                            : key == "TRIGGER#" ? &found.triggers
                                                : &found.foliage;
        *slot = name;
    }

    void checkModel(const KeyUse& section, const std::string& name) {
        // Checked only when it exists, so a missing model gives one finding rather than two.
        if (checkFile(section, true, "models", name))
            models_.check(section.where, "model", name, ModelUse::Static, Severity::Error, report_);
    }

    bool checkFile(const KeyUse& section, bool required, const char* subFolder, const std::string& name) {
        if (!game_.hasFile(subFolder, name)) {
            const std::string message =
                section.key + " names " + GameFolder::shown(subFolder, name) + ", which does not exist";
            if (required) report_.error(section.where, message);
            else report_.warning(section.where, message);
            return false;
        }
        // Textures are further checked as images the engine can decode.
        if (std::string_view(subFolder) == "textures") requireImage(game_, section.where, "image", name, report_);
        return true;
    }

    const GameFolder& game_;
    const ListedNames& names_;
    ModelCheck& models_;
    Report& report_;
};

// Sections the engine needs even when the file leaves them out: it still calls their loaders.
void reportAbsentRequired(const std::string& levelShown, const std::vector<KeyUse>& sections, Report& report) {
    // Only TERRAIN#, PAWNS# and WORLD# carry the letters "d" alone.
    for (const RecordKey& entry : kLevelKeys) {
        if (entry.values != "d") continue;
        const bool present = std::any_of(sections.begin(), sections.end(),
                                         [&](const KeyUse& s) { return s.key == entry.key; });
        if (!present) report.error(levelShown, "no " + std::string(entry.key) + " section: the level cannot load");
    }
}

}  // namespace

LevelSubFiles checkLevel(const GameFolder& game, const std::string& levelName, const std::string& reachedFrom,
                         const ListedNames& names, ModelCheck& models, Report& report) {
    const std::string levelShown = GameFolder::shown("data", levelName);
    TokenReader in;
    // A missing level gives empty sub-files, so the caller checks nothing further for it.
    if (!game.hasFile("data", levelName) || !in.open(game.resolve("data", levelName))) {
        report.error(reachedFrom, "level " + levelShown + " does not exist");
        return {};
    }
    // The last occurrence of a key is the one the engine uses.
    std::vector<KeyUse> sections;
    walkKeys(in, levelShown, kLevelKeys, "a level file", {}, [&](const KeyUse& use) {
        // Removing the earlier copy before appending leaves one section per key, holding the last
        // values, in the order of those last occurrences.
        std::erase_if(sections, [&](const KeyUse& s) { return s.key == use.key; });
        sections.push_back(use);
    }, report);
    reportAbsentRequired(levelShown, sections, report);
    LevelSubFiles found;
    SectionChecker checker(game, names, models, report);
    for (const KeyUse& section : sections) checker.check(section, found);
    return found;
}
