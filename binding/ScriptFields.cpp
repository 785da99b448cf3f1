// The engine state a script reads and sets through the fields of its own object. Names the engine
// does not answer are the script's own fields, declared in its source.
#include <string_view>
#include <unordered_map>

#include "actors/Player.h"
#include "binding/FieldNames.h"
#include "binding/GameScript.h"
#include "binding/InputFields.h"
#include "binding/PawnFields.h"
#include "binding/WeaponCommands.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/Random.h"
#include "gfx/Device.h"

namespace {

// The fields getField answers itself, one per name in readableFields. The player's fields
// (PlayerHit, PlayerHitProj, Stepping, Crouching, PlayerKiller, PlayerX to PlayerZ, PlayerYaw,
// PlayerState) are not named in getField's switch and reach readPlayerField through its default
// case.
enum class Readable {
    PlayerHit, PlayerHitProj, Timer, TimeElapsed, Stepping, LevelLoaded, Random, AverageTick, Crouching,
    RealTick, ScreenHeight, ScreenWidth, VShaderVersion, PShaderVersion, PlayerKiller, PlayerX, PlayerY,
    PlayerZ, PlayerYaw, PlayerState, EngineMode,
};

// The names setField answers itself; every one has its own case there, so nothing here is passed
// on to the other field sources.
enum class Settable { Remove, Indoors, Jump, PlayerHearing, SetCrouch, RenderWeapon, GotoMenu, ResetTimer, LogMedia };

// Built once, on the first call. The keys are views of string literals, so they outlive the map.
// Lookup is exact and case-sensitive: "timer" is not "Timer" and goes on to the input, pawn and
// weapon fields and then to the script's own fields.
const std::unordered_map<std::string_view, Readable>& readableFields() {
    static const std::unordered_map<std::string_view, Readable> fields = {
        {"playerHit", Readable::PlayerHit},       {"playerHitProj", Readable::PlayerHitProj},
        {"Timer", Readable::Timer},               {"timeElapsed", Readable::TimeElapsed},
        {"Stepping", Readable::Stepping},         {"levelLoaded", Readable::LevelLoaded},
        {"Random", Readable::Random},             {"averageTick", Readable::AverageTick},
        {"crouching", Readable::Crouching},       {"realTick", Readable::RealTick},
        {"screenHeight", Readable::ScreenHeight}, {"screenWidth", Readable::ScreenWidth},
        {"VShaderVersion", Readable::VShaderVersion}, {"PShaderVersion", Readable::PShaderVersion},
        {"playerKiller", Readable::PlayerKiller}, {"playerX", Readable::PlayerX},
        {"playerY", Readable::PlayerY},           {"playerZ", Readable::PlayerZ},
        {"playerYaw", Readable::PlayerYaw},       {"playerState", Readable::PlayerState},
        {"engineMode", Readable::EngineMode},
    };
    return fields;
}

// Built once like readableFields. No name appears in both maps, so a name is either read here or
// set here, never both.
const std::unordered_map<std::string_view, Settable>& settableFields() {
    static const std::unordered_map<std::string_view, Settable> fields = {
        {"Remove", Settable::Remove},           {"Indoors", Settable::Indoors},
        {"Jump", Settable::Jump},               {"playerHearing", Settable::PlayerHearing},
        {"setCrouch", Settable::SetCrouch},     {"renderWeapon", Settable::RenderWeapon},
        {"gotoMenu", Settable::GotoMenu},       {"ResetTimer", Settable::ResetTimer},
        {"LogMedia", Settable::LogMedia},
    };
    return fields;
}

// Views the text's characters without copying them, so the view is good only while `text` lives
// unchanged; every use is an immediate lookup.
std::string_view view(const skText& text) { return {text.c_str(), static_cast<std::size_t>(text.length())}; }

// Empty text when the graphics device has no device, so reading "VShaderVersion" or
// "PShaderVersion" then gives empty text rather than a failure.
skText shaderProfile(bool vertex) {
    const gfx::Device* device = GraphicsDevice::instance().device();
    if (!device) return skText();
    return skText((vertex ? device->caps().vertexShaderProfile : device->caps().pixelShaderProfile).c_str());
}

// Fields of the player read as their neutral value while a level has no player, instead of failing.
skValue readPlayerField(Readable field, Player* player) {
    // The neutral values: PlayerHit and Stepping read false, the coordinates and yaw read 0.0, and
    // every other player field (PlayerHitProj, Crouching, PlayerKiller, PlayerState) reads the
    // integer 0.
    if (!player) {
        if (field == Readable::PlayerHit || field == Readable::Stepping) return skValue(false);
        if (field == Readable::PlayerX || field == Readable::PlayerY || field == Readable::PlayerZ ||
            field == Readable::PlayerYaw) {
            return skValue(0.0f);
        }
        return skValue(0);
    }
    switch (field) {
        case Readable::PlayerHit: {
            // Reading "playerHit" clears the flag, so each hit is seen by one read only; a second
            // read in the same frame gives false unless something sets the flag again.
            const bool hit = player->hit;
            player->hit = false;
            return skValue(hit);
        }
        case Readable::PlayerHitProj: return skValue(player->hitProjectile);
        case Readable::Stepping: return skValue(player->stepping);
        // Read as the integer 1 or 0, while "setCrouch" takes a bool.
        case Readable::Crouching: return skValue(player->crouching ? 1 : 0);
        case Readable::PlayerKiller: return skValue(player->killer);
        case Readable::PlayerX: return skValue(player->position().x);
        case Readable::PlayerY: return skValue(player->position().y);
        case Readable::PlayerZ: return skValue(player->position().z);
        case Readable::PlayerYaw: return skValue(player->rotation().y);
        // Only PlayerState is left to reach this case.
        default: return skValue(player->state);
    }
}

}  // namespace

