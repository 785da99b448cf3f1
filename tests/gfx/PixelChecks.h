#pragma once
// Tolerant pixel comparisons for rendering tests (never byte-exact).
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orval::test {

inline int channel(std::uint32_t argb, int shift)
{
    return int((argb >> shift) & 0xff);
}

// Each of the four channels within `tolerance`.
inline bool pixelNear(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    for (const int shift : {0, 8, 16, 24})
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return false;
    return true;
}

inline bool allPixelsNear(const std::vector<std::uint32_t>& pixels, std::uint32_t expected, int tolerance)
{
    for (const std::uint32_t pixel : pixels)
        if (!pixelNear(pixel, expected, tolerance))
            return false;
    return true;
}

} // namespace orval::test
