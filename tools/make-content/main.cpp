// Generates the demo game's images: terrain height map and ground textures, sky faces, menu images.
// The output depends on nothing but this code, so running it again reproduces the committed files.
#include "ContentSet.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-content OUTPUT_GAME_DIR\n";
        return 2;
    }
    if (!content::writeContent(argv[1], std::cerr))
        return 1;
    std::cout << "make-content: wrote " << content::contentFiles().size() << " images to " << argv[1]
              << "/textures\n";
    return 0;
}
