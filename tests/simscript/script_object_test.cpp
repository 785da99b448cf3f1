#include "ScriptRunner.h"

#include "simscript/skDebugHook.h"
#include "simscript/skFileObject.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(MethodCache, ParsesOnceAndKeepsTheTree)
{
    ScriptRunner runner("f [() { trace(1); }] main [() { f(); }]");
    const skText f = skText("f").interned();
    EXPECT_EQ(runner.script().cachedMethod(f), nullptr);
    EXPECT_EQ(runner.call("f"), "1\n");
    const skAstMethod* first = runner.script().cachedMethod(f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(runner.call("main"), "1\n");
    EXPECT_EQ(runner.script().cachedMethod(f), first);
}

TEST(MethodCache, FailedParseLeavesNothingAndParsesAgain)
{
    ScriptRunner runner("f [() { x = ; }]");
    const skText f = skText("f").interned();
    EXPECT_EQ(runner.call("f"), "parse: t:f:0:Parse error near \"\"\n");
    EXPECT_EQ(runner.script().cachedMethod(f), nullptr);
    EXPECT_EQ(runner.call("f"), "parse: t:f:0:Parse error near \"\"\n");
    EXPECT_EQ(runner.script().cachedMethod(f), nullptr);
}

TEST(MethodCache, RecursiveFirstCallKeepsOneTree)
{
    ScriptRunner runner("f [(n) { if (n > 0) { f(n - 1); } trace(n); }]");
    skValist arguments;
    arguments.append(skValue(2));
    EXPECT_EQ(runner.call("f", arguments), "0\n1\n2\n");
    EXPECT_NE(runner.script().cachedMethod(skText("f")), nullptr);
    EXPECT_EQ(runner.call("f", arguments), "0\n1\n2\n");
}

// Every a.m() or self[i].m() makes a new view of a; the tree parsed on the
// first call stays with m's node and serves them all.
TEST(MethodCache, ViewsOfAChildShareOneParse)
{
    ScriptRunner runner("a { m [() { trace(1); }] } main [() { a.m(); self[0].m(); for each a c in self { c.m(); } }]");
    const skNode& m = *runner.script().node()->findChild(skText("a"))->findChild(skText("m"));
    EXPECT_EQ(m.parsedMethod(), nullptr);
    EXPECT_EQ(runner.call("main"), "1\n1\n1\n");
    const std::shared_ptr<const skAstMethod> first = m.parsedMethod();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(runner.call("main"), "1\n1\n1\n");
    EXPECT_EQ(m.parsedMethod(), first);
}

TEST(MethodCache, FailedParseThroughAViewParsesAgain)
{
    ScriptRunner runner("a { m [() { x = ; }] } main [() { a.m(); }]");
    const skNode& m = *runner.script().node()->findChild(skText("a"))->findChild(skText("m"));
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(runner.call("main"), "parse: t:a:m:0:Parse error near \"\"\n");
        EXPECT_EQ(m.parsedMethod(), nullptr);
    }
}

