#pragma once

#include <vector>

#include "tools/orval-check/ScriptFile.h"

class skAstNode;

// Every call in a parsed method, in tree order; lines stay as the parser counts them (from 0).
void collectCalls(const skAstNode* node, std::vector<ScriptCall>& calls);
