#pragma once
// The effect file format: GLSL with technique blocks. The blocks are cut out of the GLSL (their lines
// left blank, so the driver's line numbers match the file) and read into techniques and passes,
// each pass naming its entry functions and its states.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

struct PassDescription {
    std::string name;
    std::string vertexEntry;
    std::string pixelEntry;
    std::vector<std::pair<unsigned, std::uint32_t>> states; // Direct3D render state and value
};

struct TechniqueDescription {
    std::string name;
    std::vector<PassDescription> passes;
};

struct EffectDescription {
    std::string glsl;
    std::vector<TechniqueDescription> techniques;
};

// `error` gets "line N: reason" for a malformed technique block.
std::optional<EffectDescription> parseEffect(const std::string& text, std::string& error);

// A pass state written as "Name = Value": the render state and its value; false for a state or
// value the format does not know.
bool passState(const std::string& name, const std::vector<std::string>& valueWords, unsigned& state,
               std::uint32_t& value);

} // namespace gfx
