/*
 * Finds out whether an effect file loads, by compiling its text on a GL device the engine's own
 * way, or by only parsing it when no device can be made. The constructor decides once which of the
 * two happens: a failed device open leaves the reason in parseOnlyReason_ and drops device_, and
 * compile() branches on whether device_ is set. problem() reads the file and caches each distinct
 * text's answer in problems_, so a text is compiled at most once. Engine errors are reshaped to
 * one line without the path prefix.
 */
#include "tools/orval-check/EffectCompiler.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gfx/Device.h"
#include "gfx/Effect.h"
#include "gfx/EffectSource.h"

namespace {

constexpr int kSide = 64;  // the back buffer: effects compile the same at any size

}  // namespace

struct EffectCompiler::Device {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    gfx::Device device;

    // Tears down in the reverse order open() built things, and only what open() got as far as
    // starting, so a half-finished open is undone safely.
    ~Device() {
        device.release();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Empty on success, else what failed.
    std::string open() {
        // Overwrites any driver already chosen in the environment, so the check never needs a
        // display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video: ") + SDL_GetError();
        videoStarted = true;
        window = SDL_CreateWindow("orval-check", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return std::string("SDL window: ") + SDL_GetError();
        // An empty string from a successful create is what the constructor reads as success.
        return device.create(window, kSide, kSide) ? std::string() : device.lastError();
    }
};

EffectCompiler::EffectCompiler() : device_(std::make_unique<Device>()) {
    parseOnlyReason_ = device_->open();
    // From here on compile() takes the parser-only branch for every file.
    if (!parseOnlyReason_.empty()) device_.reset();
}

EffectCompiler::~EffectCompiler() = default;

std::string EffectCompiler::problem(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot be opened";
    std::ostringstream text;
    text << file.rdbuf();
    // Keyed by the file's bytes, so two files with the same text share one compile and one answer.
    const auto known = problems_.find(text.str());
    if (known != problems_.end()) return known->second;
    std::string found = compile(text.str(), path);
    problems_.emplace(text.str(), found);
    return found;
}

std::string EffectCompiler::compile(const std::string& text, const std::string& path) {
    std::string error;
    if (!device_) return gfx::parseEffect(text, error) ? std::string() : error;
    if (gfx::Effect::loadFromText(device_->device, text, path, error)) return {};
    // The engine's text starts with the file's path, which the finding names already, and a driver's
    // log runs over several lines, which a finding keeps on one.
    if (error.compare(0, path.size() + 2, path + ": ") == 0) error.erase(0, path.size() + 2);
    while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
    // The search resumes at the replaced spot, which now holds ';', so each newline is replaced
    // once: "a\nb\n" (trailing newline already trimmed) becomes "a; b".
    for (std::size_t at = error.find('\n'); at != std::string::npos; at = error.find('\n', at))
        error.replace(at, 1, "; ");
    return error;
}
