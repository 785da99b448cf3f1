// The one translation unit that compiles the image writer. The engine's image reading lives in
// ImageDecoder.cpp and its format decoders.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
