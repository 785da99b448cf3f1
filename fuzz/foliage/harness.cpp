// Foliage files, read as a level load reads them.
#include "fuzz/common/FuzzGame.h"

int main(int argc, char** argv)
{
    return fuzz::runLevelSubFile(argc, argv, &LevelSubLoaders::foliage);
}
