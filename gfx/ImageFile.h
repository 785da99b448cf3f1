#pragma once
// Writing images to disk: screenshots, captures and saved surfaces.
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// The numbering of the image file formats in the original utility library.
enum class ImageFileFormat { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4 };

// Writes `argb` (0xAARRGGBB, row 0 at the top) as an opaque colour image. Returns false with `error`
// set when the format cannot be written or the file cannot be created.
bool writeImageFile(const std::string& path, ImageFileFormat format, int width, int height,
                    const std::vector<std::uint32_t>& argb, std::string& error);

} // namespace gfx
