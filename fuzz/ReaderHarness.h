#pragma once
// What the harnesses of the engine's file readers share: the readers take a path, so each input is
// written to a file of this process first.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The path of a file holding exactly `data`; the same file is rewritten for every input.
inline const std::string& inputFile(const std::uint8_t* data, std::size_t size, const char* name)
{
    static const std::string path = "/tmp/orval-fuzz-" + std::to_string(::getpid()) + "-" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr);
    require(size == 0 || std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
    return path;
}
