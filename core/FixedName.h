#pragma once

#include <cstring>
#include <string_view>

// A name held as the engine's data files define it: a buffer of Capacity characters including the
// terminator. Longer text keeps its first Capacity - 1 characters rather than overrunning.
template <std::size_t Capacity>
class FixedName {
public:
    FixedName() { text_[0] = '\0'; }
    FixedName(std::string_view text) { assign(text); }  // NOLINT: names convert from text freely
    FixedName(const char* text) { assign(text); }       // NOLINT

    void assign(std::string_view text) {
        const std::size_t length = text.size() < Capacity - 1 ? text.size() : Capacity - 1;
        std::memcpy(text_, text.data(), length);
        text_[length] = '\0';
    }

    const char* c_str() const { return text_; }
    std::string_view view() const { return text_; }
    bool empty() const { return text_[0] == '\0'; }
    bool operator==(std::string_view other) const { return view() == other; }

private:
    char text_[Capacity];
};

// File names and tokens of the configuration and level files.
using Name32 = FixedName<32>;
