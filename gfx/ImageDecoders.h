#pragma once
// One decoder per documented format, each handed only bytes whose signature says they are its own.
#include "gfx/ImageDecoder.h"

namespace gfx {

bool withinImageLimits(std::int64_t width, std::int64_t height, std::string& error);

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error);
// BMP and TGA.
std::optional<DecodedImage> decodeBmpOrTga(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace gfx
