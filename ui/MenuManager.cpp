/*
 * Runs the menu script and draws the 2D images it queues each frame. Scripts load textures into
 * fixed slots and queue requests naming a slot, the video or the scope. render draws each request
 * as one unit quad, placed by imageMatrix in an orthographic screen projection, through pass 0 of
 * the menu effect. start must run first, as it fetches the effect's parameter handles and builds
 * the quad. The request queue empties on every render, even one that draws nothing.
 */
#include "ui/MenuManager.h"

#include <string>
#include <utility>

#include "audio/VideoTexture.h"
#include "binding/GameScript.h"
#include "core/Content.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/TextureLoader.h"
#include "math/Projection.h"
#include "math/Rotation.h"
#include "render/EffectsManager.h"

namespace {

// Position plus one texture pair, matching kQuadFvf; the static_assert holds the stride at five
// floats, 20 bytes.
struct QuadVertex {
    float x, y, z;
    float u, v;
};

constexpr unsigned kQuadFvf = gfx::D3DFVF_XYZ | gfx::D3DFVF_TEX1;
constexpr unsigned kQuadStride = sizeof(QuadVertex);
static_assert(kQuadStride == 20);

// A unit square about the origin, drawn as a strip; v grows downwards like screen y.
constexpr QuadVertex kUnitQuad[4] = {
    {-0.5f, -0.5f, 1.0f, 0.0f, 0.0f},
    {-0.5f, 0.5f, 1.0f, 0.0f, 1.0f},
    {0.5f, -0.5f, 1.0f, 1.0f, 0.0f},
    {0.5f, 0.5f, 1.0f, 1.0f, 1.0f},
};

// Far plane of the orthographic projection; with near at 0, a z of 0..100 maps to depth 0..1.
constexpr float kFarDepth = 100.0f;

}  // namespace

// Scales the unit square to width x height pixels, turns it about its own centre, then moves that
// centre to (x, y, z). The projection's top of 0 and bottom of screenHeight make y grow downwards.
// A 64 x 32 request at (100, 50) covers x 68..132 and y 34..66.
math::Matrix imageMatrix(const ImageRequest& r, int screenWidth, int screenHeight) {
    const math::Matrix place = math::matrixMultiply(
        math::matrixMultiply(math::matrixScaling(static_cast<float>(r.width), static_cast<float>(r.height), 1.0f),
                             math::matrixRotationZ(r.rotation)),
        math::matrixTranslation(static_cast<float>(r.x), static_cast<float>(r.y), r.z));
    return math::matrixMultiply(place, math::matrixOrthoOffCenterLH(0.0f, static_cast<float>(screenWidth),
                                                                    static_cast<float>(screenHeight), 0.0f, 0.0f,
                                                                    kFarDepth));
}

MenuManager::MenuManager() : video_(std::make_unique<VideoTexture>()) {
    // Bound at construction so video images show whatever the video holds; scopeTexture stays
    // unset until its owner sets it.
    videoTexture = [this] { return video_->texture(); };
}
MenuManager::~MenuManager() = default;

bool MenuManager::start(std::unique_ptr<GameScript> script, const EffectsManager* effects, int effectIndex) {
    script_ = std::move(script);
    // The new script replaces any earlier one even when it is null.
    if (!script_) return false;
    effectIndex_ = effectIndex;
    // Without the effect the handles stay unset but the quad is still built; render returns early
    // while the effect is missing.
    if (Effect* effect = effects ? effects->effect(effectIndex_) : nullptr) {
        worldViewProjection_ = effect->effect().parameterByName("matWorldViewProj");
        image_ = effect->effect().parameterByName("Tex0");
    }
    return createQuad();
}

bool MenuManager::createQuad() {
    std::string error;
    quad_ = gfx::VertexBuffer::create(sizeof kUnitQuad, 0, kQuadFvf, error);
    // A buffer that cannot be filled is dropped, so quad_ is either the full unit square or null.
    if (quad_ && !quad_->write(0, kUnitQuad, sizeof kUnitQuad)) quad_.reset();
    return quad_ != nullptr;
}

void MenuManager::update() {
    if (script_) script_->runOrder();
}

