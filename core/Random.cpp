/*
 * rand() mod 10000 is scaled to a factor from 0 to 0.9999 of the range. randomTriple applies this
 * to each component.
 */
#include "core/Random.h"

#include <cstdlib>

float randomRange(float lo, float hi) {
    if (lo >= hi) return lo;
    return lo + (hi - lo) * (static_cast<float>(std::rand() % 10000) * 0.0001f);
}

void randomTriple(const float lo[3], const float hi[3], float out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = randomRange(lo[i], hi[i]);
}
