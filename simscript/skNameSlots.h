#pragma once

#include "simscript/skAstNode.h"

#include <cstdint>

// What the evaluator stores in a name's slot in the tree (skAstIdPart::nameSlot,
// the loop variables' slots) once it has seen the name: the kind of name, and
// for plain names the position where it was last found among the locals (>= 0).
namespace skNameSlot {

constexpr std::int32_t unresolved = skAstUnresolved;
constexpr std::int32_t plain = -2;  // a plain name not yet found among the locals
constexpr std::int32_t trueName = -3;
constexpr std::int32_t falseName = -4;
constexpr std::int32_t nullName = -5;
constexpr std::int32_t selfName = -6;
constexpr std::int32_t indirect = -7;  // starts with "@"

inline bool isPlain(std::int32_t slot) noexcept
{
    return slot >= 0 || slot == plain;
}

}  // namespace skNameSlot
