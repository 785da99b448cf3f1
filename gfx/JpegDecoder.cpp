// JPEG through libjpeg-turbo. The library reports a fault by calling back, and the call back leaves by
// a long jump; everything the jump passes over is plain C state, created before the jump point.
#include "gfx/ImageDecoders.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace gfx {
namespace {

struct JpegFault {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveOnFault(j_common_ptr info)
{
    JpegFault* fault = reinterpret_cast<JpegFault*>(info->err);
    fault->manager.format_message(info, fault->message);
    std::longjmp(fault->jump, 1);
}

// Warnings (a corrupt but readable stream) are the library's to recover from; nothing is printed.
void ignoreMessage(j_common_ptr, int) {}

// Reads into `pixels`, already sized by `sized` once the header is known. False with the library's
// words in `fault.message`, or with an empty message when `sized` declined the picture.
template <class Sized>
bool readJpeg(std::span<const std::uint8_t> bytes, JpegFault& fault, Sized&& sized)
{
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&fault.manager);
    fault.manager.error_exit = leaveOnFault;
    fault.manager.emit_message = ignoreMessage;
    fault.message[0] = '\0';
    if (setjmp(fault.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    std::uint8_t* pixels = sized(info.image_width, info.image_height);
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error)
{
    DecodedImage image;
    JpegFault fault;
    const bool read = readJpeg(bytes, fault, [&image, &error](unsigned width, unsigned height) -> std::uint8_t* {
        if (!withinImageLimits(width, height, error))
            return nullptr;
        image.width = int(width);
        image.height = int(height);
        image.rgba.assign(std::size_t(width) * height * 4, 0);
        return image.rgba.data();
    });
    if (!read) {
        if (fault.message[0])
            error = fault.message;
        return std::nullopt;
    }
    return image;
}

} // namespace gfx
