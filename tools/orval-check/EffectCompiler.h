#pragma once

#include <map>
#include <memory>
#include <string>

// Compiles effect files as the engine does at start-up, on a graphics device of its own behind a
// hidden window of SDL's offscreen driver, so no display is needed. Where no device can be made at
// all, effects are only read with the engine's effect parser, which finds every fault of the
// technique blocks but none of the GLSL. Each distinct text is compiled once per run.
class EffectCompiler {
public:
    EffectCompiler();
    ~EffectCompiler();
    EffectCompiler(const EffectCompiler&) = delete;
    EffectCompiler& operator=(const EffectCompiler&) = delete;

    // Why the effect at `path` does not load, or empty when it does.
    std::string problem(const std::string& path);

    // Empty when effects are compiled; otherwise why only the parser checks them.
    const std::string& parseOnlyReason() const { return parseOnlyReason_; }

private:
    std::string compile(const std::string& text, const std::string& path);

    struct Device;
    std::unique_ptr<Device> device_;
    std::string parseOnlyReason_;
    std::map<std::string, std::string> problems_;  // by file text
};
