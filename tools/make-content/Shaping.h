#pragma once

#include <cmath>

// Shaping curves built from plain arithmetic only: the results must not depend on a maths library.
namespace content {

inline double clamp01(double value)
{
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

inline double lerp(double from, double to, double amount)
{
    return from + (to - from) * amount;
}

// Cubic ease between edge0 and edge1, 0 below and 1 above.
inline double smoothstep(double edge0, double edge1, double value)
{
    const double t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Quintic ease of 0..1 whose first and second derivatives vanish at both ends, so noise built on it
// has no creases at lattice lines.
inline double quinticFade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// A smooth wave of period 1: 1 at whole numbers, falling to 0 halfway between them.
// floor and fabs are exact, unlike the trigonometric functions.
inline double wave(double phase)
{
    const double triangle = std::fabs(2.0 * (phase - std::floor(phase)) - 1.0);
    return smoothstep(0.0, 1.0, triangle);
}

} // namespace content
