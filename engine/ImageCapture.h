#pragma once

#include <string_view>

#include "math/Vector.h"

class Engine;

// Developer tools that draw off-screen pictures with the fixed-function materials and save them as
// BMP files in the game root; the commands that start them end the program afterwards. A capture
// that fails tells the user in a message box (and the console) and writes nothing to the log. Both
// leave the device bound to the primary surfaces and the camera in first-person mode.

// An orthographic view of the loaded level's world segments, with its trees in black, saved as
// "TopView.bmp" (1024 x 1024).
struct TopView {
    math::Vec3 eye;
    math::Vec3 target;
    float width = 0.0f, height = 0.0f;
    float nearDistance = 0.0f, farDistance = 0.0f;
};
void renderTopView(Engine& engine, const TopView& view);

// Four views of a loaded static model on white, turned a quarter further each time, saved as
// "side01.bmp" ... "side04.bmp" (512 x 512). The eye stands at the origin looking at (0, height,
// distance). A name the model table does not hold saves nothing.
void renderSideViews(Engine& engine, float height, float distance, std::string_view modelName);
