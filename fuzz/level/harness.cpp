// Level files, read by a whole level load with the demo's sub-files beside them.
#include "engine/LevelLoader.h"
#include "fuzz/common/FuzzGame.h"

int main(int argc, char** argv)
{
    return fuzz::runInEngine(argc, argv, [](Engine& engine, fuzz::Bytes bytes) {
        fuzz::writeGameFile(engine, "data/fuzz_level.orv", bytes);
        loadLevel(engine, "fuzz_level.orv");
    });
}
