#pragma once

#include "Image.h"

namespace content {

// 64 x 64 RGBA particle images: a round puff whose alpha falls to nothing at the rim, so a camera-
// facing quad shows no edge. Smoke is a soft grey cloud, dust a ragged brown one, a spark a small hot
// core with a glow.
Image makeSmokeParticle();
Image makeDustParticle();
Image makeSparkParticle();

} // namespace content
