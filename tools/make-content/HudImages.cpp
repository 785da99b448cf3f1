/*
 * Draws the heads-up display's RGBA images one texel at a time: a crosshair whose white strokes
 * carry a one-pixel black outline, a red full-screen flash that grows more opaque away from the
 * centre, and a translucent panel with a lighter one-pixel border. Each maker sizes its image,
 * sets every texel once and returns it.
 */
#include "HudImages.h"

#include "Shaping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {
namespace {

constexpr int crosshairSize = 32;
constexpr int hurtSize = 128;
constexpr int panelWidth = 256;
constexpr int panelHeight = 64;

// The white strokes: two-pixel ticks on the middle row and column, and the centre.
bool onCrosshair(int x, int y)
{
    // Folds the 32 columns onto distance from the middle: columns 15 and 16 give 0, 14 and 17 give
    // 1, column 20 gives 4. So the ticks (dy 4..11) cover rows 4..11 and 20..27, and the dot is
    // the 2 x 2 block at 15..16.
    const int dx = std::abs(2 * x + 1 - crosshairSize) / 2; // 0 for the two middle columns
    const int dy = std::abs(2 * y + 1 - crosshairSize) / 2;
    const bool vertical = dx == 0 && dy >= 4 && dy <= 11;
    const bool horizontal = dy == 0 && dx >= 4 && dx <= 11;
    const bool dot = dx == 0 && dy == 0;
    return vertical || horizontal || dot;
}

bool nearCrosshair(int x, int y)
{
    // True when the texel or any of its eight in-bounds neighbours is on a stroke; makeCrosshair
    // tests onCrosshair first, so this only picks out the outline ring.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (x + ox >= 0 && y + oy >= 0 && x + ox < crosshairSize && y + oy < crosshairSize &&
                onCrosshair(x + ox, y + oy))
                return true;
    return false;
}

} // namespace

Image makeCrosshair()
{
    Image image(crosshairSize, crosshairSize, 4);
    for (int y = 0; y < crosshairSize; ++y)
        for (int x = 0; x < crosshairSize; ++x) {
            if (onCrosshair(x, y))
                image.setColour(x, y, {1.0, 1.0, 1.0}, 0.95);
            else if (nearCrosshair(x, y))
                image.setColour(x, y, {0.0, 0.0, 0.0}, 0.6);
            else
                image.setColour(x, y, {0.0, 0.0, 0.0}, 0.0);
        }
    return image;
}

Image makeHurtFlash()
{
    Image image(hurtSize, hurtSize, 4);
    const double centre = hurtSize / 2.0;
    for (int y = 0; y < hurtSize; ++y)
        for (int x = 0; x < hurtSize; ++x) {
            // dx and dy run from -1 to 1 across the image, so edge is about 1 at the middle of
            // each side and about 1.39 in the corners; alpha climbs from 0.22 at the centre to
            // 0.72 from radius 1.2 outwards.
            const double dx = (x + 0.5 - centre) / centre;
            const double dy = (y + 0.5 - centre) / centre;
            const double edge = std::sqrt(dx * dx + dy * dy);
            image.setColour(x, y, {0.85, 0.04, 0.02}, 0.22 + 0.5 * smoothstep(0.35, 1.2, edge));
        }
    return image;
}

Image makeHudPanel()
{
    Image image(panelWidth, panelHeight, 4);
    for (int y = 0; y < panelHeight; ++y)
        for (int x = 0; x < panelWidth; ++x) {
            const bool rim = x == 0 || y == 0 || x == panelWidth - 1 || y == panelHeight - 1;
            if (rim)
                image.setColour(x, y, {0.70, 0.75, 0.82}, 0.5);
            else
                image.setColour(x, y, mix({0.06, 0.08, 0.11}, {0.02, 0.03, 0.05}, y / double(panelHeight - 1)), 0.55);
        }
    return image;
}

} // namespace content
