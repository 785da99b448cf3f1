#pragma once

#include <string_view>

namespace content {

// A tiny built-in font of block letters on a 5 x 7 grid, enough for the menu's button words.
inline constexpr int glyphColumns = 5;
inline constexpr int glyphRows = 7;
// Empty columns between two letters.
inline constexpr int glyphGap = 1;

// Whether the block at (column, row) of the letter is filled. Throws std::out_of_range for a letter
// the font does not have, so a new word fails loudly instead of drawing blanks.
bool glyphBlock(char letter, int column, int row);

// Width of a word in blocks, gaps included.
int wordColumns(std::string_view word);

} // namespace content
