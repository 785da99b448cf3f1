/*
 * Runs whole scripts through ScriptRunner and checks the exact text that calling main returns.
 * Each case builds a fresh runner from its script and calls main once. The returned text holds
 * every traced value in order, each followed by a newline. If evaluation stops, a message starting
 * with runtime:, parse: or bounds: follows, so one string checks both what ran before a failure
 * and the failure itself. Four tables (arithmetic, statements, names and parsing) are instantiated
 * over one parameterized fixture. A last standalone test checks that float results round after
 * every single operation.
 */
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One evaluator case: a script and the exact text its main call must return.
struct ScriptCase {
    // Becomes the gtest parameter name through the instantiation lambdas, so it must be a valid
    // test-name identifier and unique within its table.
    const char* name;
    // Children of the script's root; main() is called.
    const char* script;
    // Traced lines followed by any error text. It is empty when main traces nothing, as in
    // LeadingBlockEndsAnEmptyMethod.
    const char* expected;
};

// gtest finds PrintTo by argument-dependent lookup when it prints a parameter in a failure
// message. Printing only the name keeps those messages short instead of dumping the whole script.
void PrintTo(const ScriptCase& scriptCase, std::ostream* out)
{
    *out << scriptCase.name;
}

// The fixture adds nothing, so every case in every table runs the same single test body.
class EvaluatorCases : public testing::TestWithParam<ScriptCase> {};

TEST_P(EvaluatorCases, MainTracesOrFails)
{
    // The runner is built per case from the script text alone, and nothing else is configured
    // before the call.
    ScriptRunner runner(GetParam().script);
    // call hands back the collected output, including the error message when evaluation stopped,
    // so success and failure cases compare the same way.
    EXPECT_EQ(runner.call("main"), GetParam().expected);
}

