#pragma once
// The graphics device: an OpenGL 3.3 core context on the engine's window that renders, as a
// Direct3D 9 device would, into an offscreen back buffer in Direct3D orientation (row 0 at the top,
// depth 0..1). Failures are reported by return values; lastError() holds the reason.
#include "gfx/DeviceCaps.h"
#include "gfx/ImageFile.h"
#include "gfx/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace gfx {

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Creates the context on `window` (made with SDL_WINDOW_OPENGL) and a back buffer of the given
    // size; the window's image is the back buffer scaled to the window at present.
    bool create(SDL_Window* window, int backBufferWidth, int backBufferHeight);
    void release();
    bool isCreated() const { return context_ != nullptr; }

    // Frame calls; each does nothing without a context.
    void clear(unsigned flags, std::uint32_t argb, float z, unsigned stencil);
    void beginScene();
    void endScene();
    void present();

    bool saveBackBuffer(const std::string& path, ImageFileFormat format) const;
    // Row 0 is the top row; each pixel is 0xAARRGGBB.
    bool readBackBuffer(std::vector<std::uint32_t>& argb) const;

    const DeviceCaps& caps() const { return caps_; }
    // Whether `depthFormat` can serve as a depth-stencil surface for a display in `adapterFormat`
    // and a render target in `renderTargetFormat`. As on Direct3D 9, the adapter format must be a
    // display format (X8R8G8B8, R5G6B5, X1R5G5B5, A2R10G10B10).
    bool checkDepthFormat(int depthFormat, int adapterFormat, int renderTargetFormat) const;

    int backBufferWidth() const { return backBuffer_ ? backBuffer_->width() : 0; }
    int backBufferHeight() const { return backBuffer_ ? backBuffer_->height() : 0; }

    const std::string& lastError() const { return lastError_; }

private:
    bool fail(const std::string& message);
    bool createContext(SDL_Window* window);
    bool createBackBuffer(int width, int height);
    void fillCaps();
    void setInitialState();
    bool readSurface(const Surface& surface, std::vector<std::uint32_t>& argb) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Surface> backBuffer_;
    std::unique_ptr<Surface> backDepthStencil_;
    GLuint renderFramebuffer_ = 0; // holds the current render target and depth-stencil surface
    GLuint readFramebuffer_ = 0;   // source of read-backs and copies
    GLuint vertexArray_ = 0;
    DeviceCaps caps_;
    mutable std::string lastError_;
};

} // namespace gfx
