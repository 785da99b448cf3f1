#pragma once

#include <array>

#include "math/Matrix.h"
#include "math/Vector.h"

// Where the 8 x 8 water tiles lie and how their waves move. The grid stays put while the eye
// wanders within one tile spacing of the grid centre and jumps after it when the eye goes further,
// so the water reaches the horizon in every direction without ever being more than 64 tiles.
class WaterGrid {
public:
    static constexpr int kTilesPerSide = 8;
    static constexpr float kTileSpacing = 64.0f;
    static constexpr float kTimeWrap = 6.28f;

    // `scale` multiplies the tile spacing; the grid centre starts at the eye.
    WaterGrid(float scale, math::Vec2 eye);

    // One frame: follow the eye (x, z) if it left the band, advance the wave time by `frameTime`.
    void advance(math::Vec2 eye, float frameTime);

    // World matrix of tile (row, column) at the water height.
    math::Matrix tileWorld(int row, int column, float height) const;
    // "gridCount" of tile (row, column): its place in texture space, the scale, and its wave direction.
    math::Vec4 gridCount(int row, int column) const;

    float time() const { return time_; }
    float scale() const { return scale_; }
    math::Vec2 offset() const { return offset_; }
    math::Vec2 centre() const { return centre_; }
    float sign() const { return sign_; }
    math::Vec2 tileOffset(int row, int column) const { return tiles_[index(row, column)]; }

private:
    static int index(int row, int column) { return row * kTilesPerSide + column; }
    // Moves the grid along one axis (0: x, 1: z) to an eye that left the band.
    void follow(int axis, float eyeCoordinate, float frameTime);

    float scale_;
    std::array<math::Vec2, kTilesPerSide * kTilesPerSide> tiles_{};
    math::Vec2 offset_{-64.0f, 64.0f};
    math::Vec2 centre_;
    float time_ = 0.0f;
    float sign_ = 1.0f;
};
