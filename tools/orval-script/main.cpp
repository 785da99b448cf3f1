// orval-script [--trace] FILE [METHOD]
//
// Loads FILE as a script object and calls METHOD (default "main") with no
// arguments. Script trace output goes to standard output. An escaping script
// error writes its display text to standard error; the exit status tells its
// kind: 1 runtime, 2 parse, 3 file format, 4 container bounds, 5 no such
// method, 64 bad command line. Any other failure that escapes the runtime
// (out of memory, a text past the length cap) is reported as a runtime error.

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skException.h"
#include "simscript/skFileObject.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <new>

namespace {

enum ExitStatus {
    success = 0,
    runtimeError = 1,
    parseError = 2,
    formatError = 3,
    boundsError = 4,
    methodNotFound = 5,
    usageError = 64,
};

struct Options {
    bool trace = false;
    const char* file = nullptr;
    const char* method = "main";
};

bool parseOptions(int argc, char** argv, Options& options)
{
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--trace") == 0) {
        options.trace = true;
        ++next;
    }
    if (next >= argc || argc - next > 2)
        return false;
    options.file = argv[next];
    if (next + 1 < argc)
        options.method = argv[next + 1];
    return true;
}

int run(const Options& options)
{
    skEvaluator evaluator;
    evaluator.setTracing(options.trace);
    skCallContext loading(evaluator);
    skFileObject script(options.file, loading);
    skCallContext calling(evaluator);
    skValue result;
    if (!script.callMethod(skText(options.method).interned(), skValist(), result, calling)) {
        std::cerr << "Method " << options.method << " not found\n";
        return methodNotFound;
    }
    return success;
}

int fail(const skText& text, int status)
{
    std::cout.flush();
    std::cerr << text;
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: orval-script [--trace] FILE [METHOD]\n";
        return usageError;
    }
    try {
        return run(options);
    } catch (const skRuntimeException& error) {
        return fail(error.displayText(), runtimeError);
    } catch (const skParseException& error) {
        return fail(error.displayText(), parseError);
    } catch (const skTreeNodeReaderException& error) {
        return fail(error.displayText(), formatError);
    } catch (const skBoundsException& error) {
        return fail(error.displayText(), boundsError);
    } catch (const std::bad_alloc&) {
        return fail("Out of memory\n", runtimeError);
    } catch (const std::exception& error) {
        return fail(skText(error.what()) + "\n", runtimeError);
    }
}
