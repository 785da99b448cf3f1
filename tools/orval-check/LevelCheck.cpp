#include "tools/orval-check/LevelCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/TokenReader.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/Report.h"

namespace {

// How the engine takes a missing sub-file: some end the level's success, the others are only logged.
enum class Need { Required, Optional };

struct SubFileKey {
    std::string_view key;
    Need need;
};

constexpr SubFileKey kSubFileKeys[] = {
    {"TERRAIN#", Need::Required}, {"PAWNS#", Need::Required},    {"WORLD#", Need::Required},
    {"POINTS#", Need::Optional},  {"TRIGGER#", Need::Optional},  {"PHYSICS#", Need::Optional},
    {"FOLIAGE#", Need::Optional},
};

// Value tokens of the sections that name no sub-file, so a value is never taken for a key.
struct SkippedKey {
    std::string_view key;
    int values;
};
constexpr SkippedKey kSkippedKeys[] = {{"FOG#", 5}, {"SUN#", 7}, {"PLAYER#", 8}, {"GRAVITY#", 3}};

struct NamedFile {
    std::string key;
    std::string subFolder;
    std::string name;
    Need need;
};

class LevelReader {
public:
    explicit LevelReader(TokenReader& in) : in_(in) {}

    // Every file the level names, the last occurrence of each key winning as in the engine.
    std::vector<NamedFile> read() {
        std::string token;
        while (in_.next(token)) readKey(token);
        return files_;
    }

private:
    void readKey(const std::string& token) {
        for (const SubFileKey& entry : kSubFileKeys) {
            if (token == entry.key) return name(token, "data", in_.readToken(), entry.need);
        }
        for (const SkippedKey& entry : kSkippedKeys) {
            if (token != entry.key) continue;
            for (int i = 0; i < entry.values; ++i) in_.readToken();
            return;
        }
        if (token == "SKYBOX#") {
            forget(token);
            for (int i = 0; i < 6; ++i) files_.push_back({token, "textures", in_.readToken(), Need::Required});
        } else if (token == "WATER#") {
            forget(token);
            files_.push_back({token, "models", in_.readToken(), Need::Required});
            for (int i = 0; i < 2; ++i) files_.push_back({token, "textures", in_.readToken(), Need::Required});
            for (int i = 0; i < 3; ++i) in_.readToken();  // scale, particle effect, sound: no files
        }
    }

    void name(const std::string& key, const char* subFolder, std::string file, Need need) {
        forget(key);
        files_.push_back({key, subFolder, std::move(file), need});
    }

    void forget(const std::string& key) { std::erase_if(files_, [&](const NamedFile& f) { return f.key == key; }); }

    TokenReader& in_;
    std::vector<NamedFile> files_;
};

void reportMissing(const std::string& levelShown, const NamedFile& file, Report& report) {
    const std::string message = file.key + " names " + GameFolder::shown(file.subFolder, file.name) +
                                ", which does not exist";
    if (file.need == Need::Required) report.error(levelShown, message);
    else report.warning(levelShown, message);
}

// Sections the engine needs even when the file leaves them out: it still calls their loaders.
void reportAbsentRequired(const std::string& levelShown, const std::vector<NamedFile>& files, Report& report) {
    for (const SubFileKey& entry : kSubFileKeys) {
        if (entry.need != Need::Required) continue;
        const bool present = std::any_of(files.begin(), files.end(), [&](const NamedFile& f) { return f.key == entry.key; });
        if (!present) report.error(levelShown, "no " + std::string(entry.key) + " section: the level cannot load");
    }
}

}  // namespace

LevelSubFiles checkLevel(const GameFolder& game, const std::string& levelName, const std::string& reachedFrom,
                Report& report) {
    const std::string levelShown = GameFolder::shown("data", levelName);
    TokenReader in;
    if (!game.hasFile("data", levelName) || !in.open(game.resolve("data", levelName))) {
        report.error(reachedFrom, "level " + levelShown + " does not exist");
        return {};
    }
    const std::vector<NamedFile> files = LevelReader(in).read();
    reportAbsentRequired(levelShown, files, report);
    LevelSubFiles found;
    for (const NamedFile& file : files) {
        if (!game.hasFile(file.subFolder, file.name)) reportMissing(levelShown, file, report);
        else if (file.key == "TERRAIN#") found.terrain = file.name;
        else if (file.key == "PAWNS#") found.pawns = file.name;
        else if (file.key == "PHYSICS#") found.physics = file.name;
        else if (file.key == "TRIGGER#") found.triggers = file.name;
    }
    return found;
}