// Integers wrap at 32 bits: 2147483647 + 1 gives -2147483648, and 65536 * 65536 = 2^32 gives 0.
// Division truncates toward zero (-7 / 2 = -3), and the remainder takes the left operand's sign
// (-7 % 3 = -1). A float remainder truncates both sides first, so 7.5 % 2 is 7 % 2 = 1, and 5 %
// 0.5 divides by zero. Mixed or text operands are worked in floats and print with six decimals, so
// "2" * 3 gives 6.000000. Doubling a one-character text 40 times would need 2^40 characters, far
// past the cap in the message, so the join fails partway.
const ScriptCase arithmetic[] = {
    {"IntDivisionTruncates", "main [() { trace(7 / 2); trace(-7 / 2); }]", "3\n-3\n"},
    {"FloatDivision", "main [() { trace(7.0 / 2); }]", "3.500000\n"},
    {"RemainderHasSignOfLeft", "main [() { trace(-7 % 3); trace(7 % -3); }]", "-1\n1\n"},
    {"FloatRemainderTruncatesToInt", "main [() { trace(7.5 % 2); }]", "1\n"},
    {"DivideByZero", "main [() { trace(1); x = 1 / 0; trace(2); }]", "1\nruntime: t:main:0-Divide by zero error"},
    {"FloatDivideByZero", "main [() {\n x = 1.5 / 0.0; }]", "runtime: t:main:0-Divide by zero error"},
    {"ModuloByZeroLikeDivide", "main [() {\n\n x = 5 % 0; }]", "runtime: t:main:0-Divide by zero error"},
    {"FloatModuloByTruncatedZero", "main [() { x = 5 % 0.5; }]", "runtime: t:main:0-Divide by zero error"},
    {"IntWrapsAround", "main [() { trace(2147483647 + 1); trace(65536 * 65536); }]", "-2147483648\n0\n"},
    {"MinIntDividedByMinusOne", "main [() { m = -2147483647 - 1; trace(m / -1); trace(m % -1); }]",
     "-2147483648\n0\n"},
    {"MixedOperandsUseFloats", "main [() { trace(1 + 0.5); trace(\"2\" * 3); }]", "1.500000\n6.000000\n"},
    {"TextsAreNotAdded", "main [() { trace(\"a\" + \"b\"); trace(\"2\" + \"3\"); }]", "0.000000\n5.000000\n"},
    {"Concatenation", "main [() { trace(\"a\" # \"b\"); trace(\"a\" & 1); trace(1 # 2.5); }]",
     "ab\na1\n12.500000\n"},
    {"JoiningPastTheLengthCapFails", "main [() { s = \"x\"; for i = 0 to 40 { s = s # s; } }]",
     "runtime: t:main:0-Joined text would be longer than 134217728 characters\n"},
    {"FloatLiteralRoundsTwiceLikeTextToFloat",
     "main [() { trace(1.0000000596046447753906251 = 1.0); "
     "trace(1.0000000596046447753906251 = \"1.0000000596046447753906251\"); }]",
     "true\ntrue\n"},
    {"Negation", "main [() { trace(-2.5); trace(-\"3\"); trace(-'A'); }]", "-2.500000\n-3\n-65\n"},
    {"Comparisons", "main [() { trace(1 < 2); trace(2 <= 1); trace(1.5 > 1); trace(\"b\" ge \"a\"); }]",
     "true\nfalse\ntrue\ntrue\n"},
    {"EqualityLeftDecides", "main [() { trace(1 = \"1.0\"); trace(\"1.0\" = 1); trace(1 != 2); }]",
     "true\nfalse\ntrue\n"},
    {"ShortCircuit", "main [() { trace(false and missing()); trace(true or missing()); trace(not 0); }]",
     "false\ntrue\ntrue\n"},
    // Operands are read in place from the second pass on; mixed kinds and
    // the order of a chain of operators must not change on the way.
    {"FloatsInPlaceKeepOrderAndKinds",
     "main [() { x = 0.5; y = 2.0; i = 3; for k = 0 to 2 { trace(x - y - 1.0); trace(x * y + i); "
     "trace(i - x * y); trace(y * 1 + x); } }]",
     "-2.500000\n4.000000\n2.000000\n2.500000\n-2.500000\n4.000000\n2.000000\n2.500000\n"},
    {"CallsInArithmeticGiveWhatTheyReturn",
     "none [() { }] five [() { return \"5\"; }] "
     "main [() { for k = 0 to 2 { trace(none() + 1); trace(five() * 2); trace(1 - five()); } }]",
     "1.000000\n10.000000\n-4.000000\n1.000000\n10.000000\n-4.000000\n"},
    {"CallOfAMissingMethodInArithmetic", "main [() {\n x = 1 + gone(); }]",
     "runtime: t:main:0-Method gone not found\n"},
    {"ConditionsOfMixedKinds",
     "main [() { i = 0; n = 2.5; while (i < n) { i = i + 1; } trace(i); "
     "t = \"10\"; j = 0; while (j < t) { j = j + 4; } trace(j); if (j > 11.5) { trace(\"more\"); } }]",
     "3\n12\nmore\n"},
};
// The lambda names each instance after its case, so a failure reads as
// Arithmetic/EvaluatorCases.MainTracesOrFails/DivideByZero.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluatorCases, testing::ValuesIn(arithmetic),
                         [](const auto& info) { return std::string(info.param.name); });

