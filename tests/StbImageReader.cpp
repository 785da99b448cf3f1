// The full image reader for tests that read back what the engine wrote (screenshots, captures). The
// engine itself compiles only the formats it documents, privately, so nothing clashes with this one.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
