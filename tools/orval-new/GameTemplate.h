#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The template folder: share/orval/template beside an installed program, or template/ beside the
// program in the build tree.
std::optional<std::filesystem::path> findTemplate(const char* programPath);

// The menu's title for a game folder: its last name, in letters, digits, spaces, '-' and '_' only
// (the title becomes a script text), at most 31 characters; "New Game" when nothing is left.
std::string gameTitle(const std::filesystem::path& target);

// Copies the template into target, which must not exist or be an empty folder, and puts the game's
// title into its window and menu. On false, problem says why and nothing of an existing folder was touched.
bool makeGame(const std::filesystem::path& source, const std::filesystem::path& target, std::string& problem);
