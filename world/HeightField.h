#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The scaled heights of one terrain, [row][column] with rows along world +z and columns along +x;
// sample (r, c) lies at world (c * spacing, height, r * spacing). The whole 960 x 960 map is kept,
// but only samples 0..896 belong to the surface: anything beyond reads as 0, so the ground falls
// to 0 past the last square.
class HeightField {
public:
    // Takes the top-left 960 x 960 bytes of an image `width` bytes wide, each times `scale`.
    void fill(std::span<const std::uint8_t> bytes, int width, float scale, float spacing);

    // The stored height; 0 when either index lies outside 0..896.
    float sampleHeight(int row, int column) const;
    // The height of the drawn surface at world (x, z): each square is split along the diagonal from
    // (row, column + 1) to (row + 1, column), as the grid's triangles are.
    float heightAt(float x, float z) const;
    // Twice the largest sample: the top of every culling box.
    float maxHeightDoubled() const { return maxHeightDoubled_; }
    float spacing() const { return spacing_; }
    bool empty() const { return heights_.empty(); }

private:
    std::vector<float> heights_;
    float spacing_ = 0.0f;
    float maxHeightDoubled_ = 0.0f;
};
