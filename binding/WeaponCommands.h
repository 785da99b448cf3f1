#pragma once

#include <string_view>

#include "binding/Commands.h"
#include "simscript/skValue.h"

// The script fields that the weapons answer: "canFire" and "currentWeapon" to read, "SetWeapon" to
// write. Each returns false when `name` is not one of them; without weapons they read as false and 0
// and ignore what is assigned.
bool readWeaponField(Engine& engine, std::string_view name, skValue& value);
bool setWeaponField(Engine& engine, std::string_view name, const skValue& value);
