#pragma once

#include "Image.h"

#include <filesystem>
#include <ostream>
#include <span>

namespace content {

// One generated file of the demo game, under its "textures" folder.
struct ContentFile {
    const char* name;
    Image (*make)();
};

// Every image the demo game ships, in the order they are written.
std::span<const ContentFile> contentFiles();

// Writes every content file into gameDir/textures, creating the folders as needed. Reports the first
// failure on `errors` and returns false; the files written before it stay.
bool writeContent(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
