#include "engine/ImageCapture.h"

#include <memory>
#include <numbers>
#include <string>

#include "binding/GameRootFile.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "engine/ImageCaptureMaterials.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "math/Projection.h"
#include "math/Rotation.h"
#include "math/View.h"
#include "physics/WorldManager.h"
#include "platform/Dialogs.h"
#include "render/Camera.h"
#include "world/ForestManager.h"
#include "world/MaterialSet.h"

namespace {

constexpr int kTopViewSize = 1024;
constexpr int kSideViewSize = 512;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr unsigned kClearAll = gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL;
constexpr math::Vec3 kUp{0.0f, 1.0f, 0.0f};

// A message box without an owner or caption; the console gets the same words, since a run without
// a display shows no box.
void tellUser(const Engine& engine, const std::string& text) {
    engine.reportDetail(text);
    const EnginePlatform* platform = engine.platform();
    if (platform && platform->dialogs) platform->dialogs->inform(text, "");
}

// An off-screen colour target with a depth-stencil surface of its own, bound for drawing while it
// lives; on leaving, the device goes back to the primary surfaces and the camera to first person.
class CaptureTarget {
public:
    CaptureTarget(Engine& engine, gfx::Device& device, int size) : engine_(engine), device_(device) {
        std::string error;
        colour_ = gfx::Texture::create(size, size, 1, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_A8R8G8B8, error);
        if (colour_) depth_ = gfx::Surface::createRenderbuffer(size, size, gfx::D3DFMT_D24S8, error);
        if (!depth_) return;
        device_.setRenderTarget(0, colour_->surfaceLevel(0));
        device_.setDepthStencilSurface(depth_.get());
        device_.setProgram(nullptr);
        device_.beginScene();
    }
    ~CaptureTarget() {
        if (depth_) device_.endScene();
        engine_.primarySurfaces.restore(device_);
        engine_.cameraMode = Camera::kFirstPersonMode;
    }
    CaptureTarget(const CaptureTarget&) = delete;
    CaptureTarget& operator=(const CaptureTarget&) = delete;

    bool ready() const { return depth_ != nullptr; }
    void clear() { device_.clear(kClearAll, kOpaqueWhite, 1.0f, 0); }

    // Saves the picture as a BMP file in the game root; a failure names the file in a message box.
    void save(const std::string& fileName) {
        const auto path = gameRootFile(engine_, fileName);
        if (path && device_.saveSurface(*colour_->surfaceLevel(0), *path, gfx::ImageFileFormat::Bmp)) return;
        engine_.reportDetail(device_.lastError());
        tellUser(engine_, path ? *path : fileName);
    }

private:
    Engine& engine_;
    gfx::Device& device_;
    std::unique_ptr<gfx::Texture> colour_;
    std::unique_ptr<gfx::Surface> depth_;
};

// Every subset with its colour texture on stage 0, at full detail.
void drawModel(const Engine& engine, gfx::Device& device, MaterialSet& model) {
    if (model.isProgressive()) model.setLevelOfDetail(1.0f);
    for (int s = 0; s < model.materialCount(); ++s) {
        const MaterialTextures& material = model.materials()[static_cast<std::size_t>(s)];
        device.setTexture(0, engine.textures ? engine.textures->colour(material.texture) : nullptr);
        model.drawSubset(device, s);
    }
}

void drawWorldSegments(const Engine& engine, gfx::Device& device) {
    if (!engine.world || !engine.models) return;
    for (const WorldGroup& group : engine.world->groups()) {
        for (const WorldSegment& segment : group.segments) {
            MaterialSet* model = engine.models->model(segment.model);
            if (!model) continue;
            device.setTransform(gfx::D3DTS_WORLD, segment.world);
            drawModel(engine, device, *model);
        }
    }
}

// Each tree as its near model, with whatever texture the segments left on stage 0: the black
// material shows it as a silhouette.
void drawTrees(const Engine& engine, gfx::Device& device) {
    if (!engine.forests || !engine.models) return;
    for (int f = 0; f < engine.forests->count(); ++f) {
        const Forest& forest = engine.forests->forest(f);
        MaterialSet* model = engine.models->model(forest.modelA);
        if (!model) continue;
        if (model->isProgressive()) model->setLevelOfDetail(1.0f);
        for (const Tree& tree : forest.trees) {
            device.setTransform(gfx::D3DTS_WORLD, tree.world);
            for (int s = 0; s < model->materialCount(); ++s) model->drawSubset(device, s);
        }
    }
}

const gfx::Material* captureMaterial(const Engine& engine, int index) {
    return engine.materials ? &engine.materials->material(index) : nullptr;
}

}  // namespace

void renderTopView(Engine& engine, const TopView& view) {
    gfx::Device* device = GraphicsDevice::instance().device();
    const gfx::Material* segments = captureMaterial(engine, MaterialsManager::kHalfBright);
    const gfx::Material* trees = captureMaterial(engine, MaterialsManager::kBlack);
    if (!device || !segments || !trees) return tellUser(engine, "No RT");
    CaptureTarget target(engine, *device, kTopViewSize);
    if (!target.ready()) return tellUser(engine, "No RT");
    target.clear();
    device->setTransform(gfx::D3DTS_PROJECTION,
                         math::matrixOrthoLH(view.width, view.height, view.nearDistance, view.farDistance));
    device->setTransform(gfx::D3DTS_VIEW, math::matrixLookAtLH(view.eye, view.target, kUp));
    device->setMaterial(*segments);
    drawWorldSegments(engine, *device);
    device->setMaterial(*trees);
    drawTrees(engine, *device);
    target.save("TopView.bmp");
}

// The eye stands `distance` in front of the model at `height` and looks level at it, so each view
// shows the model's side; the model turns a quarter between views.
void renderSideViews(Engine& engine, float height, float distance, std::string_view modelName) {
    gfx::Device* device = GraphicsDevice::instance().device();
    const gfx::Material* material = captureMaterial(engine, MaterialsManager::kHalfGrey);
    if (!device || !material) return tellUser(engine, "No RT");
    CaptureTarget target(engine, *device, kSideViewSize);
    if (!target.ready()) return tellUser(engine, "No RT");
    target.clear();
    if (engine.camera) {
        engine.camera->setPosition({0.0f, height, 0.0f});
        device->setTransform(gfx::D3DTS_PROJECTION, engine.camera->projection());
    }
    device->setTransform(gfx::D3DTS_VIEW,
                         math::matrixLookAtLH({0.0f, height, -distance}, {0.0f, height, 0.0f}, kUp));
    device->setRenderState(gfx::D3DRS_ALPHAREF, 16);
    device->setRenderState(gfx::D3DRS_ALPHAFUNC, gfx::D3DCMP_GREATER);
    device->setRenderState(gfx::D3DRS_ALPHATESTENABLE, 1);
    device->setRenderState(gfx::D3DRS_AMBIENT, 0xFFFFFFFF);
    device->setMaterial(*material);

    const int index = engine.hashManager ? engine.hashManager->models.lookup(modelName) : -1;
    MaterialSet* model = engine.models ? engine.models->model(index) : nullptr;
    if (!model) return;
    constexpr const char* kFiles[] = {"side01.bmp", "side02.bmp", "side03.bmp", "side04.bmp"};
    for (int view = 0; view < 4; ++view) {
        if (view > 0) target.clear();
        device->setTransform(gfx::D3DTS_WORLD, math::matrixRotationY(static_cast<float>(view) * std::numbers::pi_v<float> / 2.0f));
        drawModel(engine, *device, *model);
        target.save(kFiles[view]);
    }
}
