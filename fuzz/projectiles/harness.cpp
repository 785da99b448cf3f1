// Projectile files, read into a fresh projectile manager as start-up does.
#include "actors/ProjectileManager.h"
#include "engine/Engine.h"
#include "fuzz/common/FuzzGame.h"

#include <memory>

int main(int argc, char** argv)
{
    return fuzz::runInEngine(argc, argv, [](Engine& engine, fuzz::Bytes bytes) {
        fuzz::freshLevel(engine);
        fuzz::writeGameFile(engine, "data/fuzz.orv", bytes);
        engine.projectiles = std::make_unique<ProjectileManager>();
        engine.projectiles->load(engine, "fuzz.orv");
    });
}
