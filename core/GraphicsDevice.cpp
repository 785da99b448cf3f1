/*
 * Keeps one GraphicsDevice for the whole process. instance() makes it on first use unless
 * replaceInstance has already installed another. That instance owns a gfx::Device only after its
 * create succeeds, and release and the destructor drop it. The frame calls and the two queries
 * forward to that device, doing nothing or answering false while there is none.
 */
#include "core/GraphicsDevice.h"

#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

namespace {

// A function-local static is built on first call, so the holder exists before any caller reaches
// it, whatever the order of static initialisation.
std::unique_ptr<GraphicsDevice>& installedDevice() {
    static std::unique_ptr<GraphicsDevice> device;
    return device;
}

constexpr std::uint32_t kMidGrey = 0xFF808080;  // (0.5, 0.5, 0.5, 1.0)

}  // namespace

GraphicsDevice::GraphicsDevice() = default;
GraphicsDevice::~GraphicsDevice() { release(); }

GraphicsDevice& GraphicsDevice::instance() {
    auto& device = installedDevice();
    if (!device) device = std::make_unique<GraphicsDevice>();
    return *device;
}

// After the swap, `device` holds the instance that was installed before (null if none was made
// yet), and the caller now owns it.
std::unique_ptr<GraphicsDevice> GraphicsDevice::replaceInstance(std::unique_ptr<GraphicsDevice> device) {
    installedDevice().swap(device);
    return device;
}

bool GraphicsDevice::create(SDL_Window* window, int width, int height, bool /*fullScreen: the window has it*/) {
    // The new device replaces device_ only on success. A failed create keeps any device already
    // held and copies the device's own error text into lastError_.
    auto device = std::make_unique<gfx::Device>();
    if (!device->create(window, width, height)) {
        lastError_ = device->lastError();
        return false;
    }
    device_ = std::move(device);
    return true;
}

void GraphicsDevice::release() {
    if (!device_) return;
    device_->release();
    device_.reset();
}

gfx::Device* GraphicsDevice::device() const { return device_.get(); }

void GraphicsDevice::clearFrame() {
    if (device_) device_->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL, kMidGrey, 1.0f, 0);
}

void GraphicsDevice::beginScene() {
    if (device_) device_->beginScene();
}

void GraphicsDevice::endScene() {
    if (device_) device_->endScene();
}

void GraphicsDevice::present() {
    if (device_) device_->present();
}

bool GraphicsDevice::checkDepthFormat(int depthFormat, int renderTargetFormat, int secondFormat) const {
    return device_ && device_->checkDepthFormat(depthFormat, renderTargetFormat, secondFormat);
}

bool GraphicsDevice::saveBackBuffer(const std::string& pngPath) const {
    return device_ && device_->saveBackBuffer(pngPath, gfx::ImageFileFormat::Png);
}
