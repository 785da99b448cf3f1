#include "input/KeyBindings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads one whitespace-separated token as a number, the way every data file converts its values.
bool readValue(std::FILE* file, int& value) {
    char token[64];
    if (std::fscanf(file, "%63s", token) != 1) return false;
    value = std::atoi(token);
    return true;
}

}  // namespace

std::array<int, kBindingCount> KeyBindings::defaultSlots() {
    // Space, A, D, W, S, Left, Right, 1, Z, X, Up, Down, Escape, Return, Left, Right, Up, Down, R, E,
    // R, T, Return, Escape.
    return {118, 10, 27, 131, 113, 65, 109, 1, 143, 140, 127, 31, 35, 108, 65, 109, 127, 31, 105, 32, 105, 122, 108, 35};
}

bool readKeyBindings(const std::string& path, KeyBindings& bindings) {
    const File file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    if (!readValue(file.get(), bindings.controlChoice)) return true;
    for (int& slot : bindings.slots) {
        if (!readValue(file.get(), slot)) break;
    }
    return true;
}

bool writeKeyBindings(const std::string& path, const KeyBindings& bindings) {
    File file(std::fopen(path.c_str(), "w"));
    if (!file) return false;
    bool written = std::fprintf(file.get(), "%i ", bindings.controlChoice) > 0;
    for (const int slot : bindings.slots) written = std::fprintf(file.get(), "%i ", slot) > 0 && written;
    // A full disk shows only when the buffer is flushed.
    return std::fclose(file.release()) == 0 && written;
}
