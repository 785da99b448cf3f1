#pragma once

#include <array>
#include <memory>

#include "core/FixedName.h"
#include "gfx/Effect.h"
#include "math/Matrix.h"
#include "math/Vector.h"

class Effect;
class Engine;

namespace gfx {
class CubeTexture;
class Texture;
class VertexBuffer;
}  // namespace gfx

// The sky: a textured cube drawn around the eye first in every game frame, behind everything drawn
// after it, and the cube texture of the same six images that reflective objects sample.
class SkyBoxManager {
public:
    // The cube face each name of a level's sky section fills, in the section's order: top, -X, +X,
    // +Z, -Z, bottom.
    static const std::array<unsigned, 6> kLevelFaceOrder;

    // The box is drawn this many times its unit size, so that the eye, 2 units below its centre,
    // stays inside it and the sky surrounds the view in every direction.
    static constexpr float kBoxScale = 10.0f;
    static constexpr float kEyeOffset = 2.0f;

    SkyBoxManager();
    ~SkyBoxManager();
    SkyBoxManager(const SkyBoxManager&) = delete;
    SkyBoxManager& operator=(const SkyBoxManager&) = delete;

    // Loads the six images from "textures/" in the level's order and builds the box and the cube
    // texture; 0 on success, negative on any failure, with the previous sky left as it was.
    int loadSkyBox(Engine& engine, const std::array<Name32, 6>& names);
    bool loaded() const { return cube_ != nullptr; }

    // Draws the six faces around the eye; nothing before a sky has loaded.
    void drawSkyBox(const Engine& engine);

    const gfx::CubeTexture* cubeTexture() const { return cube_.get(); }
    // The image of one cube face (a D3DCUBEMAP_FACE_* value), null before a sky has loaded.
    const gfx::Texture* faceTexture(unsigned face) const;

    // The box's world matrix for a camera whose stored position is `storedCamera` (the negated
    // eye): centred 2 units above the eye.
    static math::Matrix boxWorld(math::Vec3 storedCamera);

private:
    std::array<std::unique_ptr<gfx::Texture>, 6> faces_;  // by cube face
    std::unique_ptr<gfx::CubeTexture> cube_;
    std::unique_ptr<gfx::VertexBuffer> vertices_;
    Effect* effect_ = nullptr;
    gfx::EffectHandle worldViewProjection_;
};
