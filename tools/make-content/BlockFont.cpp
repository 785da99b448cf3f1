/*
 * Draws menu words from a fixed table of block letters: glyphBlock finds a letter by linear search
 * and reads one cell of its 5 x 7 picture, and wordColumns gives the width a word needs in blocks.
 */
#include "BlockFont.h"

#include <array>
#include <stdexcept>
#include <string>

namespace content {
namespace {

// One letter's picture, top row first, with '#' for a filled block and '.' for an empty one.
struct Glyph {
    char letter;
    std::array<std::string_view, glyphRows> rows;
};

constexpr std::array glyphs{
    Glyph{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Glyph{'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    Glyph{'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    Glyph{'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    Glyph{'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    Glyph{'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    Glyph{'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    Glyph{'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    Glyph{'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    Glyph{'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    Glyph{'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    Glyph{'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    Glyph{'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    Glyph{'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    Glyph{'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    Glyph{'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    Glyph{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

// Returns the first table entry for the letter; the match is exact, so a lower-case letter also
// throws.
const Glyph& glyphFor(char letter)
{
    for (const Glyph& glyph : glyphs)
        if (glyph.letter == letter)
            return glyph;
    throw std::out_of_range(std::string("the block font has no letter '") + letter + "'");
}

} // namespace

bool glyphBlock(char letter, int column, int row)
{
    // Both at calls throw std::out_of_range for a row or column outside the picture; a negative
    // index turns into a huge size_t and throws too.
    return glyphFor(letter).rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) == '#';
}

int wordColumns(std::string_view word)
{
    // Without this, an empty word would get (0 - 1) gaps and a width of -1.
    if (word.empty())
        return 0;
    const int letters = static_cast<int>(word.size());
    // For example, PLAY has 4 letters: 4 * 5 + 3 * 1 = 23 columns.
    return letters * glyphColumns + (letters - 1) * glyphGap;
}

} // namespace content
