#pragma once
// libFuzzer driven from our own main, for readers that need nothing but the bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*test)(const std::uint8_t* data, std::size_t size));

namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

// Runs libFuzzer with `input` as the function under test.
int runBare(int argc, char** argv, std::function<void(Bytes)> input);

} // namespace fuzz
