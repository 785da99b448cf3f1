#pragma once

#include "EngineFixture.h"

// An engine fixture with the real graphics device on a hidden offscreen window, for the parts of the
// engine that load or draw through the GPU.
class EngineGlFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useDevice(true);
        ASSERT_TRUE(GraphicsDevice::instance().create(window, 64, 64, false)) << GraphicsDevice::instance().lastError();
    }
};
