/*
 * Renders the menu's RGBA images. The background is an opaque vertical gradient with faint
 * diagonal lines and darkened corners. For each button texel, makeButton takes a rounded-rectangle
 * signed distance from outlineDistance, turns it into alpha, and asks buttonColour for the colour,
 * which blends fill into border by that same distance and lays the word and its shadow over it
 * through onWord and the block font.
 */
#include "MenuImages.h"

#include "BlockFont.h"
#include "Shaping.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr int menuBackSize = 512;
constexpr int buttonWidth = 256;
constexpr int buttonHeight = 64;

struct ButtonStyle {
    Colour fillTop;
    Colour fillBottom;
    Colour border;
    Colour text;
};

constexpr ButtonStyle restingStyle{{0.22, 0.34, 0.52}, {0.10, 0.17, 0.30}, {0.52, 0.64, 0.82}, {0.86, 0.90, 0.96}};
constexpr ButtonStyle hoverStyle{{0.36, 0.54, 0.80}, {0.18, 0.32, 0.54}, {0.86, 0.93, 1.00}, {1.00, 1.00, 1.00}};

constexpr double buttonMargin = 3.0;
constexpr double cornerRadius = 16.0;
constexpr double borderWidth = 2.5;
constexpr double fillAlpha = 0.92;
constexpr int blockPixels = 5;
constexpr int shadowOffset = 2;

// Signed distance from the button's outline at pixel centre (x, y): negative inside.
double outlineDistance(int x, int y)
{
    // px and py measure how far the texel lies beyond the inner rectangle left once the corner
    // radius is taken off. The centre texel (127, 31) gives px -108.5 and py -12.5, so -12.5 - 16
    // = -28.5; texel (0, 31) gives 18.5 - 16 = 2.5, outside, in the 3-pixel margin.
    const double halfWidth = buttonWidth / 2.0 - buttonMargin;
    const double halfHeight = buttonHeight / 2.0 - buttonMargin;
    const double px = std::fabs(x + 0.5 - buttonWidth / 2.0) - (halfWidth - cornerRadius);
    const double py = std::fabs(y + 0.5 - buttonHeight / 2.0) - (halfHeight - cornerRadius);
    const double outsideX = std::max(px, 0.0);
    const double outsideY = std::max(py, 0.0);
    return std::sqrt(outsideX * outsideX + outsideY * outsideY) + std::min(std::max(px, py), 0.0) - cornerRadius;
}

// Whether pixel (x, y) falls on a block of the word whose top-left block starts at (originX, originY).
bool onWord(std::string_view word, int x, int y, int originX, int originY)
{
    const int column = (x - originX) / blockPixels;
    const int row = (y - originY) / blockPixels;
    // The x < originX and y < originY tests are needed because integer division truncates towards
    // zero: a pixel four to the left of the origin would otherwise fall in column 0.
    if (x < originX || y < originY || column >= wordColumns(word) || row >= glyphRows)
        return false;
    // Each letter takes glyphColumns block columns plus glyphGap empty ones, and a column in the
    // gap is never lit.
    const int cell = glyphColumns + glyphGap;
    const int letterColumn = column % cell;
    return letterColumn < glyphColumns && glyphBlock(word[static_cast<std::size_t>(column / cell)], letterColumn, row);
}

Colour buttonColour(const ButtonStyle& style, std::string_view word, int x, int y, double distance)
{
    const Colour fill = mix(style.fillTop, style.fillBottom, y / double(buttonHeight - 1));
    // 1 from 2.5 pixels inside the outline outwards and 0 deeper than 3.5, so the border blends
    // into the fill over one pixel.
    const double onBorder = smoothstep(-borderWidth - 1.0, -borderWidth, distance);
    const Colour body = mix(fill, style.border, onBorder);
    const int originX = (buttonWidth - wordColumns(word) * blockPixels) / 2;
    const int originY = (buttonHeight - glyphRows * blockPixels) / 2;
    if (onWord(word, x, y, originX, originY))
        return style.text;
    // The text is tested first, so the shadow (the same blocks moved 2 pixels right and down)
    // shows only where the word itself does not.
    if (onWord(word, x, y, originX + shadowOffset, originY + shadowOffset))
        return scaled(body, 0.45);
    return body;
}

} // namespace

Image makeMenuBack()
{
    Image image(menuBackSize, menuBackSize, 4);
    const double centre = menuBackSize / 2.0;
    for (int y = 0; y < menuBackSize; ++y)
        for (int x = 0; x < menuBackSize; ++x) {
            const Colour gradient = mix({0.09, 0.12, 0.20}, {0.02, 0.03, 0.06}, y / double(menuBackSize - 1));
            const double rising = wave((x + y) / 32.0);
            const double falling = wave((x - y) / 32.0);
            const double lattice = 1.0 + 0.06 * smoothstep(0.9, 1.0, std::max(rising, falling));
            const double dx = (x + 0.5 - centre) / centre;
            const double dy = (y + 0.5 - centre) / centre;
            // dx² + dy² is 0 at the centre and about 2 in the corners, so the corners end up 35%
            // darker.
            const double vignette = 1.0 - 0.35 * clamp01((dx * dx + dy * dy) / 2.0);
            image.setColour(x, y, scaled(gradient, lattice * vignette), 1.0);
        }
    return image;
}

Image makeButton(std::string_view word, bool hover)
{
    const ButtonStyle& style = hover ? hoverStyle : restingStyle;
    Image image(buttonWidth, buttonHeight, 4);
    for (int y = 0; y < buttonHeight; ++y)
        for (int x = 0; x < buttonWidth; ++x) {
            const double distance = outlineDistance(x, y);
            // One pixel of coverage ramp keeps the rounded corners smooth.
            const double coverage = clamp01(0.5 - distance);
            // Texels inside the border take the slightly translucent fill alpha; the border and
            // the edge ramp stay opaque apart from their coverage.
            const double inside = distance < -borderWidth ? fillAlpha : 1.0;
            image.setColour(x, y, buttonColour(style, word, x, y, distance), coverage * inside);
        }
    return image;
}

} // namespace content
