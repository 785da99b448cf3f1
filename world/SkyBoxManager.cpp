#include "world/SkyBoxManager.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/Texture.h"
#include "gfx/TextureLoader.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "world/SkyBoxGeometry.h"

namespace {

enum SkyLoadFailure { kNoEffect = -1, kNoVertexBuffer = -2, kNoFaceImage = -3, kNoCubeTexture = -4 };

// Clamps a sampler's coordinates to the edge of its image for as long as it lives, then gives the
// sampler back the addressing it had, which the draws after the sky rely on.
class EdgeClamp {
public:
    EdgeClamp(gfx::Device& device, unsigned sampler)
        : device_(device), sampler_(sampler), u_(device.samplerState(sampler, gfx::D3DSAMP_ADDRESSU)),
          v_(device.samplerState(sampler, gfx::D3DSAMP_ADDRESSV)) {
        device_.setSamplerState(sampler_, gfx::D3DSAMP_ADDRESSU, gfx::D3DTADDRESS_CLAMP);
        device_.setSamplerState(sampler_, gfx::D3DSAMP_ADDRESSV, gfx::D3DTADDRESS_CLAMP);
    }
    ~EdgeClamp() {
        device_.setSamplerState(sampler_, gfx::D3DSAMP_ADDRESSU, u_);
        device_.setSamplerState(sampler_, gfx::D3DSAMP_ADDRESSV, v_);
    }
    EdgeClamp(const EdgeClamp&) = delete;
    EdgeClamp& operator=(const EdgeClamp&) = delete;

private:
    gfx::Device& device_;
    unsigned sampler_;
    std::uint32_t u_;
    std::uint32_t v_;
};

std::unique_ptr<gfx::VertexBuffer> createBoxVertices(std::string& error) {
    const auto vertices = sky::boxVertices();
    auto buffer = gfx::VertexBuffer::create(sizeof vertices, 0, sky::kBoxFvf, error);
    if (buffer && !buffer->write(0, vertices.data(), sizeof vertices)) buffer.reset();
    return buffer;
}

// Every face must be square and of one size: each is copied texel for texel into the cube.
std::unique_ptr<gfx::CubeTexture> buildCube(const std::array<std::unique_ptr<gfx::Texture>, 6>& faces,
                                            std::string& error) {
    const int size = faces[0]->width();
    for (const auto& face : faces) {
        if (face->width() != size || face->height() != size) {
            error = "sky faces are not squares of one size";
            return nullptr;
        }
    }
    auto cube = gfx::CubeTexture::create(size, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    std::vector<std::uint32_t> texels;
    for (unsigned face = 0; cube && face < faces.size(); ++face) {
        if (!faces[face]->readArgb(texels) || !cube->writeFace(face, 0, texels.data(), texels.size() * 4)) {
            error = "a sky face could not be copied into the cube";
            cube.reset();
        }
    }
    return cube;
}

}  // namespace

const std::array<unsigned, 6> SkyBoxManager::kLevelFaceOrder = {
    gfx::D3DCUBEMAP_FACE_POSITIVE_Y, gfx::D3DCUBEMAP_FACE_NEGATIVE_X, gfx::D3DCUBEMAP_FACE_POSITIVE_X,
    gfx::D3DCUBEMAP_FACE_POSITIVE_Z, gfx::D3DCUBEMAP_FACE_NEGATIVE_Z, gfx::D3DCUBEMAP_FACE_NEGATIVE_Y,
};

SkyBoxManager::SkyBoxManager() = default;

SkyBoxManager::~SkyBoxManager() = default;

int SkyBoxManager::loadSkyBox(Engine& engine, const std::array<Name32, 6>& names) {
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.skyBox) : nullptr;
    if (!effect) return kNoEffect;
    std::string error;
    auto vertices = createBoxVertices(error);
    if (!vertices) {
        engine.reportDetail(error);
        return kNoVertexBuffer;
    }
    std::array<std::unique_ptr<gfx::Texture>, 6> faces;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto& face = faces[kLevelFaceOrder[i]];
        face = gfx::loadTexture(engine.mediaPath("textures", names[i].view()), error);
        if (!face) {
            engine.reportDetail(error);
            return kNoFaceImage;
        }
    }
    auto cube = buildCube(faces, error);
    if (!cube) {
        engine.reportDetail(error);
        return kNoCubeTexture;
    }
    effect_ = effect;
    worldViewProjection_ = effect->effect().parameterByName("matWorldViewProj");
    vertices_ = std::move(vertices);
    faces_ = std::move(faces);
    cube_ = std::move(cube);
    return 0;
}

const gfx::Texture* SkyBoxManager::faceTexture(unsigned face) const {
    return face < faces_.size() ? faces_[face].get() : nullptr;
}

math::Matrix SkyBoxManager::boxWorld(math::Vec3 storedCamera) {
    return math::matrixScaling(kBoxScale, kBoxScale, kBoxScale) *
           math::matrixTranslation(-storedCamera.x, -storedCamera.y + kEyeOffset, -storedCamera.z);
}

// The effect keeps the box behind everything: its depth sits at the far end and it writes none.
void SkyBoxManager::drawSkyBox(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded() || !device || !engine.camera) return;
    const Camera& camera = *engine.camera;
    device->setStreamSource(0, vertices_.get(), 0, sizeof(sky::BoxVertex));
    device->setFvf(sky::kBoxFvf);
    effect_->effect().setMatrix(worldViewProjection_, boxWorld(camera.position()) * camera.viewProjection());
    effect_->beginTechnique();
    effect_->beginPass(0);
    // The face image goes to texture stage 0, the unit of the effect's one sampler, after the pass
    // has bound its own parameters. Each face ends at the edge of its image: a wrapping sampler
    // would blend the opposite edge's texels into it and draw a seam along every edge of the box.
    const EdgeClamp clamp(*device, 0);
    for (unsigned face = 0; face < faces_.size(); ++face) {
        device->setTexture(0, faces_[face].get());
        device->drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, static_cast<int>(face) * sky::kVerticesPerFace, 2);
    }
    effect_->endPass();
    effect_->end();
}
