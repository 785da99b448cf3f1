#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "gfx/Effect.h"
#include "math/Matrix.h"
#include "ui/MenuButtons.h"

class Content;
class EffectsManager;
class GameScript;
class VideoTexture;
namespace gfx {
class BaseTexture;
class Texture;
class VertexBuffer;
}  // namespace gfx

// One image to draw this frame: centred on (x, y) in pixels, width x height pixels large, turned
// about the screen's z axis, at depth z (0..100).
struct ImageRequest {
    int texture = -1;  // into the menu textures; -1 for video and scope images
    float rotation = 0.0f;
    int width = 0, height = 0;
    int x = 0, y = 0;
    float z = 0.0f;
    bool blend = false;
    bool video = false;
    bool scope = false;
};

// Maps the unit quad onto the request's place on a screen of the given size, y growing downwards.
math::Matrix imageMatrix(const ImageRequest& request, int screenWidth, int screenHeight);

// Runs the menu script and draws 2D images over the frame. In menu mode it is the whole frame; in
// game mode its script runs once per frame too, so the same images make the in-game interface.
class MenuManager {
public:
    static constexpr int kCapacity = 100;

    MenuManager();
    ~MenuManager();
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Takes the menu script the Engine loaded and the parameters of the menu effect, effect
    // `effectIndex` of `effects`, and makes the unit quad. False when there is no script (its loader
    // has logged why) or the quad cannot be made.
    bool start(std::unique_ptr<GameScript> script, const EffectsManager* effects, int effectIndex);
    // Runs the menu script's order.
    void update();
    // Draws the queued images in order with the menu effect of `effects` on a screen of that size, then
    // empties the queue.
    void render(const EffectsManager* effects, int screenWidth, int screenHeight);

    // The slot of "textures/<name>", or -1 when all slots are used (no message) or the file cannot
    // be loaded ("Could Not Load Menu Texture." and the name). Slots are never reused.
    int loadTexture(Content& content, std::string_view name);
    // Releases the texture of a slot; the slot stays taken and draws nothing from then on.
    void removeTexture(int index);
    // Null for a slot outside the loaded ones or one whose texture was removed.
    const gfx::Texture* texture(int index) const;
    int textureCount() const { return textureCount_; }

    // The new request count, or 0 when the queue is full or the texture index is -1.
    int queueImage(int texture, float rotation, int height, int width, int x, int y, float z, bool blend);
    int queueScopeImage(float rotation, int height, int width, int x, int y, float z, bool blend);
    int queueVideoImage(float rotation, int height, int width, int x, int y, float z, bool blend);
    int requestCount() const { return requestCount_; }
    const ImageRequest& request(int index) const { return requests_[static_cast<std::size_t>(index)]; }

    MenuButtons& buttons() { return buttons_; }
    const MenuButtons& buttons() const { return buttons_; }
    GameScript* script() const { return script_.get(); }
    // The video that video images show; it feeds `videoTexture` from the start.
    VideoTexture& video() { return *video_; }

    // The textures of video and scope images, provided by their owners; a request whose source is
    // unset or has no texture draws nothing.
    std::function<const gfx::BaseTexture*()> videoTexture;
    std::function<const gfx::BaseTexture*()> scopeTexture;

private:
    int queue(const ImageRequest& request);
    const gfx::BaseTexture* textureOf(const ImageRequest& request) const;
    bool createQuad();

    std::unique_ptr<GameScript> script_;
    std::array<std::unique_ptr<gfx::Texture>, kCapacity> textures_;
    int textureCount_ = 0;
    std::array<ImageRequest, kCapacity> requests_{};
    int requestCount_ = 0;
    MenuButtons buttons_;
    std::unique_ptr<gfx::VertexBuffer> quad_;
    int effectIndex_ = -1;
    gfx::EffectHandle worldViewProjection_;
    gfx::EffectHandle image_;
    std::unique_ptr<VideoTexture> video_;
};
