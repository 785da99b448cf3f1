#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace content {

// The menu's banner video: slow bands of dusk light drifting behind the title, whose last picture
// leads back into its first, so the menu can replay it without a seam.
constexpr int bannerWidth = 256;
constexpr int bannerHeight = 64;
constexpr int bannerRate = 12;   // pictures a second
constexpr int bannerFrames = 48; // four seconds

// Picture `frame` of the banner as RGB bytes, rows top first.
std::vector<std::uint8_t> makeBannerFrame(int frame);

// Writes the banner as MPEG-4 in an AVI file under gameDir/stream, with the encoder and container set
// to write the same bytes on every run. Reports a failure on `errors` and returns false.
bool writeVideo(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