int MenuManager::loadTexture(Content& content, std::string_view name) {
    // Removed slots still count, so once kCapacity loads have been made every later load fails.
    if (textureCount_ >= kCapacity) return -1;
    std::string error;
    auto texture = gfx::loadTexture(content.mediaPath("textures", name), error);
    if (!texture) {
        content.log("Could Not Load Menu Texture.", name);
        content.reportDetail(error);
        return -1;
    }
    textures_[static_cast<std::size_t>(textureCount_)] = std::move(texture);
    return textureCount_++;
}

void MenuManager::removeTexture(int index) {
    if (index >= 0 && index < textureCount_) textures_[static_cast<std::size_t>(index)].reset();
}

const gfx::Texture* MenuManager::texture(int index) const {
    return index >= 0 && index < textureCount_ ? textures_[static_cast<std::size_t>(index)].get() : nullptr;
}

int MenuManager::queue(const ImageRequest& request) {
    // Returns the count after adding: the first request gives 1, and a refusal gives 0, which no
    // success returns.
    if (requestCount_ >= kCapacity) return 0;
    requests_[static_cast<std::size_t>(requestCount_)] = request;
    return ++requestCount_;
}

int MenuManager::queueImage(int texture, float rotation, int height, int width, int x, int y, float z, bool blend) {
    // Only -1 is refused here; any other slot that has no texture is queued and skipped at draw
    // time.
    if (texture == -1) return 0;
    return queue({texture, rotation, width, height, x, y, z, blend, false, false});
}

int MenuManager::queueScopeImage(float rotation, int height, int width, int x, int y, float z, bool blend) {
    return queue({-1, rotation, width, height, x, y, z, blend, false, true});
}

int MenuManager::queueVideoImage(float rotation, int height, int width, int x, int y, float z, bool blend) {
    return queue({-1, rotation, width, height, x, y, z, blend, true, false});
}

const gfx::BaseTexture* MenuManager::textureOf(const ImageRequest& request) const {
    // Video is checked before scope; the queue functions set at most one of the two.
    if (request.video) return videoTexture ? videoTexture() : nullptr;
    if (request.scope) return scopeTexture ? scopeTexture() : nullptr;
    return texture(request.texture);
}

// The pass switches blending itself and the effect restores it at the end, so the device's state
// inside the pass is the one to compare with; it changes only when the blend flag changes.
void MenuManager::render(const EffectsManager* effects, int screenWidth, int screenHeight) {
    // Emptied before the checks, so requests from a frame that cannot draw are dropped rather than
    // carried over.
    const int count = requestCount_;
    requestCount_ = 0;
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* effect = effects ? effects->effect(effectIndex_) : nullptr;
    if (count == 0 || !device || !effect || !quad_) return;

    device->setFvf(kQuadFvf);
    device->setStreamSource(0, quad_.get(), 0, kQuadStride);
    if (effect->beginTechnique() == 0) return;
    effect->beginPass(0);
    // Read once inside the pass, so the state is set only when the blend flag changes. Flags of
    // true, false, true set it up to three times; three true flags set it at most once.
    bool blending = device->renderState(gfx::D3DRS_ALPHABLENDENABLE) != 0;
    for (int i = 0; i < count; ++i) {
        const ImageRequest& request = requests_[static_cast<std::size_t>(i)];
        const gfx::BaseTexture* image = textureOf(request);
        // A request without a texture is skipped before the blend state is touched.
        if (!image) continue;
        if (request.blend != blending) {
            device->setRenderState(gfx::D3DRS_ALPHABLENDENABLE, request.blend ? 1 : 0);
            blending = request.blend;
        }
        effect->effect().setTexture(image_, image);
        effect->effect().setMatrix(worldViewProjection_, imageMatrix(request, screenWidth, screenHeight));
        // Parameters changed inside an open pass reach the device only once committed.
        effect->commitChanges();
        device->drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, 0, 2);
    }
    effect->endPass();
    effect->end();
    // The effect would otherwise hold the last image until the next draw, which uploads it first:
    // by then a removed image or a replaced video has freed it.
    effect->effect().setTexture(image_, nullptr);
}
