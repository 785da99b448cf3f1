#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/orval-check/ScriptFile.h"

class skAstNode;

// What one parsed method uses: its calls, the names it reads, and the names that are its own locals.
// Lines stay as the parser counts them (from 0).
struct MethodNames {
    std::vector<ScriptCall> calls;
    std::vector<ScriptNameRead> reads;
    std::set<std::string> locals;
};

// Walks a parsed method in tree order.
void collectMethodNames(const skAstNode* node, MethodNames& names);
