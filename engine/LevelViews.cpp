// What the level's subsystems read of each other and of the level, gathered here so that they take
// their partners as values and pointers instead of reaching into the Engine.
#include "engine/Engine.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "physics/WorldManager.h"
#include "render/EffectsManager.h"
#include "world/SkyBoxManager.h"

CollisionScene Engine::collisionScene() const {
    return {
        .player = player.get(),
        .pawns = pawns.get(),
        .forests = foliageLoaded ? forests.get() : nullptr,
        .physics = physics.get(),
        .world = world.get(),
        .models = models.get(),
        .terrains = terrains.get(),
    };
}

WorldLoad Engine::worldLoad() const {
    return {
        .models = models.get(),
        .terrains = terrains.get(),
        .objectEffect = effectsManager ? effectsManager->effect(effects.bumpMapping) : nullptr,
        .draw = drawContext(),
        .skyCube = skyBox ? skyBox->cubeTexture() : nullptr,
    };
}

PhysicsLevel Engine::physicsLevel() const {
    return {
        .gravity = {gravity[0], gravity[1], gravity[2]},
        .models = models.get(),
        .terrains = terrains.get(),
        .terrainSpacing = terrainSpacing,
        .player = player.get(),
    };
}
