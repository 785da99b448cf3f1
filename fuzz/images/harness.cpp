// The image decoders behind textures and height maps; run.sh runs it once per format, each from
// seeds of its own format.
#include "fuzz/common/FuzzBare.h"
#include "gfx/ImageDecoder.h"

#include <string>

int main(int argc, char** argv)
{
    return fuzz::runBare(argc, argv, [](fuzz::Bytes bytes) {
        std::string error;
        if (const auto image = gfx::decodeImage(bytes, error))
            gfx::luminanceOf(*image);
    });
}
