#pragma once

#include "Image.h"
#include "XFileText.h"

#include <filesystem>
#include <ostream>

namespace content {

// The demo game's walking figure: a skinned body of seven bones (hips, spine, head, two arms, two
// legs), about 7 units tall, standing on y = 0 and facing +z, with three animation sets: "idle" on
// track 0, "walk" on track 1 and "die" on track 2, a fall that ends lying still.
XFile makeFigure();

// The figure's head zone for hit tests: a box as wide and deep as the body's bounds over the height of
// its head, unskinned, without animation. A guard's script keeps it on its guard, so that a head shot
// is told apart from a body shot.
XFile makeFigureHead();

// Its colour texture: skin, shirt, trousers and belt in four vertical bands.
Image makeFigureTexture();
// Its lightmap, which the pawn effect reads as the cloth mask: red where the cloth colour tints.
Image makeFigureClothMask();

// Writes models/figure.x, models/figure_head.x and textures/figure_lightmap.bmp under gameDir; the colour texture is part
// of the image set. Reports the first failure on `errors` and returns false.
bool writeFigure(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
