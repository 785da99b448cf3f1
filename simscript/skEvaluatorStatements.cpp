/*
 * Runs the statements of a method body. executeList walks a list, records each statement's line on
 * the frame and passes it to execute, which dispatches by kind to an assignment, a call, an if, a
 * switch or a loop; those handlers call executeList again for their blocks. Any outcome other than
 * Continue stops the enclosing list at once and travels up until a loop turns Break into Continue
 * or the caller sees Return. The frame holds the running line, the locals that loop variables are
 * written into, and the result slot that calls and return fill.
 */
#include "simscript/skDebugHook.h"
#include "simscript/skEvaluator.h"
#include "simscript/skEvaluatorInline.h"
#include "simscript/skFrame.h"
#include "simscript/skIterator.h"
#include "simscript/skLocals.h"

// Statement execution. Each statement reports an outcome: go on, return or
// break. Loops absorb break; if and switch pass it on to the enclosing loop or
// method.

skEvaluator::Outcome skEvaluator::executeList(skFrame& frame, const skAstList& list)
{
    // The hook is checked once per list, so the plain loop below does no hook test per statement.
    if (debugHook_)
        return executeListHooked(frame, list);
    for (const skAstNode* statement : list) {
        // The line is stored before the statement runs, so the frame names the statement in
        // progress.
        frame.setLine(statement->line());
        const Outcome outcome = execute(frame, *statement);
        if (outcome != Continue)
            return outcome;
    }
    return Continue;
}

skEvaluator::Outcome skEvaluator::executeListHooked(skFrame& frame, const skAstList& list)
{
    Outcome outcome = Continue;
    for (const skAstNode* statement : list) {
        frame.setLine(statement->line());
        // A hook that answers false ends the method as a Return, before this statement runs.
        if (debugHook_ && !debugHook_->statementReached(frame, statement->kind())) {
            outcome = Return;
            break;
        }
        outcome = execute(frame, *statement);
        if (outcome != Continue)
            break;
    }
    // listFinished is asked even after a break or return, and a false answer turns any outcome
    // into Return.
    if (debugHook_ && !debugHook_->listFinished(frame))
        outcome = Return;
    return outcome;
}

skEvaluator::Outcome skEvaluator::execute(skFrame& frame, const skAstNode& statement)
{
    switch (statement.kind()) {
    case skAstKind::Assign:
        assign(frame, *statement.as<skAstAssign>());
        return Continue;
    case skAstKind::CallStatement:
        // The call's value overwrites the frame's result and is not otherwise used here.
        frame.result() = evaluateChain(frame, *statement.as<skAstCallStatement>()->call());
        return Continue;
    case skAstKind::If:
        return executeIf(frame, *statement.as<skAstIf>());
    case skAstKind::While:
        return executeWhile(frame, *statement.as<skAstWhile>());
    case skAstKind::Return:
        // A return with no value leaves the result as earlier statements set it, for example the
        // value of the last call statement.
        if (const skAstNode* value = statement.as<skAstReturn>()->value())
            frame.result() = evaluate(frame, *value);
        return Return;
    case skAstKind::Break:
        return Break;
    case skAstKind::Switch:
        return executeSwitch(frame, *statement.as<skAstSwitch>());
    case skAstKind::Foreach:
        return executeForeach(frame, *statement.as<skAstForeach>());
    case skAstKind::For:
        return executeFor(frame, *statement.as<skAstFor>());
    // Kinds not listed have no effect here and never stop the list.
    default:
        return Continue;
    }
}

skEvaluator::Outcome skEvaluator::executeIf(skFrame& frame, const skAstIf& statement)
{
    if (test(frame, *statement.condition()))
        return executeList(frame, *statement.thenBlock());
    if (const skAstList* elseBlock = statement.elseBlock())
        return executeList(frame, *elseBlock);
    return Continue;
}

skEvaluator::Outcome skEvaluator::executeWhile(skFrame& frame, const skAstWhile& statement)
{
    Outcome outcome = Continue;
    while (test(frame, *statement.condition())) {
        outcome = executeList(frame, *statement.body());
        if (outcome != Continue)
            break;
    }
    // Return passes up unchanged so the whole method stops.
    return outcome == Break ? Continue : outcome;
}

