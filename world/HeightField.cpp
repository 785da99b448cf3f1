/*
 * Stores one terrain's heights from a byte image and answers point height queries by interpolating
 * over the same triangles the terrain grid draws.
 */
#include "world/HeightField.h"

#include <cmath>

#include "world/TerrainGeometry.h"

using namespace terrain;

void HeightField::fill(std::span<const std::uint8_t> bytes, int width, float scale, float spacing) {
    spacing_ = spacing;
    maxHeightDoubled_ = 0.0f;
    // The grid is always kMapSize squared, whatever the image; the source rows must be at least
    // kMapSize bytes wide and the span must hold kMapSize of them.
    heights_.assign(static_cast<std::size_t>(kMapSize) * kMapSize, 0.0f);
    for (int row = 0; row < kMapSize; ++row) {
        for (int column = 0; column < kMapSize; ++column) {
            const float height = bytes[static_cast<std::size_t>(row) * width + column] * scale;
            heights_[static_cast<std::size_t>(row) * kMapSize + column] = height;
            if (height * 2.0f > maxHeightDoubled_) maxHeightDoubled_ = height * 2.0f;
        }
    }
}

float HeightField::sampleHeight(int row, int column) const {
    if (heights_.empty() || row < 0 || row > kLastSample || column < 0 || column > kLastSample) return 0.0f;
    return heights_[static_cast<std::size_t>(row) * kMapSize + column];
}

float HeightField::heightAt(float x, float z) const {
    const float fx = x / spacing_;
    const float fz = z / spacing_;
    // Past one square beyond the grid every sample reads 0; this also keeps a huge, infinite or
    // undefined coordinate from reaching the integer conversion.
    const bool nearGrid = fx > -1.0f && fx < kLastSample + 1.0f && fz > -1.0f && fz < kLastSample + 1.0f;
    if (!nearGrid) return 0.0f;
    const float columnFloor = std::floor(fx);
    const float rowFloor = std::floor(fz);
    const int c = static_cast<int>(columnFloor);
    const int r = static_cast<int>(rowFloor);
    const float a = fx - columnFloor;
    const float b = fz - rowFloor;
    const float h00 = sampleHeight(r, c);
    const float h01 = sampleHeight(r, c + 1);
    const float h10 = sampleHeight(r + 1, c);
    const float h11 = sampleHeight(r + 1, c + 1);
    // With spacing 10 at (15, 12): fx 1.5 and fz 1.2 give a 0.5 and b 0.2, and since a + b < 1 the
    // result is h00 + (h01 - h00) * 0.5 + (h10 - h00) * 0.2.
    if (a + b < 1.0f) return h00 + (h01 - h00) * a + (h10 - h00) * b;
    // Otherwise the point lies in the triangle holding sample (r + 1, c + 1) and is measured back
    // from that corner.
    return h11 + (h10 - h11) * (1.0f - a) + (h01 - h11) * (1.0f - b);
}
