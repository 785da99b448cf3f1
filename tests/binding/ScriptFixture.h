#pragma once

#include "../engine/EngineFixture.h"
#include "binding/CommandNames.h"
#include "binding/Commands.h"
#include "binding/GameScript.h"
#include "core/RenderStateTables.h"
#include "core/HashManager.h"
#include "gfx/Device.h"
#include "simscript/skEvaluator.h"

// An engine with its name tables and a game script loaded from text written by the test. The engine
// is driven directly: no window, the quit request lands in an in-memory message queue.
class ScriptFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(root / "scripts");
        enginePlatform = platformWith(0);
        engine = std::make_unique<Engine>(root.string());
        engine->usePlatform(&enginePlatform);
        engine->hashManager = std::make_unique<HashManager>();
        fillCommandTable(engine->hashManager->commands);
        engine->renderStateTables = std::make_unique<RenderStateTables>();
        engine->renderStateTables->build(engine->hashManager->renderStates);
        engine->createLevelObjects();
    }
    void TearDown() override {
        script.reset();
        engine.reset();
        EngineFixture::TearDown();
    }

    // Loads `source` (the body of the root node) as the game script.
    bool load(const std::string& source) {
        writeFile("scripts/game.s", "Game {\n" + source + "\n}\n");
        script = loadGameScript(*engine, "game.s", "GAME", "INIT", ScriptKind::Game);
        return script != nullptr;
    }

    bool quitPosted() const {
        for (const platform::Message m : messages.queue) {
            if (m == platform::Message::Quit) return true;
        }
        return false;
    }

    std::vector<std::string> logTail(std::size_t count) const {
        const auto& lines = engine->messageLog.lines();
        const std::size_t from = lines.size() > count ? lines.size() - count : 0;
        return {lines.begin() + static_cast<long>(from), lines.end()};
    }

    skValue field(const char* name) {
        skValue value;
        script->getField(skText::intern(name, static_cast<int>(std::strlen(name))), skText(), value);
        return value;
    }

    // Runs one command by name as a script call does, with the result starting as `before`; a command
    // that gives no result hands `before` back. Needs a loaded script.
    skValue command(const char* name, const std::vector<skValue>& arguments, const skValue& before = skValue()) {
        skValist list;
        for (const skValue& argument : arguments) list.append(argument);
        skValue result = before;
        CommandCall call{*engine, *script, list, result};
        runCommand(engine->hashManager->commands.lookup(name), call);
        return result;
    }

    EnginePlatform enginePlatform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameScript> script;
};

// The same on the real graphics device, on a hidden offscreen window.
class DeviceScriptFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        useDevice(true);
        GraphicsDevice& graphics = GraphicsDevice::instance();
        ASSERT_TRUE(graphics.create(window, 64, 64, false)) << graphics.lastError();
        device = graphics.device();
    }

    gfx::Device* device = nullptr;
};
