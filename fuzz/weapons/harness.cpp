// Weapons files, read into a fresh weapons manager as start-up does.
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"
#include "fuzz/common/FuzzGame.h"

#include <memory>

int main(int argc, char** argv)
{
    return fuzz::runInEngine(argc, argv, [](Engine& engine, fuzz::Bytes bytes) {
        fuzz::freshLevel(engine);
        fuzz::writeGameFile(engine, "data/fuzz.orv", bytes);
        engine.weapons = std::make_unique<WeaponsManager>();
        engine.weapons->load(engine, "fuzz.orv");
    });
}
