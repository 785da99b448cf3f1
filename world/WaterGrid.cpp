#include "world/WaterGrid.h"

namespace {

float& along(math::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

WaterGrid::WaterGrid(float scale, math::Vec2 eye) : scale_(scale), centre_(eye) {
    for (int row = 0; row < kTilesPerSide; ++row) {
        for (int column = 0; column < kTilesPerSide; ++column) {
            tiles_[index(row, column)] = {(-192.0f + kTileSpacing * column) * scale,
                                          (192.0f - kTileSpacing * row) * scale};
        }
    }
}

// The wave time is pulled back by the distance the grid jumps, so the pattern on the moved tiles
// does not visibly restart; each axis pays for its own jump.
void WaterGrid::follow(int axis, float eyeCoordinate, float frameTime) {
    float& centre = along(centre_, axis);
    const float displacement = eyeCoordinate - centre;
    time_ -= displacement * frameTime * 0.001f;
    along(offset_, axis) += displacement;
    centre = eyeCoordinate;
    sign_ = -sign_;
}

// An eye exactly one band width away has left the band: a stride of one tile moves the grid.
void WaterGrid::advance(math::Vec2 eye, float frameTime) {
    time_ += frameTime;
    const float band = kTileSpacing * scale_;
    if (eye.x >= centre_.x + band) follow(0, eye.x, frameTime);
    if (eye.y >= centre_.y + band) follow(1, eye.y, frameTime);
    if (eye.x <= centre_.x - band) follow(0, eye.x, frameTime);
    if (eye.y <= centre_.y - band) follow(1, eye.y, frameTime);
    if (time_ > kTimeWrap) time_ -= kTimeWrap;
}

math::Matrix WaterGrid::tileWorld(int row, int column, float height) const {
    const math::Vec2 tile = tiles_[index(row, column)];
    return math::matrixTranslation(offset_.x + tile.x, height, offset_.y + tile.y);
}

// Neighbouring tiles, across rows as well as columns, run their waves in opposite directions.
math::Vec4 WaterGrid::gridCount(int row, int column) const {
    const float tileSign = (row + column) % 2 == 0 ? -sign_ : sign_;
    return {static_cast<float>(column) / 12.0f, static_cast<float>(row) / 12.0f, scale_, tileSign};
}
