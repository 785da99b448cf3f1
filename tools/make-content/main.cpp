// Generates the demo game's images (terrain height map and ground textures, sky faces, menu images)
// its sounds, its static models with their lightmaps, the animated figure and the menu's banner video.
// The output depends on nothing but this code, so running it again reproduces the committed files.
#include "ContentSet.h"
#include "Figure.h"
#include "Foliage.h"
#include "Models.h"
#include "PhysicsProps.h"
#include "Sounds.h"
#include "Video.h"
#include "WeaponModel.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-content OUTPUT_GAME_DIR\n";
        return 2;
    }
    if (!content::writeContent(argv[1], std::cerr) || !content::writeSounds(argv[1], std::cerr) ||
        !content::writeModels(argv[1], std::cerr) || !content::writeFigure(argv[1], std::cerr) ||
        !content::writeVideo(argv[1], std::cerr) || !content::writeRifle(argv[1], std::cerr) ||
        !content::writePhysicsProps(argv[1], std::cerr) || !content::writeFoliage(argv[1], std::cerr))
        return 1;
    std::cout << "make-content: wrote " << content::contentFiles().size() << " images to " << argv[1]
              << "/textures, " << content::soundFiles().size() << " sounds to " << argv[1] << "/sounds and /stream, "
              << content::modelFiles().size() << " model files to " << argv[1] << "/models\n";
    return 0;
}
