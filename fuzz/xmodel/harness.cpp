// X files through the importing library and our checks, as animated and static models read them.
#include "fuzz/common/FuzzBare.h"
#include "models/XFileImport.h"
#include "world/StaticModelImport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("orval-fuzz-" + std::to_string(::getpid()) + ".x")).string();
    const int result = fuzz::runBare(argc, argv, [&path](fuzz::Bytes bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::string error;
        importXFile(path, error);
        importStaticModel(path, error);
    });
    std::filesystem::remove(path);
    return result;
}