// The first case whose value equals the selector runs (case value on the left);
// later cases are not evaluated and nothing falls through.
skEvaluator::Outcome skEvaluator::executeSwitch(skFrame& frame, const skAstSwitch& statement)
{
    // The selector is evaluated once; each case value is evaluated only when reached, in order.
    const skValue selector = evaluate(frame, *statement.selector());
    for (const skAstNode* item : *statement.cases()) {
        const skAstCase& candidate = *item->as<skAstCase>();
        if (evaluate(frame, *candidate.value()) == selector)
            return executeList(frame, *candidate.body());
    }
    if (const skAstList* defaultBody = statement.defaultBody())
        return executeList(frame, *defaultBody);
    return Continue;
}

skEvaluator::Outcome skEvaluator::executeForeach(skFrame& frame, const skAstForeach& statement)
{
    skText storage;
    // storage holds the name when resolveName has to build it, so it is declared first and
    // outlives the loop.
    const skText& variable = resolveName(frame, statement.variable(), statement.variableSlot, storage);
    const skValue collection = evaluate(frame, *statement.collection());
    // A value that is not an object is a runtime error, and the statement is skipped when a debug
    // hook lets execution go on.
    skObject* const object = objectOf(collection);
    if (!object) {
        runtimeError(frame, skText::fromStatic("Cannot apply foreach to a non-executable object\n"));
        return Continue;
    }
    const std::unique_ptr<skIterator> iterator =
        statement.qualifier().empty() ? object->makeIterator() : object->makeIterator(statement.qualifier());
    if (!iterator) {
        runtimeError(frame, skText::fromStatic("Object could not create an iterator, in a foreach statement\n"));
        return Continue;
    }
    // One hint, shared by every pass, is handed to each set of the variable.
    std::int32_t hint = -1;
    Outcome outcome = Continue;
    skValue item;
    // next runs before the outcome is checked, so a pass that ends in Break or Return still draws
    // one more item, which is dropped.
    while (iterator->next(item) && outcome == Continue) {
        frame.locals().set(variable, item, hint);
        // With no body the collection is still walked and the variable set to each item.
        if (const skAstList* body = statement.body())
            outcome = executeList(frame, *body);
    }
    return outcome == Break ? Continue : outcome;
}

skEvaluator::Outcome skEvaluator::executeFor(skFrame& frame, const skAstFor& statement)
{
    skText storage;
    const skText& variable = resolveName(frame, statement.variable(), statement.variableSlot, storage);
    // Start, end and step are evaluated once, in this order, each turned into an Int by asInt.
    const int start = evaluate(frame, *statement.start()).asInt();
    const int end = evaluate(frame, *statement.end()).asInt();
    const int step = statement.step() ? evaluate(frame, *statement.step()).asInt() : 1;
    // Equal bounds run no pass and raise no error, whatever the step.
    if (start == end)
        return Continue;
    // The sign of the step picks the direction and the bounds must agree: start 10, end 0, step 1
    // is an error rather than an empty loop.
    if (step >= 1) {
        if (start < end)
            return runCountedLoop(frame, statement, variable, start, end, step);
        runtimeError(frame, skText::fromStatic("End value is not greater than the start value in a for statement\n"));
    } else if (step == 0) {
        runtimeError(frame, skText::fromStatic("Cannot use a zero step increment in a for statement\n"));
    } else {
        if (end < start)
            return runCountedLoop(frame, statement, variable, start, end, step);
        runtimeError(frame, skText::fromStatic("Start value is not greater than the end value in a for statement\n"));
    }
    return Continue;
}

// The loop keeps its own counter (wide, so a large step cannot overflow it);
// the variable gets a fresh copy before each pass.
skEvaluator::Outcome skEvaluator::runCountedLoop(skFrame& frame, const skAstFor& statement, const skText& variable,
                                                 std::int64_t start, std::int64_t end, std::int64_t step)
{
    std::int32_t hint = -1;
    Outcome outcome = Continue;
    // Example: start 0, end 10, step 3 runs passes 0, 3, 6 and 9; counter 12 fails the test. Each
    // stored counter is strictly between the Int bounds' range, so int(counter) cannot overflow.
    for (std::int64_t counter = start; step > 0 ? counter < end : counter > end; counter += step) {
        frame.locals().set(variable, skValue(int(counter)), hint);
        outcome = executeList(frame, *statement.body());
        if (outcome != Continue)
            break;
    }
    return outcome == Break ? Continue : outcome;
}
