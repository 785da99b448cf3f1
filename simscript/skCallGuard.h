#pragma once

// The evaluator's guard on nested calls, for its own source files only.

#include "simscript/skEvaluator.h"
#include "simscript/skException.h"
#include "simscript/skFrame.h"
#include "simscript/skStackLimit.h"

// Counts nested method calls and keeps the native stack from running out: the
// outermost call fixes how far down the stack script calls may go.
class skEvaluator::CallGuard {
public:
    CallGuard(skEvaluator& evaluator, skCallContext& context) : evaluator_(evaluator)
    {
        const char* const here = static_cast<const char*>(__builtin_frame_address(0));
        if (evaluator.callDepth_ == 0)
            evaluator.stackLimit_ = skLowestCallAddress(here);
        if (evaluator.callDepth_ >= maxCallDepth || here < evaluator.stackLimit_) {
            refuse(context);
            return;
        }
        ++evaluator.callDepth_;
        entered_ = true;
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    ~CallGuard()
    {
        if (entered_)
            --evaluator_.callDepth_;
    }

    bool entered() const noexcept { return entered_; }

private:
    void refuse(skCallContext& context)
    {
        if (skFrame* caller = context.topFrame())
            evaluator_.runtimeError(*caller, skText::fromStatic(callDepthMessage));
        else
            throw skRuntimeException(skText(), 0, skText::fromStatic(callDepthMessage));
    }

    skEvaluator& evaluator_;
    bool entered_ = false;
};
