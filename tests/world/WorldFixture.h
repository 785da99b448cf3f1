/*
 * Provides a GoogleTest fixture that starts the graphics device and builds an Engine on a game
 * root with a square screen of kScreenSize. The engine gets a hash manager, a camera, an effects
 * manager constructed with 2 and holding the terrain and sky-box effects, and empty level objects.
 * Helpers write PNG images with stb_image_write into the textures folder, search the engine's
 * message log, aim the camera and read back the frame. SetUp must run before any helper, since
 * they all use engine or device.
 */
#pragma once

#include <stb/stb_image_write.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/HashManager.h"
#include "engine/LevelLoader.h"
#include "core/TextureList.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderGl.h"
#include "world/SkyBoxManager.h"
#include "world/TerrainManager.h"

// An engine on the real device with the terrain and sky effects, a camera and empty level objects,
// driven by hand; images are written into the game root's textures folder.
class WorldFixture : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        device = &startDevice();
        std::filesystem::create_directories(root / "textures");
        engine = std::make_unique<Engine>(root.string());
        engine->screenWidth = kScreenSize;
        engine->screenHeight = kScreenSize;
        engine->hashManager = std::make_unique<HashManager>();
        engine->camera = std::make_unique<Camera>();
        // The camera is initialised with the screen size set just above, so those assignments must
        // come first.
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->effectsManager = std::make_unique<EffectsManager>(2);
        engine->effects.terrain = engine->effectsManager->loadEffect(*engine, "terrain.fx");
        engine->effects.skyBox = engine->effectsManager->loadEffect(*engine, "skybox.fx");
        ASSERT_GE(engine->effects.skyBox, 0);
        engine->createLevelObjects();
    }
    void TearDown() override {
        // The engine goes first, so its objects are released before the base fixture tears down
        // the device.
        engine.reset();
        RenderGlFixture::TearDown();
    }

    // A grey image, one byte per texel.
    void writeHeightMap(const std::string& name, int width, int height,
                        const std::function<std::uint8_t(int row, int column)>& byteAt) {
        // Rows are stored one after another, width bytes each; the size is computed in
        // std::size_t.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) bytes[static_cast<std::size_t>(r) * width + c] = byteAt(r, c);
        }
        // The row stride equals width because each texel is a single byte.
        ASSERT_TRUE(stbi_write_png((root / "textures" / name).c_str(), width, height, 1, bytes.data(), width));
    }
    void writeFlatHeightMap(const std::string& name, std::uint8_t value) {
        // A 960 x 960 map in which every texel holds value.
        writeHeightMap(name, 960, 960, [value](int, int) { return value; });
    }

    // An opaque image of one colour, 0xRRGGBB.
    void writeColour(const std::string& name, std::uint32_t rgb, int size = 4) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size * size; ++i) {
            // Each texel pushes R, G, B; the casts keep the low byte of each shift, so 0x804020
            // gives 0x80, 0x40, 0x20.
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                         static_cast<std::uint8_t>(rgb)});
        }
        // Three bytes per texel, so the stride is size * 3.
        ASSERT_TRUE(stbi_write_png((root / "textures" / name).c_str(), size, size, 3, pixels.data(), size * 3));
    }

    // The four ground textures every terrain record below names.
    void writeGroundTextures() {
        // The first three ground textures share one green; only the fourth is grey.
        writeColour("first.png", 0x20C020);
        writeColour("second.png", 0x20C020);
        writeColour("third.png", 0x20C020);
        writeColour("fourth.png", 0x808080);
    }

    bool loggedPair(const std::string& message, const std::string& name) const {
        const auto& lines = engine->messageLog.lines();
        // Bounding by i + 1 keeps the loop from running on an empty log. A match needs the message
        // immediately followed by the name.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] == message && lines[i + 1] == name) return true;
        }
        return false;
    }
    bool logged(const std::string& message) const {
        const auto& lines = engine->messageLog.lines();
        return std::find(lines.begin(), lines.end(), message) != lines.end();
    }

    // Looks from `eye` with the camera turned by `yaw` and tilted down by `pitch`.
    void lookFrom(math::Vec3 eye, float yaw, float pitch) {
        Camera& camera = *engine->camera;
        // Resetting first makes yaw and pitch apply from the default orientation rather than add
        // to an earlier call's turn.
        camera.resetCamera();
        camera.yaw(yaw);
        camera.pitch(pitch);
        // setPosition is given the negated eye point.
        camera.setPosition(-eye);
        engine->cameraMode = Camera::kFixedMode;
        engine->placeCamera();
        // The frustum planes are rebuilt from the new view-projection so culling matches this
        // view.
        engine->frame.frustumPlanes = frustumPlanesFrom(camera.viewProjection());
    }

    std::vector<std::uint32_t> readBack() {
        std::vector<std::uint32_t> pixels;
        // EXPECT rather than ASSERT, so a failed read is recorded and whatever pixels holds is
        // still returned.
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    }

    // Set in SetUp from startDevice; the fixture does not own it.
    gfx::Device* device = nullptr;
    std::unique_ptr<Engine> engine;
};
