#pragma once

#include "simscript/skText.h"

// Receives the evaluator's trace text (script trace() calls and method tracing).
class skTraceSink {
public:
    virtual ~skTraceSink() = default;
    virtual void write(const skText& text) = 0;
};
