/*
 * Runs script text for the host: it parses a method or expression with its parser, then runs the
 * tree in a fresh frame under the call guard, binding arguments to parameter names. Errors go
 * through the attached debug hook, which may swallow them; the failing function then returns and
 * its caller goes on, so parse results can come back null and are checked. The evaluator also
 * registers itself as the global Interpreter and answers the field tracing, the settable field
 * debugBreak and the method breakpoint.
 */
#include "simscript/skEvaluator.h"

#include "simscript/skCallGuard.h"
#include "simscript/skDebugHook.h"
#include "simscript/skException.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"
#include "simscript/skTraceSink.h"

#include <iostream>

namespace {

// Built once, on the first call to names(), as interned texts.
struct EvaluatorNames {
    skText interpreter = skText("Interpreter").interned();
    skText tracing = skText("tracing").interned();
    skText debugBreak = skText("debugBreak").interned();
    skText breakpoint = skText("breakpoint").interned();
};

const EvaluatorNames& names()
{
    static const EvaluatorNames all;
    return all;
}

}  // namespace

skEvaluator::skEvaluator()
{
    // Makes the evaluator reachable from scripts under the name Interpreter.
    addGlobal(names().interpreter, skValue(this, false));
}

skEvaluator::~skEvaluator() = default;

// ---- globals

void skEvaluator::addGlobal(const skText& name, const skValue& value)
{
    globals_.insert(name.interned(), new skValue(value));
}

void skEvaluator::removeGlobal(const skText& name)
{
    globals_.remove(name);
}

bool skEvaluator::findGlobal(const skText& name, skValue& value) const
{
    const skValue* found = globals_.lookup(name);
    if (!found)
        return false;
    value = *found;
    return true;
}

// ---- tracing and errors

void skEvaluator::trace(const skText& text)
{
    if (traceSink_) {
        traceSink_->write(text);
        return;
    }
    // Without a sink, text goes to standard output, flushed so it shows at once.
    std::cout << text;
    std::cout.flush();
}

void skEvaluator::runtimeError(skFrame& frame, const skText& message)
{
    skRuntimeException error(frame.location(), frame.line(), message);
    // A hook that answers false swallows the error: this returns, and the caller runs on after the
    // failing step.
    if (debugHook_ && !debugHook_->errorRaised(&frame, error))
        return;
    throw error;
}

void skEvaluator::raiseParseError(skCallContext& context)
{
    skParseException error(parser_.errors());
    if (debugHook_ && !debugHook_->errorRaised(context.topFrame(), error))
        return;
    throw error;
}

// ---- parsing

std::unique_ptr<skAstMethod> skEvaluator::parseMethod(const skText& location, const skText& text,
                                                      skCallContext& context)
{
    // A token that cannot continue the statements ends a complete method: the
    // method runs and everything from that token on is ignored.
    std::unique_ptr<skAstMethod> method = parser_.parseMethod(text, location);
    if (method)
        return method;
    // Reached on failure; when the hook swallows the error this yields null, which every caller
    // here checks.
    raiseParseError(context);
    return nullptr;
}

std::unique_ptr<skAstMethod> skEvaluator::parseMethod(const skText& location, std::span<const skText> parameters,
                                                      const skText& text, skCallContext& context)
{
    std::unique_ptr<skAstMethod> method = parseMethod(location, text, context);
    // Names given by the caller replace whatever parameter list the text had.
    if (method)
        method->setParameters(parameters);
    return method;
}

std::unique_ptr<skAstNode> skEvaluator::parseExpression(const skText& location, const skText& text,
                                                        skCallContext& context)
{
    std::unique_ptr<skAstNode> expression = parser_.parseExpression(text, location);
    if (expression)
        return expression;
    raiseParseError(context);
    return nullptr;
}

// ---- running

void skEvaluator::executeMethod(const skText& location, skObject* self, const skAstMethod& method,
                                const skValist& arguments, skValue& result, skCallContext& context)
{
    const CallGuard guard(*this, context);
    // Too deep a call: the guard has raised the error, or the hook swallowed it and the method is
    // skipped, leaving result as it was.
    if (!guard.entered())
        return;
    skLocals locals;
    skFrame frame(location, self, locals, result, context);
    if (const skAstList* parameters = method.parameters()) {
        // Binds the shorter of the two counts: three parameters and two arguments bind two,
        // leaving the third unset; surplus arguments are dropped.
        const int bound = parameters->size() < arguments.entries() ? parameters->size() : arguments.entries();
        for (int i = 0; i < bound; ++i)
            locals.bind((*parameters)[i]->as<skAstIdPart>()->name(), arguments[i]);
    }
    executeList(frame, *method.body());
}

void skEvaluator::executeText(const skText& location, skObject* self, const skText& text,
                              std::span<const skText> parameters, const skValist& arguments, skValue& result,
                              skCallContext& context, std::unique_ptr<skAstMethod>* method)
{
    std::unique_ptr<skAstMethod> tree = parseMethod(location, parameters, text, context);
    if (!tree)
        return;
    executeMethod(location, self, *tree, arguments, result, context);
    // The tree is handed out only after a run that did not throw; otherwise it is freed here.
    if (method)
        *method = std::move(tree);
}

void skEvaluator::evaluateText(const skText& location, skObject* self, const skText& text, skLocals& locals,
                               skValue& result, skCallContext& context)
{
    const std::unique_ptr<skAstNode> expression = parseExpression(location, text, context);
    if (!expression)
        return;
    // The frame uses the caller's locals, so the expression reads and may change them.
    skFrame frame(location, self, locals, result, context);
    result = evaluate(frame, *expression);
}

// ---- as a script object

bool skEvaluator::getField(const skText& name, const skText& attribute, skValue& value)
{
    if (name == names().tracing) {
        value.setBool(tracing_);
        return true;
    }
    return skObject::getField(name, attribute, value);
}

// "debugBreak" would trap into a native debugger and end a process without
// one; here it goes to the debug hook, when there is one, like "breakpoint".
bool skEvaluator::setField(const skText& name, const skText& attribute, const skValue& value)
{
    if (name == names().tracing) {
        tracing_ = value.asBool();
        return true;
    }
    if (name == names().debugBreak) {
        if (debugHook_)
            debugHook_->breakpointReached(nullptr);
        // Handled even with no hook, so the name never reaches the base object.
        return true;
    }
    return skObject::setField(name, attribute, value);
}

bool skEvaluator::callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context)
{
    if (name == names().breakpoint) {
        if (debugHook_)
            debugHook_->breakpointReached(context.topFrame());
        return true;
    }
    return skObject::callMethod(name, arguments, result, context);
}

void skEvaluator::listFields(skNameTable& fields) const
{
    // Only tracing is listed; debugBreak can be set but is not reported.
    fields.insert(names().tracing, new skValue(tracing_));
}
