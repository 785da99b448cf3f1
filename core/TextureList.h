#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace gfx {
class Texture;
}
class Content;

// The level's textures, addressed by index everywhere. A slot holds the colour texture as loaded and
// a normal map made from its alpha channel. The texture name table maps each file name to its slot,
// so a name asked for twice is loaded once.
class TextureList {
public:
    explicit TextureList(int capacity);
    ~TextureList();

    // The slot of `name`, loading "textures/<name>" into the next slot when it is new; -1 when the list
    // is full (no message) or the file cannot be loaded ("Could Not Load Texture:" and the name).
    int load(Content& content, std::string_view name);

    int count() const { return static_cast<int>(slots_.size()); }
    int capacity() const { return capacity_; }
    // Null for an index outside the filled slots, or a normal map that could not be made.
    gfx::Texture* colour(int index) const;
    gfx::Texture* normalMap(int index) const;

private:
    struct Slot {
        std::unique_ptr<gfx::Texture> colour;
        std::unique_ptr<gfx::Texture> normalMap;
    };
    int capacity_;
    std::vector<Slot> slots_;
};
