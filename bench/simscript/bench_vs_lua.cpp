// The script interpreter against Lua 5.4 on five small programs written the
// natural way in each language. Each program is one call from the host into a
// script per iteration. After the runs, a table gives each program's time in
// both languages, the ratio ours / Lua and the geometric mean of the ratios.

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skNodeObject.h"
#include "simscript/skNodeReader.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cmath>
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
)";

struct Program {
    const char* label;
    const char* method;
};

const Program programs[] = {
    {"fib(24) through method calls", "fibMain"},
    {"while loop summing to 1,000,000", "sumLoop"},
    {"for loop of float arithmetic x 1,000,000", "floatLoop"},
    {"text built from 10,000 pieces", "concat"},
    {"object field read and written x 100,000", "fieldLoop"},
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

// Keeps each run's time (nanoseconds per iteration) for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime() * multiplierTo(run.time_unit);
    }

    std::map<std::string, double> times;

private:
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

void printSummary(const std::map<std::string, double>& times)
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

}  // namespace

int main(int argc, char** argv)
{
    for (const Program& program : programs) {
        benchmark::RegisterBenchmark((std::string("ours/") + program.method).c_str(), runOurs, program.method)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("lua/") + program.method).c_str(), runLua, program.method)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.times);
    benchmark::Shutdown();
}
