#pragma once

class skEvaluator;
class skFrame;

// The chain of running script methods of one call from the host. The host makes
// a fresh context with no frame for each call it makes into a script; calls
// made from script code pass the caller's context on.
class skCallContext {
public:
    explicit skCallContext(skEvaluator& evaluator) noexcept : evaluator_(&evaluator) {}
    skCallContext(const skCallContext&) = delete;
    skCallContext& operator=(const skCallContext&) = delete;

    skEvaluator& evaluator() const noexcept { return *evaluator_; }
    // The innermost running frame; null when no script method runs.
    skFrame* topFrame() const noexcept { return top_; }

private:
    friend class skFrame;

    skEvaluator* evaluator_;
    skFrame* top_ = nullptr;
};
