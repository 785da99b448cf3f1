/*
 * Builds a height-mapped terrain for a level. loadTerrain binds the terrain effect, loads four
 * textures, derives normal maps for the first three and reads the height map. It then creates the
 * grid buffers, cuts the heights into segments with their lowest heights, and groups them into
 * blocks of four segments. Finally it writes the per-load effect constants. loaded_ is cleared at
 * the start and set only when every required step succeeds; lowestSurfaceOver answers nothing
 * until then. blockAt and lowestSurfaceOver map world x and z onto these grids by flooring by the
 * block or segment side.
 */
#include "world/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "core/TextureList.h"
#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "gfx/ImageDecoder.h"
#include "gfx/NormalMap.h"
#include "gfx/Texture.h"
#include "render/EffectsManager.h"
#include "render/LightManager.h"
#include "world/TerrainGrid.h"

using namespace terrain;

namespace {

constexpr float kNormalMapAmplitude = 5.0f;

// Returns a same-sized ARGB normal map made from the source's luminance, or null with the reason
// in error when creation or generation fails.
std::unique_ptr<gfx::Texture> luminanceNormalMap(const gfx::Texture& source, std::string& error) {
    auto normalMap = gfx::Texture::create(source.width(), source.height(), 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    if (normalMap &&
        !gfx::computeNormalMap(*normalMap, source, gfx::D3DX_CHANNEL_LUMINANCE, kNormalMapAmplitude, error)) {
        normalMap.reset();
    }
    return normalMap;
}

math::Vec4 vec4(const float (&v)[4]) { return {v[0], v[1], v[2], v[3]}; }

}  // namespace

Terrain::Terrain() { visibleBlocks_[0] = -1; }

Terrain::~Terrain() = default;

bool Terrain::loadTerrain(Engine& engine, std::string_view heightMap, const TerrainTextureNames& textures) {
    // Cleared first so that a failed reload makes lowestSurfaceOver report nothing, although the
    // old segments stay until rebuilt.
    loaded_ = false;
    // Scale and spacing are set before the height map is read, since fill turns the bytes into
    // heights with them.
    scale_ = engine.terrainScale;
    spacing_ = engine.terrainSpacing;
    // These steps run in order and stop at the first failure, so a missing effect skips texture
    // and height-map loading.
    if (!bindEffect(engine) || !loadTextures(engine, textures) || !loadHeightMap(engine, heightMap)) return false;

    std::string error;
    vertices_ = createGridVertexBuffer(error);
    if (!vertices_) {
        engine.reportDetail(error);
        return false;
    }
    world_ = math::matrixIdentity();
    // A missing index buffer is logged, but loading continues and the terrain still counts as
    // loaded.
    indices_ = createGridIndexBuffer(error);
    if (!indices_) {
        engine.log("Terrain Index Buffer Error.");
        engine.reportDetail(error);
    }
    buildSegments();
    buildBlocks();
    // Reset after the blocks are rebuilt, so the first visible-block entry holds no index from a
    // previous terrain.
    visibleBlocks_[0] = -1;
    setLoadConstants(engine);
    loaded_ = true;
    return true;
}

bool Terrain::bindEffect(Engine& engine) {
    effectIndex_ = engine.effects.terrain;
    effect_ = engine.effectsManager ? engine.effectsManager->effect(effectIndex_) : nullptr;
    if (!effect_) return false;
    const Configuration& config = engine.config;
    handles_.fetch(effect_->effect(), {config.depthShadow, config.projShadow, config.toonDepth});
    return true;
}

bool Terrain::loadTextures(Content& content, const TerrainTextureNames& names) {
    TextureList* textures = content.textureList();
    if (!textures) return false;
    // Role order matters: the first three get normal maps and are bound as the first to third
    // textures, and the fourth only as a colour texture.
    const std::string_view ordered[4] = {names.first, names.second, names.third, names.fourth};
    for (int role = 0; role < 4; ++role) {
        textureIndices_[role] = textures->load(content, ordered[role]);
        if (textureIndices_[role] < 0) return false;
    }
    for (int role = 0; role < 3; ++role) {
        std::string error;
        normalMaps_[role] = luminanceNormalMap(*textures->colour(textureIndices_[role]), error);
        if (!normalMaps_[role]) {
            content.reportDetail(error);
            return false;
        }
    }
    return true;
}

// Read as one grey byte per texel straight from the file: a colour image becomes its luminance.
bool Terrain::loadHeightMap(Content& content, std::string_view name) {
    const std::string path = content.mediaPath("textures", name);
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::optional<gfx::DecodedImage> image;
    // The file is decoded only when it was read. Either failure leaves image empty and reports the
    // path with the reason.
    if (gfx::readImageFile(path, bytes, error)) image = gfx::decodeImage(bytes, error);
    if (!image) {
        content.reportDetail(path + ": " + error);
        return false;
    }
    // Both sides must reach kMapSize; a larger image passes, and fill receives its real width.
    if (image->width < kMapSize || image->height < kMapSize) {
        content.log("Height Map Smaller Than 960 x 960:", name);
        return false;
    }
    heights_.fill(gfx::luminanceOf(*image), image->width, scale_, spacing_);
    return true;
}

void Terrain::buildSegments() {
    segments_.assign(kSegmentCount, TerrainSegment{});
    segmentLowest_.assign(kSegmentCount, 0.0f);
    const float segmentSide = kSegmentSquares * spacing_;
    for (int i = 0; i < kSegmentsPerSide; ++i) {
        for (int j = 0; j < kSegmentsPerSide; ++j) {
            TerrainSegment& segment = segments_[static_cast<std::size_t>(i * kSegmentsPerSide + j)];
            // Segment (i, j) sits at x = j x side, z = i x side, and samples heights starting at
            // row kSegmentSquares x i, column kSegmentSquares x j.
            segment.world = math::matrixTranslation(j * segmentSide, 0.0f, i * segmentSide);
            for (int l = 0; l < kGridSide; ++l) {
                for (int m = 0; m < kGridSide; ++m) {
                    const int row = kSegmentSquares * i + l;
                    const int column = kSegmentSquares * j + m;
                    // The height goes in x, the texture coordinates (column and row times
                    // kTextureScale) in y and z, and 1 in w. That is why min_element below
                    // compares x.
                    segment.records[static_cast<std::size_t>(l * kGridSide + m)] = {
                        heights_.sampleHeight(row, column), column * kTextureScale, row * kTextureScale, 1.0f};
                }
            }
            const auto lowest = std::min_element(segment.records.begin(), segment.records.end(),
                                                 [](const math::Vec4& a, const math::Vec4& b) { return a.x < b.x; });
            // Cached so that lowestSurfaceOver reads one value per segment instead of scanning
            // records.
            segmentLowest_[static_cast<std::size_t>(i * kSegmentsPerSide + j)] = lowest->x;
        }
    }
}

void Terrain::buildBlocks() {
    blocks_.assign(kBlockCount, TerrainBlock{});
    const float blockSide = kBlockSquares * spacing_;
    for (int i = 0; i < kBlocksPerSide; ++i) {
        for (int j = 0; j < kBlocksPerSide; ++j) {
            TerrainBlock& block = blocks_[static_cast<std::size_t>(i * kBlocksPerSide + j)];
            block.boxMin = {j * blockSide, 0.0f, i * blockSide};
            // Every block gets the same vertical extent, from 0 up to maxHeightDoubled().
            block.boxMax = {(j + 1) * blockSide, heights_.maxHeightDoubled(), (i + 1) * blockSide};
            // Block (i, j) takes the 2 x 2 segments starting at segment row 2i, column 2j. With 8
            // segments per side, block (1, 2) takes 20, 21, 28 and 29.
            const int first = 2 * kSegmentsPerSide * i + 2 * j;
            block.segments = {first, first + 1, first + kSegmentsPerSide, first + kSegmentsPerSide + 1};
        }
    }
}

// These persist in the effect until another terrain loads.
void Terrain::setLoadConstants(const Engine& engine) {
    gfx::Effect& effect = effect_->effect();
    const TextureList& list = *engine.textures;
    effect.setVector(handles_.fogColour, vec4(engine.frame.fogColour));
    effect.setFloat(handles_.squareSpacing, spacing_);
    effect.setTexture(handles_.firstTexture, list.colour(textureIndices_[0]));
    effect.setTexture(handles_.secondTexture, list.colour(textureIndices_[1]));
    effect.setTexture(handles_.thirdTexture, list.colour(textureIndices_[2]));
    effect.setTexture(handles_.firstNormalMap, normalMaps_[0].get());
    effect.setTexture(handles_.secondNormalMap, normalMaps_[1].get());
    effect.setTexture(handles_.thirdNormalMap, normalMaps_[2].get());
    effect.setTexture(handles_.fourthTexture, list.colour(textureIndices_[3]));
    // With no light manager, the volume texture is bound as null.
    effect.setTexture(handles_.volumeTexture, engine.lightManager ? engine.lightManager->volumeTexture() : nullptr);
}

// With a block side of 32, x = 70 and z = 10 give j = 2 and i = 0, so the result is block 2.
int Terrain::blockAt(float x, float z) const {
    const float blockSide = kBlockSquares * spacing_;
    const float j = std::floor(x / blockSide);
    const float i = std::floor(z / blockSide);
    // Comparing as floats first keeps an infinite or undefined coordinate away from the conversion.
    if (!(j >= 0.0f && j < kBlocksPerSide && i >= 0.0f && i < kBlocksPerSide)) return -1;
    return static_cast<int>(i) * kBlocksPerSide + static_cast<int>(j);
}

float Terrain::lowestSurfaceOver(math::Vec2 low, math::Vec2 high) const {
    constexpr float kNothingDrawn = -std::numeric_limits<float>::infinity();
    if (!loaded_) return kNothingDrawn;
    const float side = kSegmentSquares * spacing_;
    // Ranges include both ends, so a high coordinate lying exactly on a segment edge also covers
    // the segment beyond it: floor(side / side) is 1.
    const float first[2] = {std::floor(low.x / side), std::floor(low.y / side)};
    const float last[2] = {std::floor(high.x / side), std::floor(high.y / side)};
    // As floats first, so that a coordinate out of range or not a number never reaches the conversion.
    for (int axis = 0; axis < 2; ++axis) {
        // A rectangle reaching outside the map, or with low above high on an axis, yields
        // -infinity rather than a clipped answer.
        if (!(first[axis] >= 0.0f && last[axis] < kSegmentsPerSide && first[axis] <= last[axis])) return kNothingDrawn;
    }
    // After the checks at least one segment is visited, so infinity is always replaced.
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = static_cast<int>(first[1]); i <= static_cast<int>(last[1]); ++i) {
        for (int j = static_cast<int>(first[0]); j <= static_cast<int>(last[0]); ++j) {
            lowest = std::min(lowest, segmentLowest_[static_cast<std::size_t>(i * kSegmentsPerSide + j)]);
        }
    }
    return lowest;
}

math::Vec3 Terrain::boxMax() const {
    // The whole map's extent: kSquares squares of spacing_ along x and z, with the blocks' shared
    // height bound.
    const float side = kSquares * spacing_;
    return {side, heights_.maxHeightDoubled(), side};
}
