#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/CommandNames.h"
#include "binding/GameScript.h"
#include "engine/EngineFixture.h"
#include "core/HashManager.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/ImageFile.h"
#include "render/EffectsManager.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/InterfaceFrame.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"

// An engine on the real device with a 640 x 480 back buffer, the menu and toon effects, the command
// table, the fonts, the text queue, the menu and the overlay, driven by hand.
class UiFixture : public EngineFixture {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // The colour of a pixel of a read-back frame, without its alpha.
    static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y * kWidth + x)] & 0x00FFFFFF;
    }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useDevice(true);
        std::filesystem::create_directories(root / "scripts");
        std::filesystem::create_directories(root / "textures");
        GraphicsDevice& graphics = GraphicsDevice::instance();
        ASSERT_TRUE(graphics.create(window, kWidth, kHeight, false)) << graphics.lastError();
        device = graphics.device();
        enginePlatform = platformWith(0);
        engine = std::make_unique<Engine>(root.string());
        engine->usePlatform(&enginePlatform);
        engine->screenWidth = kWidth;
        engine->screenHeight = kHeight;
        engine->hashManager = std::make_unique<HashManager>();
        fillCommandTable(engine->hashManager->commands);
        engine->effectsManager = std::make_unique<EffectsManager>(4);
        engine->effects.menu = engine->effectsManager->loadEffect(*engine, "menuEffect.fx");
        ASSERT_GE(engine->effects.menu, 0);
        engine->fonts = std::make_unique<FontList>(engine->config.maxFonts);
        engine->fontQue = std::make_unique<FontQue>();
        engine->menuManager = std::make_unique<MenuManager>();
        engine->overlayManager = std::make_unique<OverlayManager>();
        ASSERT_TRUE(engine->overlayManager->initialise(kWidth, kHeight, engine->config.glowTarget.size));
        // No menu.s yet: an empty script, but the quad and the effect handles are made.
        ASSERT_TRUE(engine->loadMenuScript("menu.s"));
    }
    void TearDown() override {
        engine.reset();
        EngineFixture::TearDown();
    }

    MenuManager& menu() { return *engine->menuManager; }

    // A solid image file under textures/.
    void writeImage(const std::string& name, std::uint32_t argb, int width = 8, int height = 8) {
        std::string error;
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), argb);
        ASSERT_TRUE(gfx::writeImageFile((root / "textures" / name).string(), gfx::ImageFileFormat::Png, width, height,
                                        pixels, error))
            << error;
    }

    // Loads `methods` as the menu script.
    bool loadMenu(const std::string& methods) {
        writeFile("scripts/menu.s", "Menu {\n" + methods + "\n}\n");
        return engine->loadMenuScript("menu.s");
    }

    void clear(std::uint32_t argb = 0xFF000000) {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, argb, 1.0f, 0);
    }

    std::vector<std::uint32_t> frame() const {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    }

    std::vector<std::string> logTail(std::size_t count) const {
        const auto& lines = engine->messageLog.lines();
        const std::size_t from = lines.size() > count ? lines.size() - count : 0;
        return {lines.begin() + static_cast<long>(from), lines.end()};
    }

    gfx::Device* device = nullptr;
    EnginePlatform enginePlatform;
    std::unique_ptr<Engine> engine;
};