// for counts from its start up to but not including its end: 0 to 3 gives 0, 1, 2, and 3 to 0 step
// -1 gives 3, 2, 1. With equal bounds the loop runs nothing, even with step 0, whereas step 0 with
// unequal bounds is an error. A step that moves away from the end is an error too. Near the limit,
// 2147483640 step 5 stops after 2147483645 rather than wrapping. Assigning the loop variable in
// the body does not change the count, but the last assigned value (10) is what remains afterwards.
// break inside a switch leaves the enclosing while, and outside any loop it ends the method.
const ScriptCase statements[] = {
    {"ForCountsUpExcludingEnd", "main [() { for i = 0 to 3 { trace(i); } }]", "0\n1\n2\n"},
    {"ForCountsDown", "main [() { for i = 3 to 0 step -1 { trace(i); } }]", "3\n2\n1\n"},
    {"ForWithLargeStep", "main [() { for i = 0 to 10 step 4 { trace(i); } }]", "0\n4\n8\n"},
    {"ForEqualBoundsRunsNothing", "main [() { for i = 2 to 2 step 0 { trace(i); } trace(\"done\"); }]", "done\n"},
    {"ForZeroStep", "main [() { for i = 0 to 3 step 0 { trace(i); } }]",
     "runtime: t:main:0-Cannot use a zero step increment in a for statement\n"},
    {"ForWrongDirection", "main [() { for i = 3 to 0 { trace(i); } }]",
     "runtime: t:main:0-End value is not greater than the start value in a for statement\n"},
    {"ForNegativeWrongDirection", "main [() { for i = 0 to 3 step -1 { } }]",
     "runtime: t:main:0-Start value is not greater than the end value in a for statement\n"},
    {"ForKeepsItsOwnCounter", "main [() { for i = 0 to 3 { trace(i); i = 10; } trace(i); }]", "0\n1\n2\n10\n"},
    {"ForNearIntLimit", "main [() { for i = 2147483640 to 2147483647 step 5 { trace(i); } }]",
     "2147483640\n2147483645\n"},
    {"BreakInSwitchEndsLoop",
     "main [() { i = 0; while (i < 5) { switch (i) { case 2 { break; } } trace(i); i = i + 1; } trace(\"out\"); }]",
     "0\n1\nout\n"},
    {"SwitchFirstMatchNoFallThrough",
     "main [() { switch (\"b\") { case \"a\" { trace(1); } case \"b\" { trace(2); } case \"b\" { trace(3); } "
     "default { trace(4); } } }]",
     "2\n"},
    {"SwitchDefault", "main [() { switch (9) { case 1 { trace(1); } default { trace(\"d\"); } } }]", "d\n"},
    {"SwitchCaseValueOnLeft", "main [() { switch (\"1.0\") { case 1 { trace(\"int case\"); } } }]", "int case\n"},
    {"ReturnInsideLoopEndsMethod", "f [() { while (true) { return 5; } trace(\"no\"); }] main [() { trace(f()); }]",
     "5\n"},
    {"BreakOutsideLoopEndsMethod", "main [() { trace(1); break; trace(2); }]", "1\n"},
    {"LastCallIsTheResult", "one [() { return 1; }] f [() { one(); }] main [() { trace(f()); }]", "1\n"},
    {"BareReturnKeepsCallValue", "one [() { return 1; }] f [() { one(); return; }] main [() { trace(f()); }]",
     "1\n"},
    {"NoStatementGivesEmptyText", "f [() { x = 1; }] main [() { trace(\"[\" # f() # \"]\"); }]", "[]\n"},
    {"ElseBranch", "main [() { if (0) { trace(1); } else { trace(2); } }]", "2\n"},
    {"ForeachNonObject", "main [() { for each x in 5 { } }]",
     "runtime: t:main:0-Cannot apply foreach to a non-executable object\n"},
    {"ForeachWithoutIterator", "main [() { for each x in Interpreter { } }]",
     "runtime: t:main:0-Object could not create an iterator, in a foreach statement\n"},
    {"ForeachVisitsChildrenInOrder", "a [1] v [2] main [() { for each c in self { trace(c.label); } }]",
     "a\nv\nmain\n"},
    {"ForeachQualifier", "v [1] a [2] v [3] main [() { for each v x in self { trace(x); } }]", "1\n3\n"},
    {"ForeachBreak", "a [1] b [2] main [() { for each x in self { trace(x); break; } trace(\"out\"); }]",
     "1\nout\n"},
};
// A method's value is the last value produced by a return or a call. f calling one() returns 1
// even after a bare return, and f holding only an assignment gives empty text. for each walks the
// root's children in order, and a label qualifier such as v keeps only the children carrying that
// label.
INSTANTIATE_TEST_SUITE_P(Statements, EvaluatorCases, testing::ValuesIn(statements),
                         [](const auto& info) { return std::string(info.param.name); });

