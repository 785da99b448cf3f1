#pragma once
// Sampler states by their Direct3D numbers, one GL sampler object per texture unit. Effect files
// cannot declare sampler states, so samplers start with trilinear filtering rather than Direct3D's
// point sampling; addressing starts as Direct3D's (wrap).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace gfx {

class SamplerStates {
public:
    void create(int samplerCount, int maxAnisotropy);
    void release();

    // False for a sampler or state number out of range.
    bool set(unsigned sampler, unsigned type, std::uint32_t value);
    std::uint32_t get(unsigned sampler, unsigned type) const;

private:
    using Values = std::array<std::uint32_t, 14>;
    void apply(unsigned sampler, unsigned type) const;
    void applyFilters(unsigned sampler) const;

    std::vector<GLuint> samplers_;
    std::vector<Values> values_;
    int maxAnisotropy_ = 1;
};

} // namespace gfx
