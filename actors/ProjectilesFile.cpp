/*
 * Turns a projectiles file into projectile types. readBeginEndRecords splits the file into records
 * and hands each key token to readKey, which reads that key's values into the record's type.
 * Effect and sound names become indices through the engine's hash tables.
 */
#include "actors/ProjectilesFile.h"

#include "core/BeginEndRecords.h"
#include "engine/Engine.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"

namespace {

int lookUp(const Engine& engine, NameTable HashManager::*table, const std::string& name) {
    // The table is picked through a member pointer, so one helper serves both effects and sounds;
    // the result is -1 when the engine has no hash manager.
    return engine.hashManager ? (engine.hashManager.get()->*table).lookup(name) : -1;
}

// What "BEGIN#" resets; the keys the record does not give keep these values.
void resetType(Projectile& type) {
    // Speed, range, mass, colour and noise radius are not set here.
    type.trailEffect = -1;
    type.visible = false;
    type.hitEffect = -1;
    type.size = 2.0f;
    type.explodes = false;
    type.explosionFirst = 0.0f;
    type.explosionSecond = 0.0f;
    type.hitSound = -1;
}

void readColour(TokenReader& in, Projectile& type) {
    const float r = in.readFloat();
    const float g = in.readFloat();
    const float b = in.readFloat();
    const float a = in.readFloat();
    const math::Vec4 colour{r, g, b, a};
    // The one colour fills all four colour slots of the material, with 1.0 as its last value.
    type.material = gfx::Material{colour, colour, colour, colour, 1.0f};
}

// Applies one key to `type`; any token that is not a key is skipped.
void readKey(const Engine& engine, TokenReader& in, const std::string& key, Projectile& type) {
    if (key == "BEGIN#") {
        resetType(type);
    } else if (key == "VISIBLE#") {
        type.visible = in.readSwitch();
    } else if (key == "SPEED#") {
        type.speed = in.readFloat();
    } else if (key == "SIZE#") {
        type.size = in.readFloat();
    } else if (key == "PROJEFFECT#") {
        type.trailEffect = lookUp(engine, &HashManager::particleEffects, in.readToken());
    } else if (key == "HITEFFECT#") {
        type.hitEffect = lookUp(engine, &HashManager::particleEffects, in.readToken());
    } else if (key == "HITSOUND#") {
        type.hitSound = lookUp(engine, &HashManager::sounds, in.readToken());
    } else if (key == "EXPLODE#") {
        // Two numbers always follow EXPLODE#, and a record without this key keeps explodes false
        // from BEGIN#.
        type.explodes = true;
        type.explosionFirst = in.readFloat();
        type.explosionSecond = in.readFloat();
    } else if (key == "RANGE#") {
        type.range = in.readFloat();
    } else if (key == "MASS#") {
        type.mass = in.readFloat();
    } else if (key == "COLOR#") {
        readColour(in, type);
    } else if (key == "NOISERADIUS#") {
        type.noiseRadius = in.readFloat();
    }
}

}  // namespace

bool readProjectilesFile(Engine& engine, const std::string& name, std::vector<Projectile>& types) {
    auto read = readBeginEndRecords<Projectile>(
        engine.mediaPath("data", name), [&engine](TokenReader& in, const std::string& key, Projectile& type) {
            readKey(engine, in, key, type);
            // The callback returns true for every key, known or not.
            return true;
        });
    if (!read) return false;
    types = std::move(*read);
    return true;
}
