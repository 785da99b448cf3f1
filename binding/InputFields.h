#pragma once

#include <string_view>

#include "simscript/skValue.h"

class Engine;

// The script fields that the input controller answers: the cursor, the control choice, the saving of
// the bindings, and the settable sensitivity, control choice and key bindings. Each returns false
// when `name` is not one of its fields; a field without an input controller reads as 0 or false and
// ignores what is assigned.
bool readInputField(Engine& engine, std::string_view name, skValue& value);
bool setInputField(Engine& engine, std::string_view name, const skValue& value);
