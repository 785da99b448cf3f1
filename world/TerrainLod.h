#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/TerrainGeometry.h"

// Terrain detail by distance. A far segment is drawn from every second or every fourteenth vertex of
// the shared grid; heights, normals and collision keep every sample. Where a segment meets a finer
// neighbour, its border keeps the neighbour's vertices, so the two edges match and leave no crack.
namespace terrain {

constexpr int kDetailLevels = 3;
constexpr std::array<int, kDetailLevels> kDetailStrides{1, 2, 14};  // each divides the next and 14

// Segments whose centre lies within these many segment sides of the eye keep the finer levels.
constexpr float kFullDetailSegments = 5.0f;
constexpr float kHalfDetailSegments = 12.0f;

// The level for a segment whose centre lies `distance` from the eye, for segments `side` wide.
int detailLevelAt(float distance, float side);

// The borders of a segment, each drawn at its own level.
enum Border { kTopBorder, kBottomBorder, kLeftBorder, kRightBorder };  // row 0, row 14, column 0, column 14
using BorderLevels = std::array<int, 4>;

// Triangles over the grid at `level` whose borders use the given (not coarser) levels, in the full
// grid's winding.
std::vector<std::uint16_t> detailIndices(int level, const BorderLevels& borders);

// Every level with every combination of finer borders, in one index list.
class DetailIndexTable {
public:
    struct Range {
        int startIndex = 0;
        int triangles = 0;
    };

    DetailIndexTable();
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    // Border levels coarser than `level` draw as `level`.
    Range range(int level, BorderLevels borders) const;

private:
    static int key(int level, const BorderLevels& borders);

    std::vector<std::uint16_t> indices_;
    std::vector<Range> ranges_;
};

// The one table every terrain draws from.
const DetailIndexTable& detailIndexTable();

}  // namespace terrain
