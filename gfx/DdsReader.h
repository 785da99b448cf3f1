#pragma once
// A small reader of DDS files: 2D textures, cube maps and volumes in DXT1/3/5 and the common
// uncompressed layouts, with their mip chains. Every size is checked against the file, so a corrupt
// or truncated file is an error, never a read past its end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

struct DdsImage {
    enum class Kind { Texture2D, Cube, Volume };
    Kind kind = Kind::Texture2D;
    unsigned format = 0; // a D3DFMT_* value
    int width = 0;
    int height = 0;
    int depth = 1;
    int levels = 1;
    // Per face (one for 2D and volumes), per level: the level's bytes in the format's layout.
    std::vector<std::vector<std::vector<std::uint8_t>>> faces;
};

bool isDdsData(const std::vector<std::uint8_t>& bytes);
std::optional<DdsImage> readDds(const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace gfx
