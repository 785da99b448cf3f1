#pragma once

#include "simscript/skNodeObject.h"

class skCallContext;

// A script read from a tree-node file: the root node's children are the
// script's fields and methods. The location is the path as given.
class skFileObject : public skNodeObject {
public:
    // Throws skTreeNodeReaderException for a format error; a file that cannot
    // be opened gives an object with an empty node (no fields, no methods).
    skFileObject(const skText& path, skCallContext& context);

    const skNode* viewedField(const skText& name) const override;
    const skKnownMethod* knownMethod(const skText& name) const override;
};
