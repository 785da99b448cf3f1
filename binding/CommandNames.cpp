/*
 * Maps engine command numbers to their script names and back. A fixed list of 169 names gives each
 * command its number by position, counting from 1. commandName looks a name up by number and gives
 * "" outside the range. fillCommandTable enters each name with its number into a NameTable, so a
 * name read from a script can be turned into the number that the dispatch table is indexed by. The
 * same numbers appear as slots in the command groups. For example, RenderLODTex is 39,
 * RenderTopView 79, ReadFromFile 109 and FileWrite 127, so reordering or inserting names here
 * renumbers every command after that point.
 */
#include "binding/CommandNames.h"

#include "core/NameTable.h"

namespace {

// Position in this list (from 1) is the command's number; scripts and saved games rely on it.
constexpr const char* kCommandNames[kCommandCount] = {
    "NewOrder", "PointPos", "GetPrevPoint", "PlaySound", "LoadWorldFile", "CamToPos", "CameraMove", "CreateAI",
    "BonePos", "CameraStrafe", "GetMouseData", "AddFont", "DrawText", "Turn", "SetRotation", "PlaySoundNum",
    "SoundPlaying", "Move", "PlayAnimation", "BlendAnimation", "NewWorld", "TripTrigger", "CamLookAtPawn",
    "ShutDown", "BoneToPos", "PlayerRange", "TurnToPlayer", "TurnToPoint", "SetPosition", "NumSoundPlaying",
    "Strafe", "IsPointBusy", "CPMove", "PawnToPoint", "AppearAtPoint", "IsKeyDown", "StartGame",
    "TraceToActor", "RenderLODTex", "SetRenderState", "SetSamplerState", "SetTStageState", "SetTexure",
    "SetTStageValue", "SetRStateValue", "SetAmbientLight", "ParticleEffect", "PlayerWalk", "PlayerStrafe",
    "PlayerMouseView", "PawnFireBullet", "FireBullet", "BoneYawToPlayer", "FillDIKeyBuffer", "CheckDIKey",
    "DrawImage", "AddImage", "ZoomScopeIn", "ZoomScopeOut", "ShowMouse", "BoneParticle", "AlertAllAI",
    "SwitchWeapon", "FireAtPlayer", "DrawOverlay", "TerrainHeight", "SaveBumpMap", "GetPointYaw", "SetTrack",
    "PlayTrack", "GetControlOptions", "SetVelocity", "SetMouseImage", "Play3DSound", "LoopSound",
    "CheckCollision", "AddRndButton", "AddSqrButton", "RenderTopView", "GetDIKey", "KeyIsDown", "FireKeyDown",
    "MStraightKeyDown", "MBackKeyDown", "MLeftKeyDown", "MRightKeyDown", "TurnRightKeyDown", "TurnLeftKeyDown",
    "SWeaponKeyDown", "ZoomInKeyDown", "ZoomOutKeyDown", "LookUpKeyDown", "LookDownKeyDown", "MENUKeyDown",
    "STARTKeyDown", "ArrowLeftKeyDown", "ArrowRightKeyDown", "ArrowUpKeyDown", "ArrowDownKeyDown",
    "PeekLeftKeyDown", "PeekRightKeyDown", "JUMPKeyDown", "CROUCHKeyDown", "ACTIONKeyDown", "ESCAPEKeyDown",
    "GetButton", "SetVolume", "PositionParticle", "ReadFromFile", "GetJoyStickData", "LeftJoyStickMove",
    "RightJoyStickView", "RightJoyStickMove", "LeftJoyStickView", "GetJoyButton", "IsJButtonDown",
    "WhichMouseButton", "StopSound", "StopSoundNum", "GetSoundNum", "TurnDegrees", "PointOrder", "PlayerHeard",
    "AlertedByPawn", "ActivatePawn", "TerrainSize", "FileWrite", "GetOrientToPos", "TurnToPos",
    "DisableAllTracks", "PosParticleBone", "AddParticleBone", "GetVolume", "PlayVideoTrack", "StopTrack",
    "UpdateVideo", "DrawVideoImage", "StopVideo", "FreeVideo", "IsVideoAtEnd", "PlayerFacePos",
    "SetPlayerRotation", "PawnRefX", "PawnRefY", "PawnRefZ", "Deactivate", "FlashLight", "PushObjects",
    "WaterHeight", "HitTree", "GetSquaredDist", "CollidedPawn", "PlayerParticle", "DrawScopeImage",
    "RotateWeapon", "OffsetWeapon", "PositionPawn", "SetPawnRotation", "GetPawnRefYaw", "SetPlayerPosition",
    "PositionPawnRef", "SetPawnRotationRef", "Cinematic", "WorldCollide", "FlyMove", "AddExplosion",
    "GetNextPoint", "RemoveImage", "FindBestPoint",
};

}  // namespace

// The range check comes before indexing, so an invalid number never reads outside the array.
const char* commandName(int number) {
    // The number is one more than the index. For example, 1 gives kCommandNames[0], "NewOrder";
    // 169 gives "FindBestPoint"; 0 and 170 give "".
    return number >= 1 && number <= kCommandCount ? kCommandNames[number - 1] : "";
}

void fillCommandTable(NameTable& dictionary) {
    // Numbers start at 1, so no name is entered under 0, which stays free to mean "not a command".
    for (int number = 1; number <= kCommandCount; ++number) dictionary.insert(kCommandNames[number - 1], number);
}
