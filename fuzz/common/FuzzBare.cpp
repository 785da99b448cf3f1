/*
 * Keeps the caller's input function in a file-level variable so that the plain function pointer
 * libFuzzer needs can reach it.
 */
#include "fuzz/common/FuzzBare.h"

namespace fuzz {
namespace {

std::function<void(Bytes)> bareInput;

int testBare(const std::uint8_t* data, std::size_t size)
{
    bareInput(Bytes(data, size));
    return 0;
}

} // namespace

int runBare(int argc, char** argv, std::function<void(Bytes)> input)
{
    bareInput = std::move(input);
    return LLVMFuzzerRunDriver(&argc, &argv, testBare);
}

} // namespace fuzz
