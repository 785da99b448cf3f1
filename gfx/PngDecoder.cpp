// PNG through libpng, whose simplified reader keeps its error handling to itself.
#include "gfx/ImageDecoders.h"

#include <png.h>

namespace gfx {

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string& error)
{
    // libpng's simplified reader needs the struct zeroed and its version set before any call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return std::nullopt;
    }
    DecodedImage image;
    // Recorded from the file's own format before that format is overwritten with RGBA below.
    image.alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!withinImageLimits(png.width, png.height, error)) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = int(png.width);
    image.height = int(png.height);
    // PNG_IMAGE_SIZE uses the RGBA format just set, four bytes per pixel.
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 asks for tightly packed rows.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace gfx
