#pragma once

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skException.h"
#include "simscript/skNodeObject.h"
#include "simscript/skNodeReader.h"
#include "simscript/skTraceSink.h"

#include <memory>
#include <string>

// Runs methods of a script given as tree-node text (the children of one root
// node, located at "t") and reports what they traced, or how they failed.
class ScriptRunner : public skTraceSink {
public:
    explicit ScriptRunner(const std::string& children)
        : script_(skText("t"), skNodeReader::read(skText(("T {\n" + children + "\n}").c_str()), "t").release(),
                  true)
    {
        evaluator.setTraceSink(this);
    }

    void write(const skText& text) override { traced_ += text.c_str(); }

    // The trace, then "runtime: ", "parse: " or "bounds: " and the display text
    // of an error that escaped, or "unhandled" when no method answered.
    std::string call(const char* method, const skValist& arguments = skValist())
    {
        skCallContext context(evaluator);
        skValue result;
        try {
            if (!script_.callMethod(skText(method).interned(), arguments, result, context))
                traced_ += "unhandled";
        } catch (const skRuntimeException& error) {
            traced_ += std::string("runtime: ") + error.displayText().c_str();
        } catch (const skParseException& error) {
            traced_ += std::string("parse: ") + error.displayText().c_str();
        } catch (const skBoundsException& error) {
            traced_ += std::string("bounds: ") + error.message().c_str();
        }
        lastResult = result;
        std::string traced;
        traced.swap(traced_);
        return traced;
    }

    skNodeObject& script() { return script_; }

    skEvaluator evaluator;
    skValue lastResult;

private:
    skNodeObject script_;
    std::string traced_;
};
