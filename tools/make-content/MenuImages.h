#pragma once

#include "Image.h"

#include <string_view>

namespace content {

// 512 x 512 RGBA, opaque: a calm dark gradient with a faint diagonal lattice.
Image makeMenuBack();

// 256 x 64 RGBA: a rounded rectangle, transparent around it, with the word in block letters; the
// hover variant is brighter.
Image makeButton(std::string_view word, bool hover);

} // namespace content
