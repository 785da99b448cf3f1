#pragma once

#include "binding/Commands.h"

// The player's view follows the camera: after any command turns the camera, the player takes the
// rotation (0, camera yaw, 0), so walking and strafing go where the view looks.
void turnPlayerToCamera(Engine& engine);

// The joystick's movement and view commands, entered by the player commands.
void addJoystickCommands(CommandTable& table);
