#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "actors/Player.h"
#include "engine/Engine.h"
#include "render/Camera.h"

// An Engine for the camera to read (its logs go to a folder of the test's own) with a 1024 x 768
// screen and a player standing at `playerAt`.
class CameraFixture : public testing::Test {
protected:
    static constexpr math::Vec3 playerAt{10.0f, 20.0f, 30.0f};

    CameraFixture()
        : root(std::filesystem::temp_directory_path() /
               ("orval-camera-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())),
          engine(root.string()) {
        engine.screenWidth = 1024;
        engine.screenHeight = 768;
        engine.player = std::make_unique<Player>();
        engine.player->setPosition(playerAt);
    }
    ~CameraFixture() override { std::filesystem::remove_all(root); }

    Player& player() { return *engine.player; }

    std::filesystem::path root;
    Engine engine;
    Camera camera;
};
