#pragma once

#include <optional>
#include <string>

class Engine;

// The path of a file a script names, inside the game root. A name that would leave the root
// (absolute, climbing with "..", or through a symbolic link that leads out) has none, so it fails as a file that cannot be opened does:
// scripts come with content, and content must not reach the rest of the machine.
std::optional<std::string> gameRootFile(const Engine& engine, const std::string& name);
