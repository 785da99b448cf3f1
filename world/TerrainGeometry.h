#pragma once

// The fixed dimensions every terrain shares. A terrain is 64 x 64 segments of 14 x 14 grid squares,
// drawn from one 15 x 15 vertex grid; culling works on blocks of 2 x 2 segments.
namespace terrain {

constexpr int kMapSize = 960;             // samples per side of the height map that is read
constexpr int kSquares = 896;             // grid squares per side: samples 0..896 are reachable
constexpr int kLastSample = kSquares;     // the far edge's sample index
constexpr int kSegmentSquares = 14;
constexpr int kGridSide = kSegmentSquares + 1;           // 15 vertices per side of the grid
constexpr int kGridVertices = kGridSide * kGridSide;     // 225: one height record per vertex
constexpr int kSegmentsPerSide = kSquares / kSegmentSquares;  // 64
constexpr int kSegmentCount = kSegmentsPerSide * kSegmentsPerSide;
constexpr int kBlockSegments = 2;                        // segments per block side
constexpr int kBlocksPerSide = kSegmentsPerSide / kBlockSegments;  // 32
constexpr int kBlockCount = kBlocksPerSide * kBlocksPerSide;
constexpr int kBlockSquares = kSegmentSquares * kBlockSegments;    // 28
constexpr int kGridTriangles = kSegmentSquares * kSegmentSquares * 2;  // 392
constexpr int kGridIndices = kGridTriangles * 3;                        // 1176
constexpr float kTextureScale = 1.0f / 1024.0f;          // texture coordinate per sample

}  // namespace terrain