// Lookup tries locals, then the root's fields, then globals, so a field named Interpreter hides
// the global of that name. Assigning to an existing field stores into it rather than making a
// local. The field stays an object, and its value joins arithmetic as text, so counter + 1 is
// worked in floats and two bumps trace 2.000000. @name takes the text of name as the name to use,
// and each extra @ adds a level: @@a goes a to b to c to 7. Indexes count from 0. A negative index
// is a bounds error, while one past the end is a runtime error.
const ScriptCase names[] = {
    {"UndefinedName", "main [() {\nx = 1;\ntrace(y); }]", "runtime: t:main:1-Field y not found\n"},
    {"AssignmentMakesLocal", "main [() { x = 5; trace(x); }]", "5\n"},
    {"AssignmentToFieldStoresText", "n [0] main [() { n = 2.5; trace(n); trace(isObject(n)); }]",
     "2.500000\ntrue\n"},
    {"CounterAddsInFloats", "counter [0] bump [() { counter = counter + 1; }] main [() { bump(); bump(); trace(counter); }]",
     "2.000000\n"},
    {"Indirection", "main [() { name = \"score\"; @name = 5; trace(score); trace(@name); }]", "5\n5\n"},
    {"DoubleIndirection", "main [() { a = \"b\"; b = \"c\"; c = 7; trace(@@a); }]", "7\n"},
    {"IndirectNamesBuiltAtRunTime",
     "v3 [0] set [(k) { n = \"v\" # k; @n = k; trace(@n); }] main [() { set(3); set(4); trace(v3); }]",
     "3\n4\n3\n"},
    {"ManyLocalsByIndirection",
     "main [() { for i = 0 to 100 { n = \"v\" # i; @n = i * 2; } trace(v7 + v99); n = \"v42\"; trace(@n); }]",
     "212\n84\n"},
    {"IndirectMethodName", "f [() { return 3; }] main [() { m = \"f\"; trace(@m()); }]", "3\n"},
    {"LocalsHideFieldsFieldsHideGlobals", "Interpreter [field] x [field] main [() { trace(Interpreter); x = 1; trace(x); }]",
     "field\n1\n"},
    {"NumChildrenAndLabel", "numChildren [hidden] a [1] main [() { trace(numChildren); trace(label); }]", "3\nT\n"},
    {"ChainOfFields", "a { b [7] } main [() { trace(a.b); trace(a.numChildren); }]", "7\n1\n"},
    {"ElementAccess", "a [1] b [2] main [() { trace(self[1]); trace(self[1].label); }]", "2\nb\n"},
    {"ElementBeyondEnd", "a [1] main [() { trace(self[5]); }]", "runtime: t:main:0-Cannot get an array member\n"},
    {"NegativeElement", "a [1] main [() { trace(self[-1]); }]", "bounds: Invalid index in []"},
    {"ElementStore", "a [1] b [2] main [() { self[0] = 9; trace(a); }]", "9\n"},
    {"ElementStoreBeyondEnd", "main [() { self[3] = 1; }]", "runtime: t:main:0-Setting array member failed\n"},
    {"ElementOfNonObject", "main [() { x = 1; trace(x[0]); }]",
     "runtime: t:main:0-Cannot get an array member from a non-object\n"},
    {"ElementStoreOnNonObject", "main [() { x = 1; x[0] = 2; }]",
     "runtime: t:main:0-Cannot set an array member on a non-object\n"},
    {"FieldOfNonObject", "main [() { x = 1; trace(x.y); }]", "runtime: t:main:0-Cannot get field y  from a non-object\n"},
    {"MissingFieldInChain", "a [1] main [() { trace(a.b); }]", "runtime: t:main:0-Cannot get field b\n"},
    {"MissingFieldInPrefix", "a [1] main [() { trace(a.b.c); }]", "runtime: t:main:0-Cannot get field b\n"},
    {"SetFieldThroughChain", "a { b [1] } main [() { a.b = 2; a.c = 3; trace(a.b); }]", "2\n"},
    {"SetFieldOnNonObject", "main [() { x = 1; x.y = 2; }]", "runtime: t:main:0-Cannot set field y on a non-object\n"},
    {"ChainIndexOnMissingField", "a [1] main [() { a.b[0] = 1; }]", "runtime: t:main:0-Cannot find field b\n"},
    {"AttributeStoreFails", "main [() { x:colour = 1; }]", "runtime: t:main:0-Setting attribute colour on x failed\n"},
    {"AttributeReadFails", "main [() { trace(self:colour); }]", "runtime: t:main:0-Cannot get attribute colour\n"},
    {"CallOnNonObject", "main [() { x = 1; x.f(); }]", "runtime: t:main:0-Cannot call Method f on a non-object\n"},
    {"MethodNotFound", "main [() {\n\n missing(); }]", "runtime: t:main:0-Method missing not found\n"},
    {"FieldIsNotAMethod", "f [12] main [() { f(); }]", "runtime: t:main:0-Method f not found\n"},
    {"BraceBeforeParenIsNoMethod", "f [{ x = 1; } ()] main [() { f(); }]", "runtime: t:main:0-Method f not found\n"},
    {"MissingParameterIsUndefined", "f [(a, b) { trace(a); trace(b); }] main [() { f(1); }]",
     "1\nruntime: t:f:0-Field b not found\n"},
    {"ExtraArgumentIgnored", "f [(a) { trace(a); }] main [() { f(1, 2); }]", "1\n"},
    {"ParametersSplitAtBlanksAndCommas", "f [( a ,b\tc ) { trace(a # b # c); }] main [() { f(1, 2, 3); }]",
     "123\n"},
    {"ScriptMethodHidesBuiltin", "toInt [(x) { return \"mine\"; }] main [() { trace(toInt(\"5\")); }]", "mine\n"},
    {"Builtins",
     "main [() { trace(toInt(\"42abc\")); trace(toFloat(2)); trace(toChar(66)); trace(toBool(\"true\")); "
     "trace(length(\"abcd\")); trace(isObject(null)); trace(isObject(1)); trace(toString(1.5)); }]",
     "42\n2.000000\nB\ntrue\n4\ntrue\nfalse\n1.500000\n"},
    {"CharAtWrapsPosition",
     "main [() { s = \"\"; for i = 0 to 300 { s = s # toChar(48 + i % 10); } trace(charAt(s, 260)); "
     "trace(\"[\" # charAt(s, 130) # \"]\"); trace(\"[\" # charAt(s, -1) # \"]\"); }]",
     "4\n[]\n[]\n"},
    {"TraceWithoutArguments", "main [() { trace(); trace(1, 2); }]", "1\n"},
    {"BuiltinWithWrongCount", "main [() { toInt(1, 2); }]", "runtime: t:main:0-Method toInt not found\n"},
    {"InterpreterTracingField", "main [() { trace(Interpreter.tracing); Interpreter.debugBreak = 1; Interpreter.breakpoint(); }]",
     "false\n"},
    {"TracingCalls", "f [() { }] main [() {\nInterpreter.tracing = true;\n  f();\n}]",
     "t:main:2:f()\n"},
    {"Enumerator",
     "a [1] b [2] main [() { e = enumerate(); trace(e.next()); trace(e.next()); e.next(); "
     "trace(isObject(e.next())); e.reset(); trace(e.next()); }]",
     "1\n2\ntrue\n1\n"},
    {"QualifiedEnumerator", "v [1] a [2] v [3] main [() { e = enumerate(\"v\"); e.next(); trace(e.next()); }]",
     "3\n"},
    {"EnumeratorOutlivesItsView", "a { x [1] y [2] } main [() { e = a.enumerate(); trace(e.next()); trace(e.next()); }]",
     "1\n2\n"},
    {"NodeObjectsCompareByShape",
     "a { x [1] y [2] } b { x [3] y [4] } c { x [1] } main [() { trace(a = b); trace(a = c); trace(a = a); }]",
     "true\nfalse\ntrue\n"},
    {"AssignNodeObjectCopiesChildren", "a [1] b { x [5] } main [() { a = b; trace(a.x); trace(a); }]", "5\n1\n"},
    {"AssignTreeIntoItself", "a [1] main [() { a = self; trace(a.numChildren); trace(a.a.numChildren); }]",
     "2\n0\n"},
    {"ViewOutlivesReplacedNode",
     "a { b [1] } o { c [2] } main [() { g = a.b; a = o; trace(g); g = 5; trace(a.c); }]", "1\n2\n"},
    {"SelfAssignmentDepthIsRefused", "a [1] main [() { while (true) { a = self; } }]",
     "bounds: Node tree too deep in assignment"},
    {"SelfAssignmentGrowthIsRefused", "a [1] b [2] main [() { while (true) { a = self; b = self; } }]",
     "bounds: Node tree too large in assignment"},
    {"UnboundedRecursion", "f [() { f(); }] main [() { f(); }]", "runtime: t:f:0-Method calls nested too deeply\n"},
    {"RecursionThroughExpressions", "f [(n) { return 1 + f(n + 1); }] main [() { f(0); }]",
     "runtime: t:f:0-Method calls nested too deeply\n"},
    {"Recursion", "fib [(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }] main [() { trace(fib(20)); }]",
     "6765\n"},
    {"ChildMethodLocation", "a { m [() { x = 1 / 0; }] } main [() { a.m(); }]",
     "runtime: t:a:m:0-Divide by zero error"},
    {"ElementMethodLocation", "a { m [() { x = 1 / 0; }] } main [() { self[0].m(); }]",
     "runtime: t[0]:m:0-Divide by zero error"},
    {"EnumeratedChildHasNoLocation", "a { m [() { x = 1 / 0; }] } main [() { for each c in self { c.m(); } }]",
     "runtime: :m:0-Divide by zero error"},
    {"ChildMethodTextChangedIsParsedAgain",
     "a { m [() { trace(1); }] } main [() { a.m(); a.m = \"() { trace(2); }\"; a.m(); }]", "1\n2\n"},
    {"MethodOutlivesTheReplacementOfItsNode",
     "a { m [(root) { root.a = root.o; trace(\"after\"); }] } o { x [1] } main [() { a.m(self); trace(a.x); }]",
     "after\n1\n"},
    {"OtherScriptThroughGlobal", "main [() { trace(Interpreter.toInt(\"7\")); }]", "7\n"},
};
// Assigning a node copies the other node's children into it while keeping its own value, so after
// a = b, a.x is 5 and a still traces 1. a = self gives a copies of a and main as they were, hence
// 2 children and none under a.a. Repeating that in a loop hits the depth or size check and ends
// with a bounds error. Nodes compare by their children: a = b holds even though the values differ,
// and a = c fails with fewer children. Error locations follow the path used to reach the method: a
// child label, an index as in t[0], or nothing through for each.
INSTANTIATE_TEST_SUITE_P(Names, EvaluatorCases, testing::ValuesIn(names),
                         [](const auto& info) { return std::string(info.param.name); });

