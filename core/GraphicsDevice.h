#pragma once

#include <memory>
#include <string>

#include "gfx/Cursor.h"

struct SDL_Window;

namespace gfx {
class Device;
}

// The one process-wide graphics device from which every drawing part takes the device. Creation can be
// replaced (tests inject a failing device through a subclass) without touching the engine.
class GraphicsDevice {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // The process-wide instance; `replaceInstance` swaps in another (tests) and returns the old one.
    static GraphicsDevice& instance();
    static std::unique_ptr<GraphicsDevice> replaceInstance(std::unique_ptr<GraphicsDevice> device);

    virtual bool create(SDL_Window* window, int width, int height, bool fullScreen);
    void release();  // a second call finds no device and does nothing

    // Silent no-ops without a device, so a frame after a failed start-up cannot fault here.
    void clearFrame();
    void beginScene();
    void endScene();
    void present();

    bool checkDepthFormat(int depthFormat, int renderTargetFormat, int secondFormat) const;
    bool saveBackBuffer(const std::string& pngPath) const;

    // Null before creation and after release.
    gfx::Device* device() const;
    gfx::Cursor& cursor() { return cursor_; }
    const std::string& lastError() const { return lastError_; }

protected:
    std::string lastError_;

private:
    std::unique_ptr<gfx::Device> device_;
    gfx::Cursor cursor_;
};
