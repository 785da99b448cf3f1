#include "tools/orval-check/WorldFilesCheck.h"

#include "core/TokenReader.h"
#include "tools/orval-check/DataFileFindings.h"
#include "tools/orval-check/GameFolder.h"

namespace {

constexpr int kTerrainTokens = 7;
constexpr int kTerrainImages = 5;  // the height map, then four textures; the last two tokens name no file
constexpr int kObjectValues = 7;   // mass, x, y, z, yaw, hit effect, hit sound

}  // namespace

void checkTerrainFile(const GameFolder& game, const std::string& name, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;  // its absence is the level's finding
    const std::string shown = GameFolder::shown("data", name);
    int record = 0;
    std::string token;
    while (in.next(token) && token != "END#") {
        if (token != "TERRAIN#") continue;
        const std::string where = recordPlace(shown, ++record);
        for (int i = 0; i < kTerrainTokens; ++i) {
            const std::string image = in.readToken();
            if (i < kTerrainImages) requireFile(game, where, i == 0 ? "height map" : "texture", "textures", image, report);
        }
    }
}

void checkPhysicsFile(const GameFolder& game, const std::string& name, Report& report) {
    TokenReader in;
    if (!in.open(game.resolve("data", name))) return;
    const std::string shown = GameFolder::shown("data", name);
    int record = 0;
    std::string token;
    while (in.next(token)) {
        if (token != "OBJECT#") continue;
        requireFile(game, recordPlace(shown, ++record), "model", "models", in.readToken(), report);
        for (int i = 0; i < kObjectValues; ++i) in.readToken();
    }
}
