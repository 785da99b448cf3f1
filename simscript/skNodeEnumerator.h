#pragma once

#include "simscript/skIterator.h"
#include "simscript/skNode.h"
#include "simscript/skObject.h"
#include "simscript/skText.h"

// Walks a node's children (all of them, or those labelled like the qualifier),
// delivering a view of each. As a script object it answers "next" and "reset".
// It holds the node itself, so it stays valid after the view it came from is gone.
class skNodeEnumerator : public skObject, public skIterator {
public:
    // node may be null (nothing to walk); depth is the node's depth in its tree.
    skNodeEnumerator(skNode* node, int depth, const skText& qualifier);
    ~skNodeEnumerator() override;

    bool next(skValue& value) override;
    void reset();

    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override;

private:
    bool matches(const skNode& child) const;
    void seekFrom(int index);

    skNode* node_;
    int depth_;
    skText qualifier_;
    int cursor_ = 0;
};
