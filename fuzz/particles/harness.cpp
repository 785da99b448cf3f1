// Particle files, read into a fresh particle manager and initialised as start-up does.
#include "engine/Engine.h"
#include "fuzz/common/FuzzGame.h"
#include "particles/ParticleSystemManager.h"

#include <memory>

int main(int argc, char** argv)
{
    return fuzz::runInEngine(argc, argv, [](Engine& engine, fuzz::Bytes bytes) {
        fuzz::freshLevel(engine);
        fuzz::writeGameFile(engine, "data/fuzz.orv", bytes);
        // A new manager is made for each input, so nothing loaded from an earlier input stays
        // behind.
        engine.particles = std::make_unique<ParticleSystemManager>();
        // initialiseParticles is reached only when loadParticleData reports success, so it is
        // fuzzed only with data that got through the load.
        if (engine.particles->loadParticleData(engine, engine.renderStateTables.get(), "fuzz.orv"))
            engine.particles->initialiseParticles(engine, engine.effectsManager.get(),
                                                  engine.effects.particles);
    });
}
