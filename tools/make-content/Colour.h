#pragma once

#include "Shaping.h"

namespace content {

// A linear RGB colour with channels in 0..1.
struct Colour {
    double r;
    double g;
    double b;
};

inline Colour mix(const Colour& from, const Colour& to, double amount)
{
    return {lerp(from.r, to.r, amount), lerp(from.g, to.g, amount), lerp(from.b, to.b, amount)};
}

inline Colour scaled(const Colour& colour, double factor)
{
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

} // namespace content
