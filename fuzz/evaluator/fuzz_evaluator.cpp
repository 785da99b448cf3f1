// Reads arbitrary bytes as a script file and runs its method "main" (then
// every other method once) under a budget. Script errors are expected; the
// sanitizers look for everything else. A debug hook enforces the budget: it
// stops any method after a fixed number of statements or loop passes, and
// when a local text grows past a size that would only exhaust memory.

#include "simscript/skCallContext.h"
#include "simscript/skDebugHook.h"
#include "simscript/skEvaluator.h"
#include "simscript/skException.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"
#include "simscript/skNodeObject.h"
#include "simscript/skNodeReader.h"
#include "simscript/skTraceSink.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int stepBudget = 20000;
constexpr int longestText = 1 << 16;

class Budget : public skDebugHook, public skTraceSink {
public:
    bool statementReached(skFrame& frame, skAstKind) override { return step(frame); }
    bool listFinished(skFrame& frame) override { return step(frame); }
    bool errorRaised(skFrame*, const skException&) override { return true; }
    void breakpointReached(skFrame*) override {}
    void write(const skText&) override {}

    int steps = 0;

private:
    bool step(skFrame& frame)
    {
        if (++steps > stepBudget)
            return false;
        const skLocals& locals = frame.locals();
        for (int i = 0; i < locals.count(); ++i)
            if (locals.valueAt(i).kind() == skValue::Kind::String && locals.valueAt(i).textValue().length() > longestText)
                return false;
        return true;
    }
};

void call(skNodeObject& script, skEvaluator& evaluator, const skText& name)
{
    skCallContext context(evaluator);
    skValue result;
    skValist arguments;
    arguments.append(skValue(1));
    arguments.append(skValue("two"));
    try {
        script.callMethod(name, arguments, result, context);
    } catch (const skException&) {
    } catch (const skBoundsException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<skNode> root;
    try {
        root = skNodeReader::read(skText(reinterpret_cast<const char*>(data), int(size)), "fuzz");
    } catch (const skTreeNodeReaderException&) {
        return 0;
    }
    Budget budget;
    skEvaluator evaluator;
    evaluator.setDebugHook(&budget);
    evaluator.setTraceSink(&budget);
    skNodeObject script(skText("fuzz"), root.release(), true);
    evaluator.addGlobal(skText("G"), skValue(&script, false));
    call(script, evaluator, skText("main"));
    for (int i = 0; i < script.node()->numChildren() && budget.steps <= stepBudget; ++i)
        call(script, evaluator, script.node()->child(i)->label());
    return 0;
}
