#pragma once

// lo + (hi - lo) * ((rand() mod 10000) * 0.0001); lo itself when lo >= hi.
float randomRange(float lo, float hi);

// randomRange per component of three floats.
void randomTriple(const float lo[3], const float hi[3], float out[3]);
