/*
 * Sets up an engine on the real device for weapon tests: a 64 x 64 screen, a camera held in fixed
 * mode, the weapon effect, one projectile type and an empty weapons manager. It also writes two
 * gun models whose textures are solid-colour PNGs made by writeColour. Tests pass weapons-file
 * text to loadWeapons, move the camera with lookFrom, and check the message log with logged or
 * loggedPair. SetUp's order matters: the screen size comes before the camera is initialised, the
 * camera exists before lookFrom, and the textures directory exists before gun.png is written.
 */
#pragma once

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "binding/ScriptFixture.h"
#include "core/HashManager.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"

// Each component is checked to within 1e-4, and `what` is streamed into every failure so a test
// can name the point it checked.
inline void expectNear(math::Vec3 actual, math::Vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A weapon model: two quads side by side facing -z, each 1 x 2 units, the left one textured `left`,
// the right one `right`. Seen from 5 units behind it they fill the middle of the screen.
inline std::string weaponModel(const std::string& left, const std::string& right) {
    // Builds one text-format Material block: an opaque white face colour, zero power, black
    // specular and emissive colours, and the quoted texture file name.
    const auto material = [](const std::string& name, const std::string& texture) {
        return "Material " + name + " { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { \"" +
               texture + "\"; } }\n";
    };
    // The material list gives faces 0 and 1 (the quad from x = -1 to 0) the Left material and
    // faces 2 and 3 (x = 0 to 1) the Right one. Both quads map the whole texture.
    return "xof 0303txt 0032\n" + material("Left", left) + material("Right", right) + R"(
Mesh Gun {
  8;
  -1.0; -1.0; 0.0;, -1.0; 1.0; 0.0;, 0.0; 1.0; 0.0;, 0.0; -1.0; 0.0;,
  0.0; -1.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 1.0; 0.0;, 1.0; -1.0; 0.0;;
  4;
  3; 0, 1, 2;, 3; 0, 2, 3;, 3; 4, 5, 6;, 3; 4, 6, 7;;
  MeshNormals { 1; 0.0; 0.0; -1.0;; 4; 3; 0, 0, 0;, 3; 0, 0, 0;, 3; 0, 0, 0;, 3; 0, 0, 0;; }
  MeshTextureCoords { 8; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;, 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }
  MeshMaterialList { 2; 4; 0, 0, 1, 1;; { Left } { Right } }
}
)";
}

// An engine on the real device with the weapon effect, a camera looking along +z from the origin,
// a projectile manager with one type, and a weapons manager to load weapons files into.
class WeaponFixture : public DeviceScriptFixture {
protected:
    void SetUp() override {
        DeviceScriptFixture::SetUp();
        std::filesystem::create_directories(root / "models");
        std::filesystem::create_directories(root / "textures");
        // The camera is initialised from these sizes, so they must be set before initialiseCamera.
        engine->screenWidth = 64;
        engine->screenHeight = 64;
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        lookFrom({0, 0, 0});
        engine->effectsManager = std::make_unique<EffectsManager>(1);
        // loadEffect returns an index, and a negative index is a failed load. The ASSERT ends
        // SetUp there, so no later step runs against a missing effect.
        engine->effects.weapon = engine->effectsManager->loadEffect(*engine, "weaponEffect.fx");
        ASSERT_GE(engine->effects.weapon, 0);
        engine->projectiles = std::make_unique<ProjectileManager>();
        writeFile("data/projectiles.orv", "BEGIN# SPEED# 10 RANGE# 100000 END#");
        // A weapons file can only name projectile types that are already loaded, so this type is
        // loaded before any test loads weapons.
        ASSERT_TRUE(engine->projectiles->load(*engine, "projectiles.orv"));
        engine->weapons = std::make_unique<WeaponsManager>();
        // White is 0xFFFFFF, so both quads of gun.x show pure white. scoped.x puts SCOPE.bmp on
        // its right quad, and SetUp does not write that file.
        writeColour("gun.png", 0xFFFFFF);
        writeFile("models/gun.x", weaponModel("gun.png", "gun.png"));
        writeFile("models/scoped.x", weaponModel("gun.png", "SCOPE.bmp"));
    }

    // Writes "data/weapons.orv" and loads it.
    bool loadWeapons(const std::string& text) {
        writeFile("data/weapons.orv", text);
        return weapons().load(*engine, "weapons.orv");
    }

    // Fills a size x size image with one colour, three bytes per pixel: red is rgb >> 16, green
    // rgb >> 8 and blue the low byte, each cast down to its low 8 bits. For example, 0xFF8000
    // gives 255, 128, 0.
    void writeColour(const std::string& name, std::uint32_t rgb, int size = 4) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size * size; ++i) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                         static_cast<std::uint8_t>(rgb)});
        }
        // The row stride is size * 3 because the pixels are packed with no padding. A failed write
        // ends the calling helper through the ASSERT.
        ASSERT_TRUE(stbi_write_png((root / "textures" / name).c_str(), size, size, 3, pixels.data(), size * 3));
    }

    // The camera at `eye` looking along +z.
    void lookFrom(math::Vec3 eye) {
        Camera& camera = *engine->camera;
        // Resetting first keeps rotations left by an earlier lookFrom from carrying over. The
        // position is then given the negated eye, and fixed mode with placeCamera applies it.
        camera.resetCamera();
        camera.setPosition(-eye);
        engine->cameraMode = Camera::kFixedMode;
        engine->placeCamera();
    }

    WeaponsManager& weapons() { return *engine->weapons; }
    ProjectileManager& projectiles() { return *engine->projectiles; }

    bool logged(const std::string& line) const {
        const auto& lines = engine->messageLog.lines();
        // Only an exact, whole-line match counts.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool loggedPair(const std::string& message, const std::string& name) const {
        const auto& lines = engine->messageLog.lines();
        // Writing the bound as i + 1 < size keeps lines[i + 1] in range, and on an empty log the
        // loop does not run at all.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] == message && lines[i + 1] == name) return true;
        }
        return false;
    }
};
