/*
 * Turns script field names into reads and writes on the current pawn. Two name tables, built once,
 * map each name to an enum value. readPawnField and setPawnField look the name up and give false
 * for an unknown one. Otherwise they switch on the value in readField or setField, or in
 * readWithoutPawn when no pawn is current. Some reads change state: Hit and lastHitBone clear what
 * they return, and the face fields turn the pawn. addPawnFieldNames appends both name lists,
 * tagged Read or Set, to `names`.
 */
#include "binding/PawnFields.h"

#include <cmath>
#include <unordered_map>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "binding/FieldNames.h"
#include "actors/PointManager.h"
#include "engine/Engine.h"

namespace {

// One enumerator per readable name, matched to its name in readableFields; readField and
// readWithoutPawn switch over all of them.
enum class Readable {
    Hit, LastHitBone, Collide, AIState, Alert, CurrentPoint, PrevPoint, FaceNextPoint, FacePrevPoint,
    ClosestPoint, NextPoint, YawToPlayer, FacePlayer, PlayerVisible, PawnVisible, PawnRef, PawnName, PawnX,
    PawnY, PawnZ, PawnYaw,
};

// The writable names; setField gives each one its own pawn member or setter.
enum class Settable { Visible, Flying, NewPoint, SetAIState, SetCollide, SetAlert, HitEffect };

const std::unordered_map<std::string_view, Readable>& readableFields() {
    // Built once, on the first call. The keys are views of string literals, which last the whole
    // program, and the lookup matches case exactly, so "hit" is no field.
    static const std::unordered_map<std::string_view, Readable> fields = {
        {"Hit", Readable::Hit},                     {"lastHitBone", Readable::LastHitBone},
        {"Collide", Readable::Collide},             {"AIState", Readable::AIState},
        {"Alert", Readable::Alert},                 {"currentPoint", Readable::CurrentPoint},
        {"prevPoint", Readable::PrevPoint},         {"faceNextPoint", Readable::FaceNextPoint},
        {"facePrevPoint", Readable::FacePrevPoint}, {"closestPoint", Readable::ClosestPoint},
        {"nextPoint", Readable::NextPoint},         {"yawToPlayer", Readable::YawToPlayer},
        {"facePlayer", Readable::FacePlayer},       {"playerVisible", Readable::PlayerVisible},
        {"pawnVisible", Readable::PawnVisible},     {"pawnRef", Readable::PawnRef},
        {"pawnName", Readable::PawnName},           {"pawnX", Readable::PawnX},
        {"pawnY", Readable::PawnY},                 {"pawnZ", Readable::PawnZ},
        {"pawnYaw", Readable::PawnYaw},
    };
    return fields;
}

const std::unordered_map<std::string_view, Settable>& settableFields() {
    static const std::unordered_map<std::string_view, Settable> fields = {
        {"Visible", Settable::Visible},       {"Flying", Settable::Flying},
        {"newPoint", Settable::NewPoint},     {"setAIState", Settable::SetAIState},
        {"setCollide", Settable::SetCollide}, {"setAlert", Settable::SetAlert},
        {"hitEffect", Settable::HitEffect},
    };
    return fields;
}

// Fields that hold an index (a waypoint, a bone, the pawn's own) read -1, "none", without a pawn.
bool holdsIndex(Readable field) {
    return field == Readable::CurrentPoint || field == Readable::PrevPoint || field == Readable::NextPoint ||
           field == Readable::ClosestPoint || field == Readable::PawnRef || field == Readable::LastHitBone;
}

// Touches no state. The default case covers AIState, YawToPlayer and the two visibility fields,
// which read the integer 0, and the index fields, which read -1.
void readWithoutPawn(Readable field, skValue& value) {
    switch (field) {
        case Readable::FaceNextPoint:
        case Readable::FacePrevPoint:
        case Readable::FacePlayer: return;  // nothing to turn: no result
        case Readable::Hit:
        case Readable::Collide:
        case Readable::Alert: value = skValue(false); return;
        case Readable::PawnName: value = skValue(skText()); return;
        case Readable::PawnX:
        case Readable::PawnY:
        case Readable::PawnZ:
        case Readable::PawnYaw: value = skValue(0.0f); return;
        default: value = skValue(holdsIndex(field) ? -1 : 0); return;
    }
}

// The direction from the pawn to the player; none without a player.
bool toPlayer(const Engine& engine, const Pawn& pawn, math::Vec3& direction) {
    if (!engine.player) return false;
    direction = engine.player->position() - pawn.position();
    return true;
}

// The integer 0 stands for "no direction" when the pawn stands on the player.
void readYawToPlayer(const Engine& engine, const Pawn& pawn, skValue& value) {
    value = skValue(0);
    math::Vec3 d;
    // An absolute yaw measured from +z, not relative to the pawn's own yaw: an offset of (1, 0, 0)
    // reads π/2.
    if (toPlayer(engine, pawn, d) && math::length(d) > 0.0f) value = skValue(std::atan2(d.x, d.z));
}

// Gives the distance along `d` and turns the pawn to face along it; a zero `d` leaves it as it is.
void faceAlong(Pawn& pawn, math::Vec3 d, skValue& value) {
    const float distance = math::length(d);
    value = skValue(distance);
    // Pitch and roll are reset to 0, and no half turn is added the way turnTowards adds one.
    if (distance > 0.0f) pawn.setRotation(0.0f, std::atan2(d.x, d.z), 0.0f);
}

void facePlayer(const Engine& engine, Pawn& pawn, skValue& value) {
    math::Vec3 d;
    // Without a player there is neither a turn nor a result.
    if (toPlayer(engine, pawn, d)) faceAlong(pawn, d, value);
}

// No result, and no turn, for "no waypoint".
void faceWaypoint(const PointManager& points, Pawn& pawn, int waypoint, skValue& value) {
    if (points.exists(waypoint)) faceAlong(pawn, points.position(waypoint) - pawn.position(), value);
}

// Reading an event consumes it, so each hit is seen by exactly one read.
template <class T>
T takeValue(T& source, T cleared) {
    // Copy first, then clear: a pending hit reads true once, and every read after it reads false
    // until hit.hit is set again.
    const T value = source;
    source = cleared;
    return value;
}

void readField(const Engine& engine, Readable field, Pawn& pawn, skValue& value) {
    // The position is read once before the switch; only the face cases change the pawn, and they
    // do not use this copy.
    const math::Vec3 position = pawn.position();
    // Without a point manager the waypoint neighbours read -1 and the face-waypoint fields give no
    // result.
    const PointManager* points = engine.points.get();
    switch (field) {
        case Readable::Hit: value = skValue(takeValue(pawn.hit.hit, false)); break;
        case Readable::LastHitBone: value = skValue(takeValue(pawn.hit.bone, -1)); break;
        case Readable::Collide: value = skValue(pawn.collide); break;
        case Readable::AIState: value = skValue(pawn.ai.state); break;
        case Readable::Alert: value = skValue(pawn.ai.alert); break;
        case Readable::CurrentPoint: value = skValue(pawn.ai.currentWaypoint); break;
        case Readable::PrevPoint: value = skValue(points ? points->previous(pawn.ai.currentWaypoint) : -1); break;
        case Readable::NextPoint: value = skValue(points ? points->next(pawn.ai.currentWaypoint) : -1); break;
        case Readable::FaceNextPoint:
            // Faces the waypoint after nextTargetWaypoint, while nextPoint reads the one after
            // currentWaypoint.
            if (points) faceWaypoint(*points, pawn, points->next(pawn.ai.nextTargetWaypoint), value);
            break;
        case Readable::FacePrevPoint:
            if (points) faceWaypoint(*points, pawn, points->previous(pawn.ai.currentWaypoint), value);
            break;
        case Readable::ClosestPoint: value = skValue(pawn.ai.closestWaypoint); break;
        case Readable::YawToPlayer: readYawToPlayer(engine, pawn, value); break;
        case Readable::FacePlayer: facePlayer(engine, pawn, value); break;
        // The visibility fields read the integers 1 and 0, while Collide and Alert read booleans.
        case Readable::PlayerVisible: value = skValue(pawn.ai.playerVisible ? 1 : 0); break;
        case Readable::PawnVisible: value = skValue(pawn.onScreen ? 1 : 0); break;
        case Readable::PawnRef: value = skValue(pawn.index); break;
        case Readable::PawnName: value = skValue(skText(pawn.scriptName().c_str())); break;
        case Readable::PawnX: value = skValue(position.x); break;
        case Readable::PawnY: value = skValue(position.y); break;
        case Readable::PawnZ: value = skValue(position.z); break;
        case Readable::PawnYaw: value = skValue(pawn.rotation().y); break;
    }
}

void setField(Settable field, Pawn& pawn, const skValue& value) {
    switch (field) {
        case Settable::Visible: pawn.visible = value.asBool(); break;
        case Settable::Flying: pawn.flying = value.asBool(); break;
        // The number is stored as given, with no check that the waypoint exists.
        case Settable::NewPoint: pawn.ai.currentWaypoint = value.asInt(); break;
        case Settable::SetAIState: pawn.ai.state = value.asInt(); break;
        case Settable::SetCollide: pawn.collide = value.asBool(); break;
        // Alert is written through the AI's setter, while its read takes the field directly.
        case Settable::SetAlert: pawn.ai.setAlert(value.asBool()); break;
        case Settable::HitEffect: pawn.hitEffect = value.asInt(); break;
    }
}

}  // namespace

void addPawnFieldNames(std::vector<FieldName>& names) {
    // Readable names are listed before settable ones, each tagged with its access.
    addFieldNames(readableFields(), FieldAccess::Read, names);
    addFieldNames(settableFields(), FieldAccess::Set, names);
}

bool readPawnField(Engine& engine, std::string_view name, skValue& value) {
    const auto found = readableFields().find(name);
    // An unknown name returns false before the pawn is looked at, so a known name gives true even
    // with no current pawn.
    if (found == readableFields().end()) return false;
    if (Pawn* pawn = currentPawn(engine)) {
        readField(engine, found->second, *pawn, value);
    } else {
        readWithoutPawn(found->second, value);
    }
    return true;
}

bool setPawnField(Engine& engine, std::string_view name, const skValue& value) {
    const auto found = settableFields().find(name);
    if (found == settableFields().end()) return false;
    // Without a current pawn the value is dropped, and true is still returned.
    if (Pawn* pawn = currentPawn(engine)) setField(found->second, *pawn, value);
    return true;
}
