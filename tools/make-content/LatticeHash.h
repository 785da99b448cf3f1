#pragma once

#include <cstdint>

namespace content {

// The tool's only source of randomness. It is stateless: the value at a lattice point depends on the
// seed and the point alone, so every image comes out byte for byte the same on every machine and
// whatever order its texels are computed in.
std::uint32_t latticeHash(std::uint32_t seed, std::int32_t x, std::int32_t y);

// latticeHash scaled to 0..1.
double latticeValue(std::uint32_t seed, std::int32_t x, std::int32_t y);

} // namespace content
