// Tree-node reading throughput on a generated script of about 1 MB.
#include "simscript/skNodeReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A script as games write them: fields, methods with code, nested groups.
std::string generatedScript(std::size_t targetBytes)
{
    // The script is built in memory with a string stream, and its current size is read back
    // through tellp.
    std::ostringstream out;
    out << "Game {\n";
    // The size is checked before each round, so the text ends on the first whole round that
    // reaches targetBytes and can run past it by up to one round. The counter i makes every field
    // name in Game distinct.
    for (int i = 0; out.tellp() < std::streamoff(targetBytes); ++i) {
        out << "\tcounter" << i << " [" << i * 3 << "]\n";
        // The quoted value holds brackets and a backslash before a closing bracket, so the reader
        // must handle brackets inside a string and after a backslash.
        out << "\tname" << i << " [\"Pawn [" << i << "]\" \\] done]\n";
        // The method value has braces nested in its body and a bracket inside a string literal,
        // inside the outer bracket pair.
        out << "\tupdate" << i << " [(dx, dy) {\n"
            << "\t\tx = x + dx * " << i << ";\n"
            << "\t\tif (x gt limit) { trace(\"over [\" # x # \"]\"); x = 0; }\n"
            << "\t\tfor each w in waypoints { total = total + w.cost; }\n"
            << "\t}]\n";
        // Each group nests one level deeper, with c holding d.
        out << "\tgroup" << i << " { a [1] b [2] c { d [3] } }\n";
    }
    out << "}\n";
    return out.str();
}

const std::string& script()
{
    // As a function-local static, the text is generated once, on the first call, and later calls
    // share it. 1 << 20 is 1,048,576 bytes.
    static const std::string text = generatedScript(1 << 20);
    return text;
}

void BM_ReadFromMemory(benchmark::State& state)
{
    // The source is built before the timed loop, so each iteration times only the read.
    const skText source(script().data(), int(script().size()));
    for (auto _ : state) {
        auto root = skNodeReader::read(source, "bench");
        // DoNotOptimize keeps the tree's construction from being optimised away.
        benchmark::DoNotOptimize(root.get());
    }
    // Bytes per iteration times iterations lets the library report throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(script().size()));
}
BENCHMARK(BM_ReadFromMemory)->Unit(benchmark::kMillisecond);

void BM_ReadFromFile(benchmark::State& state)
{
    const std::string path = "/tmp/orval_bench_treenode.s";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the first read.
    std::ofstream(path, std::ios::binary) << script();
    for (auto _ : state) {
        // Each iteration opens and reads the file again, so file access is part of the time.
        auto root = skNodeReader::readFile(path.c_str());
        benchmark::DoNotOptimize(root.get());
    }
    // The file is removed only after the timed loop ends.
    std::remove(path.c_str());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(script().size()));
}
BENCHMARK(BM_ReadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
