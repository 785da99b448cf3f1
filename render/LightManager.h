#pragma once

#include <cstdint>
#include <memory>

namespace gfx {
class VolumeTexture;
}

// Holds the light falloff volume the object effects read as "volTex": a 32-texel cube whose grey
// level falls linearly from white at texel (8, 8, 8) to black one quarter of the cube away.
class LightManager {
public:
    static constexpr int kVolumeSize = 32;
    // The bright centre sits at a quarter of the size on each axis, not at the middle.
    static constexpr int kVolumeCentre = kVolumeSize / 4;

    LightManager();
    ~LightManager();

    // 0 on success, negative when the texture cannot be made or filled.
    int createVolumeTexture();
    const gfx::VolumeTexture* volumeTexture() const { return volume_.get(); }

    // The texel at (x, y, z) as 0xAARRGGBB: opaque grey of truncate(255 * max(0, 1 - L)), L the
    // distance to the centre in units of the centre offset.
    static std::uint32_t volumeTexel(int x, int y, int z);

private:
    std::unique_ptr<gfx::VolumeTexture> volume_;
};
