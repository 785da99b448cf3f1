// The script interpreter against Lua 5.4 on small programs written the natural
// way in each language. Each program is one call from the host into a script
// per iteration. Two sets are run: five short warm-up shapes, and five
// game-shaped programs at full size (a field of the script object updated 20
// million times, fib(32), a 20-million-step integer loop, a float loop, a
// text built from 40,000 pieces). Each language runs a program right after
// the other, so both see the same load on a shared machine. After the runs,
// a table per set gives each program's time in both languages, the ratio
// ours / Lua and the geometric mean of the ratios.

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skNodeObject.h"
#include "simscript/skNodeReader.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const ourScript = R"(Bench {
    count [0]
    fib [(n) {
        if (n < 2) { return n; }
        return fib(n - 1) + fib(n - 2);
    }]
    fibMain [() { return fib(24); }]
    sumLoop [() {
        i = 0;
        s = 0;
        while (i < 1000000) {
            s = s + i;
            i = i + 1;
        }
        return s;
    }]
    floatLoop [() {
        x = 0.0;
        for i = 0 to 1000000 {
            x = x * 0.999 + 1.5;
        }
        return x;
    }]
    concat [() {
        s = "";
        for i = 0 to 10000 {
            s = s # "ab";
        }
        return length(s);
    }]
    fieldLoop [() {
        count = 0;
        for i = 0 to 100000 {
            count = count + 1;
        }
        return count;
    }]
    counter [0]
    fieldUpdate [() {
        counter = 0;
        for i = 0 to 20000000 {
            counter = counter + 1;
        }
        return counter;
    }]
    fib32 [() { return fib(32); }]
    integerLoop [() {
        i = 0;
        s = 0;
        while (i < 20000000) {
            s = s + i;
            i = i + 1;
        }
        return s;
    }]
    floatLoop20 [() {
        x = 0.0;
        for i = 0 to 20000000 {
            x = x * 0.999 + 1.5;
        }
        return x;
    }]
    textBuild [() {
        s = "";
        for i = 0 to 40000 {
            s = s # "ab";
        }
        return length(s);
    }]
})";

const char* const luaScript = R"(
function fib(n)
    if n < 2 then return n end
    return fib(n - 1) + fib(n - 2)
end
function fibMain() return fib(24) end
function sumLoop()
    local i, s = 0, 0
    while i < 1000000 do
        s = s + i
        i = i + 1
    end
    return s
end
function floatLoop()
    local x = 0.0
    for i = 0, 999999 do
        x = x * 0.999 + 1.5
    end
    return x
end
function concat()
    local s = ""
    for i = 0, 9999 do
        s = s .. "ab"
    end
    return #s
end
object = { count = 0 }
function fieldLoop()
    object.count = 0
    for i = 0, 99999 do
        object.count = object.count + 1
    end
    return object.count
end
object.counter = 0
function fieldUpdate()
    object.counter = 0
    for i = 0, 19999999 do
        object.counter = object.counter + 1
    end
    return object.counter
end
function fib32() return fib(32) end
function integerLoop()
    local i, s = 0, 0
    while i < 20000000 do
        s = s + i
        i = i + 1
    end
    return s
end
function floatLoop20()
    local x = 0.0
    for i = 0, 19999999 do
        x = x * 0.999 + 1.5
    end
    return x
end
function textBuild()
    local s = ""
    for i = 0, 39999 do
        s = s .. "ab"
    end
    return #s
end
)";

struct Program {
    const char* label;
    const char* method;
};

const Program shortPrograms[] = {
    {"fib(24) through method calls", "fibMain"},
    {"while loop summing to 1,000,000", "sumLoop"},
    {"for loop of float arithmetic x 1,000,000", "floatLoop"},
    {"text built from 10,000 pieces", "concat"},
    {"object field read and written x 100,000", "fieldLoop"},
};

const Program gamePrograms[] = {
    {"field update x 2e7", "fieldUpdate"},
    {"fib(32)", "fib32"},
    {"integer loop x 2e7", "integerLoop"},
    {"float loop x 2e7", "floatLoop20"},
    {"text building, 40,000 pieces", "textBuild"},
};

void runOurs(benchmark::State& state, const char* method)
{
    skEvaluator evaluator;
    skNodeObject script(skText("bench"), skNodeReader::read(skText(ourScript), "bench").release(), true);
    const skText name = skText(method).interned();
    const skValist noArguments;
    for (auto _ : state) {
        skCallContext context(evaluator);
        skValue result;
        script.callMethod(name, noArguments, result, context);
        benchmark::DoNotOptimize(result);
    }
}

void runLua(benchmark::State& state, const char* method)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_dostring(lua, luaScript) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    for (auto _ : state) {
        lua_getglobal(lua, method);
        lua_call(lua, 0, 1);
        lua_pop(lua, 1);
    }
    lua_close(lua);
}

// Keeps each program's best time (nanoseconds per iteration) for the summary,
// so repetitions give the best of several runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                keepBest(run.run_name.function_name, run.GetAdjustedCPUTime() * multiplierTo(run.time_unit));
    }

    std::map<std::string, double> times;

private:
    void keepBest(const std::string& name, double nanoseconds)
    {
        const auto found = times.find(name);
        if (found == times.end() || nanoseconds < found->second)
            times[name] = nanoseconds;
    }
    static double multiplierTo(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
};

template <std::size_t count>
void printSummary(const std::map<std::string, double>& times, const Program (&programs)[count])
{
    std::printf("\n%-44s %12s %12s %8s\n", "program", "ours (ms)", "Lua (ms)", "ratio");
    double logSum = 0.0;
    int counted = 0;
    for (const Program& program : programs) {
        const auto ours = times.find(std::string("ours/") + program.method);
        const auto lua = times.find(std::string("lua/") + program.method);
        if (ours == times.end() || lua == times.end())
            continue;
        const double ratio = ours->second / lua->second;
        std::printf("%-44s %12.3f %12.3f %8.2f\n", program.label, ours->second / 1e6, lua->second / 1e6, ratio);
        logSum += std::log(ratio);
        ++counted;
    }
    if (counted > 0)
        std::printf("%-44s %12s %12s %8.2f\n", "geometric mean of the ratios", "", "", std::exp(logSum / counted));
}

template <std::size_t count>
void registerPrograms(const Program (&programs)[count])
{
    for (const Program& program : programs) {
        benchmark::RegisterBenchmark((std::string("ours/") + program.method).c_str(), runOurs, program.method)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("lua/") + program.method).c_str(), runLua, program.method)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

// Times are the CPU time of the running thread: on a machine shared with
// other work, wall-clock time measures the other work as much as the program.
// --benchmark_repetitions=3 gives the best of three runs of each program, and
// --benchmark_enable_random_interleaving=true mixes the runs of both languages.
int main(int argc, char** argv)
{
    registerPrograms(shortPrograms);
    registerPrograms(gamePrograms);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.times, shortPrograms);
    printSummary(reporter.times, gamePrograms);
    benchmark::Shutdown();
}
