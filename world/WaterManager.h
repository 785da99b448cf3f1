#pragma once

#include <memory>
#include <optional>

#include "gfx/Effect.h"
#include "world/WaterGrid.h"

class Effect;
class Engine;
class Terrain;
struct WaterSection;

namespace gfx {
class Mesh;
}

// The level's water: an endless plane of 8 x 8 copies of one tile model that follows the eye,
// drawn with "water.fx" right after the sky. A level without a water section draws none.
class WaterManager {
public:
    static constexpr float kDefaultHeight = -0.25f;

    WaterManager();
    ~WaterManager();
    WaterManager(const WaterManager&) = delete;
    WaterManager& operator=(const WaterManager&) = delete;

    // The section's names are the tile model (under "models/"), the water texture and the caustic
    // texture (through the texture list); its float is the tile scale. False, with the water left
    // undrawn, when the effect, the model or a texture is missing.
    bool loadWater(Engine& engine, const WaterSection& section);
    bool loaded() const { return mesh_ != nullptr; }

    // One game frame: the grid follows the eye, the waves advance, every tile is drawn that the
    // first terrain does not wholly cover.
    void drawWater(const Engine& engine);

    float waterHeight() const { return height_; }
    void setWaterHeight(float height) { height_ = height; }
    // Kept for whoever plays effects at the water; the water itself plays nothing.
    int particleEffect() const { return particleEffect_; }
    int sound() const { return sound_; }
    const WaterGrid* grid() const { return grid_ ? &*grid_ : nullptr; }

private:
    struct Handles {
        gfx::EffectHandle worldViewProjection, waterTexture, causticTexture, environment, time, gridCount, fogStart,
            fogColour, fogEnd, eyePosition;
    };
    void fetchHandles();
    void setFrameParameters(const Engine& engine, math::Vec3 eye);
    static const Terrain* groundHidingTiles(const Engine& engine, math::Vec3 eye);
    bool underGround(const Terrain& ground, int row, int column) const;

    std::unique_ptr<gfx::Mesh> mesh_;
    math::Vec2 tileLow_, tileHigh_;  // the tile model's extent across (x, z)
    Effect* effect_ = nullptr;
    Handles handles_;
    int waterTexture_ = -1;
    int causticTexture_ = -1;
    float height_ = kDefaultHeight;
    int particleEffect_ = -1;
    int sound_ = -1;
    std::optional<WaterGrid> grid_;
};