TEST(Locals, FoundByAnySpellingOfTheirName)
{
    skLocals locals;
    locals.set(skText("speed"), skValue(3));
    const skValue* found = locals.find(skText("speed"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->asInt(), 3);
    EXPECT_EQ(locals.find(skText("speed").interned()), found);
    EXPECT_EQ(locals.find(skText("spee")), nullptr);
    EXPECT_EQ(locals.find(skText("never-interned-anywhere")), nullptr);
}

// Past a few dozen locals the search goes through an index; it must find
// every name, old and new, and refuse the others.
TEST(Locals, ManyLocalsAreAllFound)
{
    skLocals locals;
    const int count = 3 * skLocals::indexedFrom;
    for (int i = 0; i < count; ++i)
        locals.set("v" + skText::fromInt(i), skValue(i));
    locals.set(skText("v0"), skValue(-1));
    EXPECT_EQ(locals.count(), count);
    EXPECT_EQ(locals.find(skText("v0"))->asInt(), -1);
    for (int i = 1; i < count; ++i) {
        const skValue* found = locals.find("v" + skText::fromInt(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->asInt(), i);
    }
    EXPECT_EQ(locals.find("v" + skText::fromInt(count)), nullptr);
}

// The local hides nothing in the script: its tree reads as before.
TEST(Assignment, PlainNameThatIsNoFieldLeavesTheTreeAlone)
{
    ScriptRunner runner("a [1] main [() { x = 5; trace(x); }]");
    const auto written = [&runner] {
        std::ostringstream out;
        runner.script().node()->write(out);
        return out.str();
    };
    const std::string before = written();
    EXPECT_EQ(runner.call("main"), "5\n");
    EXPECT_EQ(written(), before);
}

// A field keeps an assigned number as a number until its text is needed; every
// reading (text, conversions, arithmetic, the written tree) must match the
// field that was given the same number's text.
struct NumberField {
    const char* value;
    const char* text;
};

class FieldNumbers : public testing::TestWithParam<NumberField> {};

TEST_P(FieldNumbers, ReadBackExactlyAsTheirText)
{
    const std::string value = GetParam().value;
    ScriptRunner runner("f [0] g [0] show [(x) { trace(x); trace(toInt(x)); trace(toFloat(x)); trace(x * 1); "
                        "trace(toChar(x)); trace(toBool(x)); trace(x = \"" +
                        std::string(GetParam().text) + "\"); }] main [() { f = " + value + "; g = toString(" +
                        value + "); show(f); show(g); }]");
    const std::string traced = runner.call("main");
    const std::size_t half = traced.size() / 2;
    EXPECT_EQ(traced.substr(0, half), traced.substr(half)) << traced;
    EXPECT_EQ(traced.substr(0, traced.find('\n')), GetParam().text);
    std::ostringstream written;
    runner.script().node()->child(0)->write(written);
    EXPECT_EQ(written.str(), "f [" + std::string(GetParam().text) + "] \n");
}

INSTANTIATE_TEST_SUITE_P(Table, FieldNumbers,
                         testing::Values(NumberField{"-42", "-42"}, NumberField{"3.0", "3.000000"},
                                         NumberField{"0 - 0.0", "0.000000"}, NumberField{"-(0.0)", "-0.000000"},
                                         NumberField{"0.1234567", "0.123457"}, NumberField{"16777217.0", "16777216.000000"},
                                         NumberField{"3e9", "3000000000.000000"},
                                         NumberField{"-3e9", "-3000000000.000000"},
                                         NumberField{"1e30", "1000000015047466219876688855040.000000"},
                                         NumberField{"1e39", "inf"}, NumberField{"0 - 1e39", "-inf"},
                                         NumberField{"2147483647 + 1", "-2147483648"}));

// A counter that only ever held numbers still reads and writes its text as the
// text round trip gives it.
TEST(FieldNumbers, CounterKeepsItsTextThroughManyWrites)
{
    ScriptRunner runner("counter [0] main [() { for i = 0 to 1000 { counter = counter + 0.5; } trace(counter); "
                        "counter = counter # \"\"; trace(counter + 1); }]");
    EXPECT_EQ(runner.call("main"), "500.000000\n501.000000\n");
}

// A field counted with and then renamed by the host is gone for the same
// sites, and is theirs again once it has its name back.
TEST(FieldNumbers, RenamedFieldIsNotFoundByTheSitesThatUsedIt)
{
    ScriptRunner runner("c [0] main [() { c = c + 1; trace(c); }]");
    EXPECT_EQ(runner.call("main"), "1.000000\n");
    skNode& field = *runner.script().node()->findChild(skText("c").interned());
    field.setLabel("d");
    EXPECT_EQ(runner.call("main"), "runtime: t:main:0-Field c not found\n");
    field.setLabel("c");
    EXPECT_EQ(runner.call("main"), "2.000000\n");
}

// An assignment that self refused once (a local was made) offers the name to
// self again as soon as self's node may have gained the field.
TEST(Assignment, RefusedNameIsOfferedAgainWhenTheTreeChanges)
{
    ScriptRunner runner("main [() { x = 1; }]");
    EXPECT_EQ(runner.call("main"), "");
    EXPECT_EQ(runner.call("main"), "");
    runner.script().node()->addChild(std::make_unique<skNode>(skText("x")));
    EXPECT_EQ(runner.call("main"), "");
    EXPECT_EQ(runner.script().node()->findChild(skText("x").interned())->text(), skText("1"));
}

TEST(Assignment, FieldGainedDuringALoopTakesTheLaterWrites)
{
    ScriptRunner runner("a { m [(root) { for i = 0 to 4 { y = i; if (i = 1) { root.a = root.b; } } }] } b { y [7] } "
                        "main [() { a.m(self); trace(a.y); }]");
    EXPECT_EQ(runner.call("main"), "3\n");
}

TEST(HostCalls, ResultKeepsWhatTheCallerPutThere)
{
    ScriptRunner runner("quiet [() { x = 1; }] loud [() { return 5; }]");
    skCallContext context(runner.evaluator);
    skValue result(7);
    runner.script().callMethod(skText("quiet"), skValist(), result, context);
    EXPECT_EQ(result.asInt(), 7);
    runner.script().callMethod(skText("loud"), skValist(), result, context);
    EXPECT_EQ(result.asInt(), 5);
    EXPECT_EQ(context.topFrame(), nullptr);
}

TEST(HostCalls, OtherScriptsThroughGlobals)
{
    ScriptRunner runner("main [() { trace(OTHER.value); trace(OTHER.twice(4)); OTHER.value = 9; }]");
    skNodeObject other(skText("o"),
                       skNodeReader::read(skText("O { value [3] twice [(n) { return n * 2; }] }"), "o").release(),
                       true);
    runner.evaluator.addGlobal(skText("OTHER"), skValue(&other, false));
    EXPECT_EQ(runner.call("main"), "3\n8\n");
    EXPECT_EQ(other.node()->findChild(skText("value"))->text(), skText("9"));
    runner.evaluator.removeGlobal(skText("OTHER"));
    EXPECT_EQ(runner.call("main"), "runtime: t:main:0-Field OTHER not found\n");
    skValue found;
    EXPECT_TRUE(runner.evaluator.findGlobal(skText("Interpreter"), found));
    EXPECT_EQ(found.object(), &runner.evaluator);
}

TEST(HostCalls, EvaluateTextUsesTheGivenLocals)
{
    skEvaluator evaluator;
    skCallContext context(evaluator);
    skLocals locals;
    locals.set(skText("x"), skValue(20));
    skValue result;
    evaluator.evaluateText(skText("expr"), nullptr, skText("= x * 2 + 2"), locals, result, context);
    EXPECT_EQ(result.kind(), skValue::Kind::Int);
    EXPECT_EQ(result.intValue(), 42);
    EXPECT_THROW(evaluator.evaluateText(skText("expr"), nullptr, skText("x = 1;"), locals, result, context),
                 skParseException);
}

// A name read before it became a local: the same reads afterwards find the
// local, in the frame that made it and in no other.
TEST(Locals, NameMadeLocalAfterAMissHidesTheGlobal)
{
    ScriptRunner runner("f [(k) { for i = 0 to 2 { trace(g + 1); g = k; } if (k > 0) { f(k - 1); } }] "
                        "main [() { f(1); }]");
    runner.evaluator.addGlobal(skText("g"), skValue(10));
    EXPECT_EQ(runner.call("main"), "11\n2\n11\n1\n");
}

// Arithmetic reads a field of self without making its view; the lookup order
// stays: a local hides the field, the field hides a global, and the node
// object's own fields are not children.
TEST(FieldReads, ArithmeticKeepsTheLookupOrder)
{
    ScriptRunner runner("n [2] numChildren [50] label [60] "
                        "main [() { trace(n + 1); n = 2.5; trace(n * 2); trace(numChildren + 0); trace(label + 1); "
                        "n = \"abc\"; trace(n + 1); }] "
                        "local [() { n = 7; x = n + 1; trace(x); }]");
    runner.evaluator.addGlobal(skText("n"), skValue(100));
    EXPECT_EQ(runner.call("main"), "3.000000\n5.000000\n5\n1.000000\n1.000000\n");
    EXPECT_EQ(runner.call("local"), "8.000000\n");
}

// A host that takes a name only while switched on: call sites and field reads
// must ask it every time rather than remember the script's own answer.
class SwitchingHost : public skNodeObject {
public:
    explicit SwitchingHost(const char* text)
        : skNodeObject(skText("host"), skNodeReader::read(skText(text), "host").release(), true)
    {
    }

    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override
    {
        if (takes && name == "m") {
            result.setText("host");
            return true;
        }
        return skNodeObject::callMethod(name, arguments, result, context);
    }
    bool getField(const skText& name, const skText& attribute, skValue& value) override
    {
        if (takes && name == "n") {
            value.setInt(100);
            return true;
        }
        return skNodeObject::getField(name, attribute, value);
    }

    bool takes = false;
};

TEST(CallSites, HostThatTakesANameLaterIsAskedAgain)
{
    SwitchingHost script("H { m [() { return \"script\"; }] n [1] main [() { return m() # (n + 1); }] }");
    skEvaluator evaluator;
    const auto run = [&] {
        skCallContext context(evaluator);
        skValue result;
        script.callMethod(skText("main"), skValist(), result, context);
        return std::string(result.asText().c_str());
    };
    EXPECT_EQ(run(), "script2.000000");
    EXPECT_EQ(run(), "script2.000000");
    script.takes = true;
    EXPECT_EQ(run(), "host101");
}

// One call site, two objects in turn: the second is made after the first is
// gone, so it may well take its place in memory.
TEST(CallSites, ReplacedObjectRunsItsOwnMethod)
{
    ScriptRunner runner("main [() { trace(G.m()); }]");
    const auto withMethod = [](const char* body) {
        const std::string text = std::string("O { m [() { ") + body + " }] }";
        return std::make_unique<skNodeObject>(skText("o"), skNodeReader::read(skText(text.c_str()), "o").release(),
                                              true);
    };
    auto first = withMethod("return 1;");
    runner.evaluator.addGlobal(skText("G"), skValue(first.get(), false));
    EXPECT_EQ(runner.call("main"), "1\n");
    EXPECT_EQ(runner.call("main"), "1\n");
    first.reset();
    auto second = withMethod("return 2;");
    runner.evaluator.addGlobal(skText("G"), skValue(second.get(), false));
    EXPECT_EQ(runner.call("main"), "2\n");
}

// A script that owns its tree keeps the method it parsed first; a view of a
// child parses the child's new text.
TEST(CallSites, RedefinedMethodBetweenCalls)
{
    ScriptRunner runner("m [() { return 1; }] c { m [() { return 1; }] } "
                        "main [() { trace(m() # c.m()); m = \"() { return 2; }\"; c.m = \"() { return 2; }\"; "
                        "trace(m() # c.m()); }]");
    EXPECT_EQ(runner.call("main"), "11\n12\n");
    EXPECT_EQ(runner.call("main"), "12\n12\n");
}

// Recursion through a remembered call site still meets the depth limit, and
// the depth it counted is given back when the error unwinds the calls.
// Sanitized debug builds spend several times the native stack on each script call, so the stack
// guard would stop a thousand-deep recursion there; a few hundred still runs through the remembered
// call sites at every depth.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDeepRecursion = 250;
#else
constexpr int kDeepRecursion = 1000;
#endif

TEST(CallSites, RecursionStopsAtTheDepthLimit)
{
    ScriptRunner runner("down [(n) { if (n > 0) { return down(n - 1) + 1; } return 0; }] "
                        "main [(n) { trace(down(n)); }]");
    const auto depth = [](int n) {
        skValist arguments;
        arguments.append(skValue(n));
        return arguments;
    };
    EXPECT_EQ(runner.call("main", depth(kDeepRecursion)), std::to_string(kDeepRecursion) + "\n");
    EXPECT_EQ(runner.call("main", depth(skEvaluator::maxCallDepth)),
              "runtime: t:down:0-Method calls nested too deeply\n");
    EXPECT_EQ(runner.call("main", depth(kDeepRecursion)), std::to_string(kDeepRecursion) + "\n");
}

// An engine-side script: a command answered before the script's own methods,
// and a field of its own, with everything else passed to the node object.
class HostScript : public skNodeObject {
public:
    explicit HostScript(const char* text)
        : skNodeObject(skText("host"), skNodeReader::read(skText(text), "host").release(), true)
    {
    }

    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override
    {
        if (name == "Move") {
            result.setText("command");
            return true;
        }
        return skNodeObject::callMethod(name, arguments, result, context);
    }
    bool getField(const skText& name, const skText& attribute, skValue& value) override
    {
        if (name == "speed") {
            value.setFloat(speed);
            return true;
        }
        return skNodeObject::getField(name, attribute, value);
    }
    bool setField(const skText& name, const skText& attribute, const skValue& value) override
    {
        if (name == "speed") {
            speed = value.asFloat();
            return true;
        }
        return skNodeObject::setField(name, attribute, value);
    }

    float speed = 1.0f;
};

TEST(HostScripts, CommandsAndFieldsComeBeforeTheScript)
{
    HostScript script("H { Move [() { return \"script\"; }] n [1] main [() { speed = speed * 4; "
                      "return Move() # n # toInt(\"2\"); }] }");
    skEvaluator evaluator;
    skCallContext context(evaluator);
    skValue result;
    ASSERT_TRUE(script.callMethod(skText("main"), skValist(), result, context));
    EXPECT_EQ(result.asText(), skText("command12"));
    EXPECT_EQ(script.speed, 4.0f);
}

TEST(FileObjects, MissingFileIsEmptyAndBadFileThrows)
{
    skEvaluator evaluator;
    skCallContext context(evaluator);
    skFileObject missing(skText("/nonexistent/script.s"), context);
    skValue result;
    EXPECT_FALSE(missing.callMethod(skText("INIT"), skValist(), result, context));
    EXPECT_EQ(missing.location(), skText("/nonexistent/script.s"));

    const std::string path = testing::TempDir() + "bad_script.s";
    std::ofstream(path) << "Game { counter [0] \" }";
    EXPECT_THROW(skFileObject(skText(path.c_str()), context), skTreeNodeReaderException);
    std::remove(path.c_str());
}

TEST(FileObjects, MethodSourceAndFields)
{
    ScriptRunner runner("count [3] Move [(dx, dy) {\n\n  x = dx;\n}]");
    EXPECT_EQ(runner.script().methodSource(skText("t:Move")), skText("  x = dx;\n"));
    EXPECT_EQ(runner.script().methodSource(skText("t:count")), skText());
    EXPECT_EQ(runner.script().methodSource(skText("t:missing")), skText());
    skNameTable fields;
    runner.script().listFields(fields);
    EXPECT_EQ(fields.entries(), 2);
    ASSERT_NE(fields.lookup(skText("count")), nullptr);
    EXPECT_EQ(fields.lookup(skText("count"))->asInt(), 3);
}

// Records what the evaluator tells it and answers as configured.
class RecordingHook : public skDebugHook {
public:
    bool statementReached(skFrame& frame, skAstKind kind) override
    {
        events.push_back("statement " + std::to_string(int(kind)) + " line " + std::to_string(frame.line()));
        return --statementsAllowed >= 0;
    }
    bool listFinished(skFrame&) override
    {
        events.push_back("list");
        return true;
    }
    bool errorRaised(skFrame* frame, const skException& error) override
    {
        events.push_back(std::string("error ") + error.message().c_str() + (frame ? "" : " without frame"));
        return throwErrors;
    }
    void breakpointReached(skFrame* frame) override { events.push_back(frame ? "break" : "break without frame"); }

    std::vector<std::string> events;
    int statementsAllowed = 100;
    bool throwErrors = false;
};

TEST(DebugHook, SeesStatementsErrorsAndBreakpoints)
{
    ScriptRunner runner("main [() {\nx = 1 / 0;\ntrace(x);\nInterpreter.breakpoint();\nInterpreter.debugBreak = 1;\n}]");
    RecordingHook hook;
    runner.evaluator.setDebugHook(&hook);
    EXPECT_EQ(runner.call("main"), "1\n");
    const std::vector<std::string> expected = {"statement 7 line 0",  "error Divide by zero error",
                                               "statement 8 line 1",  "statement 8 line 2",
                                               "break",
                                               "statement 7 line 3",  "break without frame",
                                               "list"};
    EXPECT_EQ(hook.events, expected);
}

TEST(DebugHook, RefusedStatementEndsTheListAsReturn)
{
    ScriptRunner runner("main [() { trace(1); trace(2); trace(3); }]");
    RecordingHook hook;
    hook.statementsAllowed = 1;
    runner.evaluator.setDebugHook(&hook);
    EXPECT_EQ(runner.call("main"), "1\n");
}

TEST(DebugHook, DecidesWhetherErrorsAreThrown)
{
    ScriptRunner runner("main [() { trace(missing); trace(\"after\"); }] bad [() { x = ; }]");
    RecordingHook hook;
    runner.evaluator.setDebugHook(&hook);
    EXPECT_EQ(runner.call("main"), "\nafter\n");
    EXPECT_EQ(runner.call("bad"), "");
    hook.throwErrors = true;
    EXPECT_EQ(runner.call("main"), "runtime: t:main:0-Field missing not found\n");
    skCallContext context(runner.evaluator);
    EXPECT_THROW(runner.evaluator.parseMethod(skText("x"), skText("x = ;"), context), skParseException);
    EXPECT_EQ(hook.events.back(), "error Parse error without frame");
}

TEST(Frames, ContextTracksTheRunningMethod)
{
    // A host object that records the frame it is called from.
    struct Probe : skObject {
        bool callMethod(const skText&, const skValist&, skValue&, skCallContext& context) override
        {
            location = context.topFrame()->location().c_str();
            line = context.topFrame()->line();
            depth = 0;
            for (skFrame* frame = context.topFrame(); frame; frame = frame->parent())
                ++depth;
            return true;
        }
        std::string location;
        int line = -1;
        int depth = 0;
    } probe;
    ScriptRunner runner("f [() {\n\n  P.look();\n}] main [() { f(); }]");
    runner.evaluator.addGlobal(skText("P"), skValue(&probe, false));
    EXPECT_EQ(runner.call("main"), "");
    EXPECT_EQ(probe.location, "t:f");
    EXPECT_EQ(probe.line, 0);
    EXPECT_EQ(probe.depth, 2);
}

}  // namespace
