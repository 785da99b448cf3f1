// Feeds arbitrary bytes to the configuration reader as "configure.orv". Besides the sanitizers'
// checks it traps when the reader refuses a readable file, or when the bounds leave a capacity that
// a second bounding would still change.

#include "ReaderHarness.h"

#include "core/Configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Configuration config;
    require(readConfiguration(inputFile(data, size, "configure.orv"), config));
    boundCapacities(config);
    require(boundCapacities(config).empty());
    return 0;
}
