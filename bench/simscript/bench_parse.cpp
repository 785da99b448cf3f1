/*
 * Measures how fast skParser::parseMethod handles a generated script of about one mebibyte,
 * reported as bytes per second.
 */
#include "simscript/skParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 1 MB of method body in the shapes game scripts use: assignments with
// arithmetic, conditions, loops, calls along chains, texts and switches.
std::string generatedScript(std::size_t size)
{
    std::string text;
    // Whole blocks are appended until the size is reached, so the text can exceed it by up to one
    // block; the index makes the names in each block distinct.
    for (int i = 0; text.size() < size; ++i) {
        const std::string n = std::to_string(i);
        text += "speed" + n + " = base + delta * " + n + " - drag / 2.5;\n";
        text += "if (speed" + n + " > limit and not stopped) {\n"
                "    message = message # \"item " + n + "\";\n"
                "    Engine.pawns[" + n + "].MoveTo(speed" + n + ", 'c', -1);\n"
                "} else {\n"
                "    count = count + 1;\n"
                "}\n";
        text += "while (k <= " + n + ") { k = k + 1; grid.cell[k]:colour = k * 2 % 7; }\n";
        text += "switch (state) { case " + n + " { Fire(); } case \"idle\" { break; } default { Wait(0.25); } }\n";
        text += "for each child in self.children() { total = total + child.value; }\n";
    }
    return text;
}

void parseMethod(benchmark::State& state)
{
    // 1 << 20 is 1,048,576 bytes.
    const std::string source = generatedScript(1 << 20);
    const skText text(source.c_str(), static_cast<int>(source.size()));
    skParser parser;
    for (auto _ : state) {
        // The same text is parsed again on every iteration with the same parser object.
        auto method = parser.parseMethod(text, "bench:main");
        if (!method)
            state.SkipWithError("generated script did not parse");
        benchmark::DoNotOptimize(method.get());
    }
    // Multiplying the iteration count by the source length lets the report show throughput rather
    // than only time per parse.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(source.size()));
}

} // namespace

BENCHMARK(parseMethod)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
