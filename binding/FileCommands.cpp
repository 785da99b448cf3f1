// Reading and writing plain files in the game root. A name that would leave the root (absolute, or
// climbing with "..") fails as a file that cannot be opened does: scripts come with content, and
// content must not reach the rest of the machine.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "binding/Commands.h"
#include "engine/Engine.h"
#include "engine/TokenReader.h"
#include "platform/Paths.h"

namespace {

constexpr std::size_t kMaxReadToken = 79;

std::optional<std::string> gameRootFile(const Engine& engine, const skText& name) {
    const std::string relative = platform::portableName(std::string(name.c_str(), name.length()));
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    for (const auto& part : std::filesystem::path(relative)) {
        if (part == "..") return std::nullopt;
    }
    return platform::resolveCaseInsensitive(engine.gameRoot(), relative);
}

void readFromFile(CommandCall& call) {
    const auto path = gameRootFile(call.engine, call.textArg(0));
    const skText key = call.textArg(1);
    TokenReader in(kMaxReadToken);
    if (!path || !in.open(*path)) {
        call.result = skValue(skText());
        return;
    }
    std::string token;
    while (in.next(token)) {
        if (token == key.c_str()) {
            call.result = skValue(skText(in.readToken().c_str()));
            return;
        }
    }
}

void fileWrite(CommandCall& call) {
    const auto path = gameRootFile(call.engine, call.textArg(0));
    const skText line = call.textArg(1);
    const bool append = call.boolArg(2);
    if (!path) return;
    if (std::FILE* file = std::fopen(path->c_str(), append ? "a" : "w")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

}  // namespace

void addFileCommands(CommandTable& table) {
    table[109] = readFromFile;
    table[127] = fileWrite;
}
