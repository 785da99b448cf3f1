#pragma once

#include <cstdint>
#include <vector>

class NameTable;

// The four translation tables that let scripts set device state by the names the Direct3D 9 headers
// use. Within a category names are numbered from 1; the name dictionary maps a name to that number
// and the category's table maps the number to the Direct3D value. Entry 0 is unused.
class RenderStateTables {
public:
    enum class Category { RenderState, Value, TextureStageState, SamplerState };

    // Enters every name with its number into `dictionary` and builds the four tables.
    void build(NameTable& dictionary);

    // The Direct3D value of number `number` in `category`; 0 for a number outside the table.
    std::uint32_t translate(Category category, int number) const;
    int size(Category category) const;

private:
    std::vector<std::uint32_t>& table(Category category);
    const std::vector<std::uint32_t>& table(Category category) const;

    std::vector<std::uint32_t> renderStates_;
    std::vector<std::uint32_t> values_;
    std::vector<std::uint32_t> textureStageStates_;
    std::vector<std::uint32_t> samplerStates_;
};
