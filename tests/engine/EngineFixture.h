#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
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

// A device whose creation succeeds or fails on request and that draws nothing.
class ScriptedDevice final : public GraphicsDevice {
public:
    explicit ScriptedDevice(bool succeeds) : succeeds_(succeeds) {}
    bool create(SDL_Window*, int, int, bool) override { return succeeds_; }

private:
    bool succeeds_;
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
        GraphicsDevice::replaceInstance(std::move(savedDevice));
        std::filesystem::remove_all(root);
    }

    void useDevice(bool succeeds) {
        savedDevice = GraphicsDevice::replaceInstance(std::make_unique<ScriptedDevice>(succeeds));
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
        return p;
    }

    std::filesystem::path root;
    QueuedMessages messages;
    platform::FixedStepClock clock{10};
    std::unique_ptr<GraphicsDevice> savedDevice;
};
