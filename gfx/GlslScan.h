#pragma once
// Just enough reading of GLSL to wire an effect into the device: the vertex input that holds the
// position and the fragment output that holds the colour.
#include <string>
#include <vector>

namespace gfx {

// Identifiers, numbers and single punctuation characters, with comments skipped.
std::vector<std::string> glslTokens(const std::string& glsl);

// The name declared as `layout(location = 0) in vecN NAME;`, or empty.
std::string positionInputName(const std::vector<std::string>& tokens);

// The first `out vec4 NAME;` that no stage declares as `in vec4 NAME;`, or empty.
std::string colourOutputName(const std::vector<std::string>& tokens);

// Blanks `#version` lines, since the device writes its own first.
void blankVersionLines(std::string& glsl);

} // namespace gfx
