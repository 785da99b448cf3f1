// The DDS reader: 2D textures, cube maps and volumes with their mip chains.
#include "fuzz/common/FuzzBare.h"
#include "gfx/DdsReader.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return fuzz::runBare(argc, argv, [](fuzz::Bytes bytes) {
        const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
        std::string error;
        gfx::readDds(file, error);
    });
}
