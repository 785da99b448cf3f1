#pragma once

#include <memory>
#include <string>

#include "core/FixedName.h"
#include "math/Matrix.h"
#include "math/Vector.h"

class Engine;

namespace gfx {
class Mesh;
class Texture;
}  // namespace gfx

// One first-person weapon of the weapons file: its mesh in camera space, how it sits, recoils and
// is lowered, its muzzle, and its scope when one subset of the mesh is the lens.
struct Weapon {
    static constexpr int kZoomMaximum = 64;
    static constexpr int kZoomMinimum = 8;

    Weapon();
    ~Weapon();
    Weapon(Weapon&&) noexcept;
    Weapon& operator=(Weapon&&) noexcept;

    math::Vec3 offset;       // rest position in camera space
    math::Vec3 flashOffset;  // the muzzle, relative to the weapon
    math::Matrix worldViewProjection = math::matrixIdentity();  // of the last draw
    math::Matrix scale = math::matrixIdentity();
    math::Matrix rotation = math::matrixIdentity();
    float fireRate = 0.0f;  // seconds between shots
    std::unique_ptr<gfx::Mesh> mesh;
    std::unique_ptr<gfx::Texture> colour;
    std::unique_ptr<gfx::Texture> normalMap;
    int materialCount = 0;
    bool scope = false;
    int scopeSubset = -1;
    int zoom = kZoomMaximum;  // half-size in pixels of the screen square the scope magnifies
    int zoomMaximum = kZoomMaximum;
    int zoomMinimum = kZoomMinimum;
    int flashInstance = -1;  // the particle instance of the muzzle flash
    Name32 muzzleFlash;
    math::Vec3 switchOffset;  // per second while lowered
    math::Vec3 recoil;        // per second after a shot
    float flashTime = 0.0f;   // seconds the flash lights the scene
};

// Loads "models/<file>" into `weapon`: the mesh optimised, the first material's texture and a normal
// map from its alpha, the scope subset, and the mesh converted to the tangent-space layout. False,
// with the reason in the engine's log, when any step fails.
bool loadWeaponModel(Engine& engine, const std::string& file, Weapon& weapon);
