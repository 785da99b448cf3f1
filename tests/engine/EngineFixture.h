#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"

// A message queue in memory: a posted quit is taken at the next poll, as from the window system.
class QueuedMessages final : public platform::MessagePump {
public:
    platform::Message poll() override {
        if (queue.empty()) return platform::Message::None;
        const platform::Message next = queue.front();
        queue.pop_front();
        return next;
    }
    void postQuit() override { queue.push_back(platform::Message::Quit); }
    std::deque<platform::Message> queue;
};

// A device whose creation fails, as a machine without graphics would.
class FailingDevice final : public GraphicsDevice {
public:
    bool create(SDL_Window*, int, int, bool) override { return false; }
};

// A game root of its own for every test, removed afterwards; the process-wide device is restored.
class EngineFixture : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("orval-engine-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override {
        if (window) GraphicsDevice::instance().release();  // before its window goes
        if (savedDevice) GraphicsDevice::replaceInstance(std::move(savedDevice));
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        std::filesystem::remove_all(root);
    }

    // A failing device, or the real one on a hidden offscreen window with the shipped default effects
    // in the game root, so a start-up can run to its end.
    void useDevice(bool succeeds) {
        if (!succeeds) {
            savedDevice = GraphicsDevice::replaceInstance(std::make_unique<FailingDevice>());
            return;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("orval test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        savedDevice = GraphicsDevice::replaceInstance(std::make_unique<GraphicsDevice>());
        std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "shaders", root / "shaders");
        writeFile("data/sounds.orv", "");
        writeFile("data/particle.orv", "");
        writeFile("data/projectiles.orv", "BEGIN# END#");
        writeFile("data/weapons.orv", "BEGIN# END#");
    }

    void writeFile(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }

    std::vector<std::string> readLines(const std::string& relative) const {
        std::ifstream in(root / relative);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    EnginePlatform platformWith(int frameLimit) {
        EnginePlatform p;
        p.messages = &messages;
        p.clock = &clock;
        p.frameLimit = frameLimit;
        p.window = window;
        return p;
    }

    std::filesystem::path root;
    QueuedMessages messages;
    platform::FixedStepClock clock{10};
    std::unique_ptr<GraphicsDevice> savedDevice;
    SDL_Window* window = nullptr;
};