// Collects the names in the same order getField and setField look them up: the engine's own
// tables, then the input, pawn and weapon fields.
std::vector<FieldName> engineFieldNames() {
    std::vector<FieldName> names;
    addFieldNames(readableFields(), FieldAccess::Read, names);
    addFieldNames(settableFields(), FieldAccess::Set, names);
    addInputFieldNames(names);
    addPawnFieldNames(names);
    addWeaponFieldNames(names);
    return names;
}

// An engine name is looked up first, so it hides a script field of the same name; the script's own
// fields are asked last. Any name in readableFields returns true, even when the player is missing.
// theEngine is dereferenced and must be set.
bool GameScript::getField(const skText& name, const skText& attribute, skValue& value) {
    const auto found = readableFields().find(view(name));
    if (found == readableFields().end()) {
        return readInputField(*theEngine, view(name), value) || readPawnField(*theEngine, view(name), value) ||
               readWeaponField(*theEngine, view(name), value) || skFileObject::getField(name, attribute, value);
    }
    Engine& engine = *theEngine;
    switch (found->second) {
        // Reading "Timer" does not reset it; only assigning "ResetTimer" does.
        case Readable::Timer: value = skValue(timer); break;
        case Readable::TimeElapsed:
            // Reading "timeElapsed" zeroes it, so each read gives the time gathered since the
            // previous read.
            value = skValue(elapsed);
            elapsed = 0.0f;
            break;
        case Readable::LevelLoaded: value = skValue(engine.levelLoaded); break;
        // A fresh value on each read.
        case Readable::Random: value = skValue(randomRange(0.0f, 1.0f)); break;
        case Readable::AverageTick: value = skValue(static_cast<float>(engine.smoothedFrameTime)); break;
        case Readable::RealTick: value = skValue(static_cast<float>(engine.frameTime)); break;
        case Readable::ScreenHeight: value = skValue(engine.screenHeight); break;
        case Readable::ScreenWidth: value = skValue(engine.screenWidth); break;
        case Readable::VShaderVersion: value = skValue(shaderProfile(true)); break;
        case Readable::PShaderVersion: value = skValue(shaderProfile(false)); break;
        case Readable::EngineMode: value = skValue(engine.mode); break;
        default: value = readPlayerField(found->second, engine.player.get()); break;
    }
    return true;
}

// Same lookup order as getField. An engine name returns true even when the assignment has no
// effect, as with the player fields while the level has no player.
bool GameScript::setField(const skText& name, const skText& attribute, const skValue& value) {
    const auto found = settableFields().find(view(name));
    if (found == settableFields().end()) {
        return setInputField(*theEngine, view(name), value) || setPawnField(*theEngine, view(name), value) ||
               setWeaponField(*theEngine, view(name), value) || skFileObject::setField(name, attribute, value);
    }
    Engine& engine = *theEngine;
    Player* player = engine.player.get();
    switch (found->second) {
        case Settable::Remove: removeRequested = value.asBool(); break;
        case Settable::Indoors: engine.indoors = value.asBool(); break;
        case Settable::Jump:
            if (player) player->jumping = value.asBool();
            break;
        case Settable::PlayerHearing:
            // Takes the value through asInt, then stores that integer as a float.
            if (player) player->hearing = static_cast<float>(value.asInt());
            break;
        case Settable::SetCrouch:
            if (player) player->crouching = value.asBool();
            break;
        case Settable::RenderWeapon: engine.renderWeapon = value.asBool(); break;
        // Any assignment, true or false, switches to menu mode; the value is not read.
        case Settable::GotoMenu: engine.mode = Engine::kMenuMode; break;
        // Like "gotoMenu", the assigned value is ignored.
        case Settable::ResetTimer: timer = 0.0f; break;
        case Settable::LogMedia: engine.mediaLogging = value.asBool(); break;
    }
    return true;
}
