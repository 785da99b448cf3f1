/*
 * Builds a cubic volume texture whose grey fades linearly from full at the centre to black at unit
 * distance. createVolumeTexture fills level 0 with x varying fastest, taking each texel from
 * volumeTexel.
 */
#include "render/LightManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "gfx/D3DConstants.h"
#include "gfx/Texture.h"

LightManager::LightManager() = default;
LightManager::~LightManager() = default;

std::uint32_t LightManager::volumeTexel(int x, int y, int z) {
    const float c = static_cast<float>(kVolumeCentre);
    // Each axis is scaled so the centre maps to 0; for instance, with a centre of 16, texel 8
    // gives -0.5. Distances beyond 1, toward the cube's corners, are black.
    const float dx = (static_cast<float>(x) - c) / c;
    const float dy = (static_cast<float>(y) - c) / c;
    const float dz = (static_cast<float>(z) - c) / c;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float value = distance <= 1.0f ? 1.0f - distance : 0.0f;
    const auto grey = static_cast<std::uint32_t>(255.0f * value);
    // Alpha is always opaque, and the grey fills red, green and blue.
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

int LightManager::createVolumeTexture() {
    std::string error;
    volume_ = gfx::VolumeTexture::create(kVolumeSize, kVolumeSize, kVolumeSize, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    if (!volume_) return -1;
    std::vector<std::uint32_t> texels;
    texels.reserve(kVolumeSize * kVolumeSize * kVolumeSize);
    for (int z = 0; z < kVolumeSize; ++z) {
        for (int y = 0; y < kVolumeSize; ++y) {
            for (int x = 0; x < kVolumeSize; ++x) texels.push_back(volumeTexel(x, y, z));
        }
    }
    // A failed write drops the texture, so no half-filled volume is kept.
    if (!volume_->writeLevel(0, texels.data(), texels.size() * sizeof(std::uint32_t))) {
        volume_.reset();
        return -1;
    }
    return 0;
}
