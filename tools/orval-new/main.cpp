// orval-new NAME
//
// Makes a working game folder NAME from the engine's template: configuration, the default effects,
// a menu and a game script, and one level on the generated terrain. The folder starts at once with
// `orval W4 --root NAME`. NAME must not exist yet, or be an empty folder, so nothing is overwritten.

#include "tools/orval-new/GameTemplate.h"

#include <filesystem>
#include <iostream>

namespace {

enum ExitStatus { success = 0, failure = 1, usageError = 64 };

int usage()
{
    std::cerr << "usage: orval-new NAME\n";
    return usageError;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-')
        return usage();
    const std::filesystem::path target = argv[1];
    const std::optional<std::filesystem::path> source = findTemplate(argv[0]);
    if (!source) {
        std::cerr << "orval-new: the game template is not installed beside this program\n";
        return failure;
    }
    std::string problem;
    if (!makeGame(*source, target, problem)) {
        std::cerr << "orval-new: " << problem << '\n';
        return failure;
    }
    std::cout << "Made " << target.string() << ". Run it with:\n  orval W4 --root " << target.string() << '\n';
    return success;
}
