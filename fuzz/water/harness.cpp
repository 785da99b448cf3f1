// The water section of a level file and the files it names (tile model, textures), read by a level
// load that holds nothing else.
#include "engine/LevelLoader.h"
#include "fuzz/common/FuzzGame.h"

#include <string>

int main(int argc, char** argv)
{
    return fuzz::runInEngine(argc, argv, [](Engine& engine, fuzz::Bytes bytes) {
        const std::string record = "WATER# " + std::string(bytes.begin(), bytes.end()) + "\nEND#\n";
        fuzz::writeGameFile(engine, "data/fuzz_level.orv",
                            fuzz::Bytes(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
        loadLevel(engine, "fuzz_level.orv");
    });
}
