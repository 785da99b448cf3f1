#pragma once
// The device's render states, kept by their Direct3D numbers and values. States with a GL meaning
// are applied to GL as they change; the rest (alpha test, lighting, fog, texture factor ...) are
// remembered for the shaders that read them.
#include <cstdint>
#include <vector>

namespace gfx {

class RenderStates {
public:
    RenderStates();

    // Direct3D's initial values, applied to GL.
    void reset();
    // False for a state number out of range.
    bool set(unsigned state, std::uint32_t value);
    std::uint32_t get(unsigned state) const;

    // Re-applies the colour, depth and stencil write masks, which a clear overrides.
    void applyWriteMasks() const;

private:
    void apply(unsigned state);
    void applyBlendFunction() const;
    void applyBlendEquation() const;
    void applyStencil() const;
    void applyDepthBias() const;
    void applyCull() const;

    std::vector<std::uint32_t> values_;
};

// The bits of a float, as Direct3D stores float-valued states.
std::uint32_t floatBits(float value);
float bitsFloat(std::uint32_t bits);

} // namespace gfx