// Method text is parsed only when that method runs. ErrorInCalledMethod traces 1 before f's parse
// error appears, and f in LeadingBlockEndsAnEmptyMethod is never parsed. A stray token in the
// middle of an unfinished statement, as in x = 1 ), is still a parse error.
const ScriptCase parsing[] = {
    {"SyntaxError", "main [() {\nx = ;\n}]", "parse: t:main:0:Parse error near \"\"\n"},
    // A token that cannot continue the statements ends the method: the complete
    // part runs and the rest is ignored.
    {"TextAfterClosingBraceIgnored", "main [() { trace(1); } trace(2); ]", "1\n"},
    {"StrayNumberEndsTheMethod", "main [() { trace(1); 5; trace(2); }]", "1\n"},
    {"StrayParenthesisEndsTheMethod", "main [() { trace(1); ) trace(2); }]", "1\n"},
    {"StrayOpeningBraceEndsTheMethod", "main [() { trace(1); { trace(2); } }]", "1\n"},
    {"StrayClosingBracesEndTheMethod", "main [() { trace(1); } } trace(2); }]", "1\n"},
    {"LeadingBlockEndsAnEmptyMethod", "main [() { { trace(1); } }] f [() { return 7; }]", ""},
    {"StrayTokenInsideAStatementIsAnError", "main [() { trace(1); x = 1 ) ; }]",
     "parse: t:main:0:Parse error near \"\"\n"},
    {"StrayTokenEndsACalledMethod", "f [() { return 7; ) return 8; }] main [() { trace(f()); }]", "7\n"},
    {"ErrorInCalledMethod", "f [() {\n\n x = = 1; }] main [() { trace(1); f(); }]",
     "1\nparse: t:f:0:Parse error near \"\"\n"},
};
// Each table gets its own prefix, so case names need only be unique within their table.
INSTANTIATE_TEST_SUITE_P(Parsing, EvaluatorCases, testing::ValuesIn(parsing),
                         [](const auto& info) { return std::string(info.param.name); });

