/*
 * Gives a test a file path in the system temporary folder, named from the process id and the
 * caller's name, and deletes that file when the object is destroyed. Each write call replaces the
 * file's whole contents.
 */
#pragma once
// Files written by a test into the temporary folder and removed when the test ends.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace orval::test {

class TempFile {
public:
    explicit TempFile(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("orval_gfx_" + std::to_string(getpid()) + "_" + name))
    {
    }
    ~TempFile() { std::filesystem::remove(path_); }
    // Copying is deleted so that only one object owns the path and deletes the file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }
    void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    void write(const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

} // namespace orval::test
