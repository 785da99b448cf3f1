#include "LatticeHash.h"

namespace content {
namespace {

// An integer finaliser with good avalanche: every input bit flips about half of the output bits.
std::uint32_t mix(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}

} // namespace

std::uint32_t latticeHash(std::uint32_t seed, std::int32_t x, std::int32_t y)
{
    const std::uint32_t row = mix(static_cast<std::uint32_t>(y) + 0x9e3779b9u);
    return mix(seed ^ mix(static_cast<std::uint32_t>(x) ^ row));
}

double latticeValue(std::uint32_t seed, std::int32_t x, std::int32_t y)
{
    // 24 bits convert to a double exactly, so no rounding mode can change the result.
    return static_cast<double>(latticeHash(seed, x, y) >> 8) / 16777215.0;
}

} // namespace content
