#include "world/TerrainLod.h"

#include <algorithm>

namespace terrain {
namespace {

struct GridPoint {
    int row, column;
};

std::uint16_t vertexOf(GridPoint p) { return static_cast<std::uint16_t>(p.row * kGridSide + p.column); }

// Twice the signed area in (column, row): the full grid's triangles are all negative.
int orientation(GridPoint a, GridPoint b, GridPoint c) {
    return (b.column - a.column) * (c.row - a.row) - (b.row - a.row) * (c.column - a.column);
}

void addTriangle(std::vector<std::uint16_t>& out, GridPoint a, GridPoint b, GridPoint c) {
    if (orientation(a, b, c) > 0) std::swap(b, c);
    out.insert(out.end(), {vertexOf(a), vertexOf(b), vertexOf(c)});
}

// The side from `from` to `to` (along a row or a column) in steps of `step`, without its end.
void addSide(std::vector<GridPoint>& outline, GridPoint from, GridPoint to, int step) {
    const int rowStep = to.row > from.row ? step : to.row < from.row ? -step : 0;
    const int columnStep = to.column > from.column ? step : to.column < from.column ? -step : 0;
    for (GridPoint p = from; p.row != to.row || p.column != to.column; p.row += rowStep, p.column += columnStep) {
        outline.push_back(p);
    }
}

// One square of the coarse grid. With only coarse sides it is two triangles split like the full
// grid's squares; a side on a finer border takes that border's vertices, and the square becomes a fan
// around a grid vertex inside it.
void addCell(std::vector<std::uint16_t>& out, int row, int column, int stride, const BorderLevels& borders) {
    const int last = kSegmentSquares;
    const auto sideStride = [&](bool onBorder, Border border) {
        return onBorder ? std::min(stride, kDetailStrides[static_cast<std::size_t>(borders[border])]) : stride;
    };
    const int top = sideStride(row == 0, kTopBorder);
    const int bottom = sideStride(row + stride == last, kBottomBorder);
    const int left = sideStride(column == 0, kLeftBorder);
    const int right = sideStride(column + stride == last, kRightBorder);
    const GridPoint topLeft{row, column}, topRight{row, column + stride};
    const GridPoint bottomLeft{row + stride, column}, bottomRight{row + stride, column + stride};
    if (top == stride && bottom == stride && left == stride && right == stride) {
        addTriangle(out, bottomLeft, topRight, topLeft);
        addTriangle(out, bottomRight, topRight, bottomLeft);
        return;
    }
    std::vector<GridPoint> outline;
    addSide(outline, topLeft, topRight, top);
    addSide(outline, topRight, bottomRight, right);
    addSide(outline, bottomRight, bottomLeft, bottom);
    addSide(outline, bottomLeft, topLeft, left);
    const GridPoint inside{row + stride / 2, column + stride / 2};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        addTriangle(out, inside, outline[i], outline[(i + 1) % outline.size()]);
    }
}

}  // namespace

int detailLevelAt(float distance, float side) {
    if (!(distance >= kFullDetailSegments * side)) return 0;  // also a distance that is not a number
    return distance < kHalfDetailSegments * side ? 1 : 2;
}

std::vector<std::uint16_t> detailIndices(int level, const BorderLevels& borders) {
    const int stride = kDetailStrides[static_cast<std::size_t>(level)];
    std::vector<std::uint16_t> out;
    for (int row = 0; row < kSegmentSquares; row += stride) {
        for (int column = 0; column < kSegmentSquares; column += stride) addCell(out, row, column, stride, borders);
    }
    return out;
}

int DetailIndexTable::key(int level, const BorderLevels& borders) {
    int k = level;
    for (const int border : borders) k = k * kDetailLevels + border;
    return k;
}

DetailIndexTable::DetailIndexTable() {
    int combinations = 1;
    for (int i = 0; i < 5; ++i) combinations *= kDetailLevels;
    ranges_.resize(static_cast<std::size_t>(combinations));
    for (int level = 0; level < kDetailLevels; ++level) {
        BorderLevels borders{};
        // Every border level from 0 up to the segment's own.
        for (int n = 0; n < combinations / kDetailLevels; ++n) {
            int rest = n;
            bool usable = true;
            for (int b = 3; b >= 0; --b) {
                borders[static_cast<std::size_t>(b)] = rest % kDetailLevels;
                rest /= kDetailLevels;
                usable = usable && borders[static_cast<std::size_t>(b)] <= level;
            }
            if (!usable) continue;
            const std::vector<std::uint16_t> list = detailIndices(level, borders);
            ranges_[static_cast<std::size_t>(key(level, borders))] = {static_cast<int>(indices_.size()),
                                                                       static_cast<int>(list.size() / 3)};
            indices_.insert(indices_.end(), list.begin(), list.end());
        }
    }
}

DetailIndexTable::Range DetailIndexTable::range(int level, BorderLevels borders) const {
    for (int& border : borders) border = std::min(border, level);
    return ranges_[static_cast<std::size_t>(key(level, borders))];
}

const DetailIndexTable& detailIndexTable() {
    static const DetailIndexTable table;
    return table;
}

}  // namespace terrain
