#pragma once

#include "simscript/skAstNode.h"
#include "simscript/skText.h"

#include <cstdint>
#include <memory>

// A parsed method as an object keeps it for its calls: the tree, and the
// location its frames report (the object's location, ":" and the name).
struct skKnownMethod {
    std::shared_ptr<const skAstMethod> tree;
    skText location;
};