// A float worked out in registers rounds after each operation, as it does
// when each step is stored: a thousand steps of x * 0.999 + 1.5 give the
// same text as the same steps in single precision here.
TEST(FloatArithmetic, EachOperationIsRoundedOnItsOwn)
{
    // volatile forces every value to be stored and reloaded as a 32-bit float, so no wider
    // register can carry extra bits from one step to the next.
    volatile float x = 0.0f;
    // Reading the factor with atof at run time stops the compiler from folding the constant. The
    // double result is rounded to float once, here.
    const volatile float factor = float(std::atof("0.999"));
    for (int i = 0; i < 1000; ++i) {
        // Storing the product before the add keeps the multiply and the add as two separately
        // rounded steps, with no fused contraction.
        const volatile float product = x * factor;
        x = product + 1.5f;
    }
    char expected[64];
    // %f gives six decimals, the same form the evaluator's float traces take, as in 3.500000
    // above.
    std::snprintf(expected, sizeof expected, "%f\n", double(x));
    // The loop runs i = 0 to 999, exactly 1000 steps, because for excludes its end value.
    ScriptRunner runner("main [() { x = 0.0; for i = 0 to 1000 { x = x * 0.999 + 1.5; } trace(x); }]");
    EXPECT_EQ(runner.call("main"), expected);
}

}  // namespace
