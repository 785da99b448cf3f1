// Reading and writing plain files in the game root.
#include <cstdio>

#include "binding/Commands.h"
#include "binding/GameRootFile.h"
#include "core/TokenReader.h"

namespace {

// This is the token limit given to the TokenReader used for lookups.
constexpr std::size_t kMaxReadToken = 79;

void readFromFile(CommandCall& call) {
    const auto path = gameRootFile(call.engine, call.nameArg(0));
    const skText key = call.textArg(1);
    TokenReader in(kMaxReadToken);
    // If the name gives no game-root path or the file cannot be opened, the result is set to empty
    // text.
    if (!path || !in.open(*path)) {
        call.result = skValue(skText());
        return;
    }
    std::string token;
    // Tokens are scanned in order, and the result is the token after the first one equal to the
    // key. If the key never appears, the result is left as it was.
    while (in.next(token)) {
        if (token == key.c_str()) {
            call.result = skValue(skText(in.readToken().c_str()));
            return;
        }
    }
}

void fileWrite(CommandCall& call) {
    const auto path = gameRootFile(call.engine, call.nameArg(0));
    const skText line = call.textArg(1);
    const bool append = call.boolArg(2);
    if (!path) return;
    // Mode "w" empties the file first, while "a" adds to its end. Each call writes the text plus a
    // newline, and a failed open writes nothing.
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
