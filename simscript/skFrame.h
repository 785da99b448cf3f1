#pragma once

#include "simscript/skCallContext.h"
#include "simscript/skText.h"

class skLocals;
class skNode;
class skObject;
class skValue;

// One running method (or evaluated expression). Frames live on the native stack:
// constructing one pushes it on its context, destroying it pops it, so every
// exit path, exceptions included, restores the context.
class skFrame {
public:
    skFrame(const skText& location, skObject* self, skLocals& locals, skValue& result, skCallContext& context) noexcept
        : location_(location), self_(self), locals_(&locals), result_(&result), context_(&context),
          parent_(context.top_)
    {
        context.top_ = this;
    }
    skFrame(const skFrame&) = delete;
    skFrame& operator=(const skFrame&) = delete;
    ~skFrame() { context_->top_ = parent_; }

    // The object's location, a colon and the method name.
    const skText& location() const noexcept { return location_; }
    // Line of the statement being executed, counted from 0; 0 before the first.
    int line() const noexcept { return line_; }
    void setLine(int line) noexcept { line_ = line; }
    // Null only for evaluated expressions.
    skObject* self() const noexcept { return self_; }
    // What self's fieldNode() answers, asked once per frame (skEvaluatorInline.h).
    const skNode* selfFieldNode() const;
    skLocals& locals() const noexcept { return *locals_; }
    // Where return and call statements store the method's value.
    skValue& result() const noexcept { return *result_; }
    skCallContext& context() const noexcept { return *context_; }
    // The frame that was on top before this one; null for the outermost.
    skFrame* parent() const noexcept { return parent_; }

private:
    const skText& location_;
    int line_ = 0;
    skObject* self_;
    mutable const skNode* selfFieldNode_ = nullptr;
    mutable bool selfFieldNodeKnown_ = false;
    skLocals* locals_;
    skValue* result_;
    skCallContext* context_;
    skFrame* parent_;
};
