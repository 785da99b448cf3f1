#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "render/Effect.h"

class Content;
struct EffectIndices;

// The effect slots: filled in load order and never released one by one, so an index once handed
// out stays valid for the Engine's life.
class EffectsManager {
public:
    explicit EffectsManager(int capacity);
    ~EffectsManager();

    // Compiles "shaders/<fileName>" into the next slot: its index, or -1 when the slots are full (no
    // message) or the file fails ("Could Not Effect:" and the file name in the log).
    int loadEffect(Content& content, std::string_view fileName);

    int count() const { return static_cast<int>(slots_.size()); }
    int capacity() const { return capacity_; }
    // Null for an index outside the filled slots.
    Effect* effect(int index) const;

private:
    int capacity_;
    std::vector<std::unique_ptr<Effect>> slots_;
};

// The fifteen default effect files in load order, for tools that check a game's shaders/ folder.
std::vector<std::string_view> defaultEffectFiles();

// Loads the fifteen default effects in their fixed order into `indices` and fetches the handle sets
// the engine itself binds, as the shadow switches call for; false at the first file that fails.
bool loadDefaultEffects(Content& content, EffectsManager& manager, EffectIndices& indices,
                        const ShadowSwitches& switches);
