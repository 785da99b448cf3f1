/*
 * Round-trips a 2 x 2 RGB picture through stb_image_write's in-memory encoders and
 * gfx::decodeImage. Each supported format must be recognised by its bytes and decode to 8-bit RGBA
 * with opaque alpha. A set of unsupported, truncated or malformed inputs must each be refused with
 * a non-empty error.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/ImageDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 2 picture: red, green / blue, white.
const unsigned char kPixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// stb write callback: context is the Bytes vector being filled, and each chunk is appended in the
// order stb emits it.
void append(void* context, void* data, int size)
{
    auto* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// Runs one encoder on kPixels at width 2, height 2 and 3 channels. A zero return fails the test,
// but whatever bytes were collected are still returned.
Bytes written(int (*write)(stbi_write_func*, void*, int, int, int, const void*))
{
    Bytes bytes;
    EXPECT_TRUE(write(append, &bytes, 2, 2, 3, kPixels));
    return bytes;
}

// The PNG row stride is w * n, 6 bytes here.
Bytes png() { return written([](stbi_write_func* f, void* c, int w, int h, int n, const void* p) {
    return stbi_write_png_to_func(f, c, w, h, n, p, w * n); }); }
Bytes bmp() { return written(stbi_write_bmp_to_func); }
Bytes tga() { return written(stbi_write_tga_to_func); }
// JPEG is lossy even at quality 100, particularly on hard colour edges like these, hence the
// tolerance of 40 for that case.
Bytes jpeg() { return written([](stbi_write_func* f, void* c, int w, int h, int n, const void* p) {
    return stbi_write_jpg_to_func(f, c, w, h, n, p, 100); }); }

Bytes text(const std::string& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The PNG with a data chunk of no bytes before its first chunk of data.
Bytes pngWithEmptyDataChunk()
{
    Bytes bytes = png();
    // Skips the 8-byte PNG signature, then walks the chunks. Each chunk is a 4-byte big-endian
    // length, a 4-byte type, the data and a 4-byte CRC, so the next one starts 12 + length further
    // on; for example a 13-byte IHDR moves at from 8 to 33. The walk relies on png() holding an
    // IDAT chunk.
    std::size_t at = 8;
    while (std::memcmp(&bytes[at + 4], "IDAT", 4) != 0)
        at += 12 + (std::size_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    // Length 0, "IDAT", the CRC of "IDAT" alone.
    const std::uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    bytes.insert(bytes.begin() + long(at), std::begin(empty), std::end(empty));
    return bytes;
}

// A JPEG whose Huffman table claims more codes than a table holds.
Bytes jpegWithBogusHuffmanTable()
{
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    bytes.insert(bytes.end(), 16, 0xFF);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// A BMP header that claims a picture far past the limits, with no pixels behind it.
Bytes hugeBmp()
{
    Bytes bytes = bmp();
    const std::int32_t side = 100000;
    // Offsets 18 and 22 are the width and height in the BMP info header, and both become 100000.
    std::memcpy(&bytes[18], &side, 4);
    std::memcpy(&bytes[22], &side, 4);
    return bytes;
}

TEST(ImageDecoderTest, DocumentedFormatsDecodeByTheirContent)
{
    struct Case {
        const char* name;
        Bytes bytes;
        gfx::ImageKind kind;
        int tolerance;
    };
    const Case cases[] = {
        {"png", png(), gfx::ImageKind::Png, 0},
        {"bmp", bmp(), gfx::ImageKind::Bmp, 0},
        {"tga", tga(), gfx::ImageKind::Tga, 0},
        {"jpeg", jpeg(), gfx::ImageKind::Jpeg, 40},
        {"png with an empty data chunk", pngWithEmptyDataChunk(), gfx::ImageKind::Png, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::imageKindOf(c.bytes), c.kind) << c.name;
        std::string error;
        const auto image = gfx::decodeImage(c.bytes, error);
        ASSERT_TRUE(image) << c.name << ": " << error;
        ASSERT_EQ(image->width, 2) << c.name;
        ASSERT_EQ(image->height, 2) << c.name;
        // The source has three channels, so no alpha is reported, and the fourth byte of every
        // RGBA pixel must be 255.
        EXPECT_FALSE(image->alpha) << c.name;
        for (int pixel = 0; pixel < 4; ++pixel) {
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(image->rgba[std::size_t(pixel * 4 + channel)], kPixels[pixel * 3 + channel], c.tolerance)
                    << c.name << " pixel " << pixel << " channel " << channel;
            }
            EXPECT_EQ(image->rgba[std::size_t(pixel * 4 + 3)], 255) << c.name;
        }
    }
}

TEST(ImageDecoderTest, EverythingElseIsRefusedWithAReason)
{
    // Drops the last drop bytes; drop must not exceed the size.
    const auto truncated = [](Bytes bytes, std::size_t drop) {
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    // Built in place: the leading bytes, zero padding up to offset 88, an eight-byte tag, then
    // zero padding to 200 bytes in total.
    Bytes pic = text("S\x80\xF6\x34");
    pic.resize(88, 0);
    pic.insert(pic.end(), {'P', 'I', 'C', 'T', 0, 2, 0, 2});
    pic.resize(200, 0);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"radiance with a truncated scanline", text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n\x02\x02")},
        {"softimage", pic},
        {"gif", text("GIF89a\x02\x00\x02\x00\x00\x00\x00;")},
        {"photoshop", text("8BPS\x00\x01")},
        {"nothing", Bytes{}},
        {"dds", text("DDS |")},
        {"jpeg with a bogus huffman table", jpegWithBogusHuffmanTable()},
        {"truncated png", truncated(png(), 20)},
        {"truncated bmp", truncated(bmp(), 4)},
        {"truncated tga", truncated(tga(), 12)},
        {"bmp past the size limits", hugeBmp()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(gfx::decodeImage(c.bytes, error)) << c.name;
        // Refusal alone is not enough: every case must also leave a reason in error.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

} // namespace
