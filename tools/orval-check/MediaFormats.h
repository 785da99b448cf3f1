#pragma once

#include <string>

// Whether the engine can read a media file, asked of the same readers it loads them with. Each
// answers the reason a file is refused, or empty when it reads.

// An image in textures/: DDS through the engine's DDS reader, anything else through its decoders.
std::string imageProblem(const std::string& path);

// A terrain's height map: decoded like any image (DDS is not read as heights) and at least the
// terrain's sample grid on each side.
std::string heightMapProblem(const std::string& path);

// A sound effect: the wave checks made before any decoder sees the bytes.
std::string waveProblem(const std::string& path);
