// The player's weapons and the pawns' shots, driven from scripts. Without weapons or projectiles
// loaded the commands do nothing.
#include "binding/WeaponCommands.h"

#include <cmath>

#include "actors/Player.h"
#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "binding/FieldNames.h"
#include "engine/Engine.h"
#include "math/Rotation.h"

namespace {

// One constant per name, shared by the read and set functions and by addWeaponFieldNames, so the
// listed names always match the names answered.
constexpr std::string_view kCanFire = "canFire";
constexpr std::string_view kCurrentWeapon = "currentWeapon";
constexpr std::string_view kSetWeapon = "SetWeapon";

WeaponsManager* weapons(const CommandCall& call) { return call.engine.weapons.get(); }

// Null when there is no weapons manager or the manager has no current weapon; rotateWeapon and
// offsetWeapon then do nothing.
Weapon* weaponInHand(const CommandCall& call) {
    WeaponsManager* manager = weapons(call);
    return manager ? manager->currentWeapon() : nullptr;
}

// Narrowed to float and passed to the zoom steps, which are scaled by the smoothed frame time.
float smoothedFrameTime(const CommandCall& call) { return static_cast<float>(call.engine.smoothedFrameTime); }

void fireBullet(CommandCall& call) {
    const int type = call.intArg(0);
    if (WeaponsManager* manager = weapons(call)) manager->fire(call.engine, type);
}

// The lowering lasts whole seconds: the time is cut towards zero.
void switchWeapon(CommandCall& call) {
    const int index = call.intArg(0);
    // For example, 1.8 gives 1 and 0.5 gives 0.
    const float seconds = std::trunc(call.floatArg(1));
    if (WeaponsManager* manager = weapons(call)) manager->switchWeapon(index, seconds);
}

void zoomScopeIn(CommandCall& call) {
    if (WeaponsManager* manager = weapons(call)) manager->zoomIn(smoothedFrameTime(call));
}

void zoomScopeOut(CommandCall& call) {
    if (WeaponsManager* manager = weapons(call)) manager->zoomOut(smoothedFrameTime(call));
}

void rotateWeapon(CommandCall& call) {
    const float yaw = call.floatArg(0);
    const float pitch = call.floatArg(1);
    const float roll = call.floatArg(2);
    // Replaces the weapon's rotation rather than adding to it.
    if (Weapon* weapon = weaponInHand(call)) weapon->rotation = math::matrixRotationYawPitchRoll(yaw, pitch, roll);
}

void offsetWeapon(CommandCall& call) {
    const math::Vec3 offset{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    // Like the rotation, the offset replaces the one before.
    if (Weapon* weapon = weaponInHand(call)) weapon->offset = offset;
}

// The current pawn shoots along its bone's z axis.
void pawnFireBullet(CommandCall& call) {
    const std::string bone = call.nameArg(0);
    const int type = call.intArg(1);
    const std::string muzzleEffect = call.nameArg(2);
    Engine& engine = call.engine;
    // engine.currentPawn is passed as it is; the projectile manager picks the bone on that pawn.
    if (engine.projectiles) engine.projectiles->fireAlongBone(engine, engine.currentPawn, bone, type, muzzleEffect);
}

void fireAtPlayer(CommandCall& call) {
    const std::string bone = call.nameArg(0);
    const int type = call.intArg(1);
    const std::string muzzleEffect = call.nameArg(2);
    Engine& engine = call.engine;
    // Needs both projectiles and a player. The aim point is the player's position at the time of
    // the call.
    if (!engine.projectiles || !engine.player) return;
    engine.projectiles->fireAt(engine, engine.currentPawn, bone, engine.player->position(), type, muzzleEffect);
}

}  // namespace

// For either weapon name it returns true even without a weapons manager, so the name never reaches
// the script's own fields.
bool readWeaponField(Engine& engine, std::string_view name, skValue& value) {
    const WeaponsManager* manager = engine.weapons.get();
    if (name == kCanFire) {
        value = skValue(manager && manager->canFire());
    } else if (name == kCurrentWeapon) {
        value = skValue(manager ? manager->currentIndex() : 0);
    } else {
        return false;
    }
    return true;
}

bool setWeaponField(Engine& engine, std::string_view name, const skValue& value) {
    if (name != kSetWeapon) return false;
    // "SetWeapon" is claimed even without weapons; the value goes through asInt.
    if (engine.weapons) engine.weapons->setCurrentIndex(value.asInt());
    return true;
}

void addWeaponFieldNames(std::vector<FieldName>& names) {
    names.push_back({kCanFire, FieldAccess::Read});
    names.push_back({kCurrentWeapon, FieldAccess::Read});
    names.push_back({kSetWeapon, FieldAccess::Set});
}

// Slot numbers as in the script command table; assigning a slot replaces what was there.
void addWeaponCommands(CommandTable& table) {
    table[51] = pawnFireBullet;
    table[52] = fireBullet;
    table[58] = zoomScopeIn;
    table[59] = zoomScopeOut;
    table[63] = switchWeapon;
    table[64] = fireAtPlayer;
    table[155] = rotateWeapon;
    table[156] = offsetWeapon;
}
