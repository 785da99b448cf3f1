#pragma once

#include "simscript/skAstNode.h"

class skException;
class skFrame;

// An observer a debugger attaches to the evaluator. Without one attached the
// evaluator does no work for it at all.
class skDebugHook {
public:
    virtual ~skDebugHook() = default;

    // Before each statement of every statement list. False: the statement is not
    // run and the list stops as if by return.
    virtual bool statementReached(skFrame& frame, skAstKind kind) = 0;
    // After each statement list, however it ended. False: the list reports return.
    virtual bool listFinished(skFrame& frame) = 0;
    // For every runtime error and failed parse; frame may be null for a parse
    // asked for outside any running method. True: the error is thrown; false:
    // execution goes on after the failing step.
    virtual bool errorRaised(skFrame* frame, const skException& error) = 0;
    // A script called Interpreter.breakpoint(); frame may be null.
    virtual void breakpointReached(skFrame* frame) = 0;
};
