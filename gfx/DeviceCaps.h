#pragma once
// What the device can do, in the terms the engine asks about.
#include <string>

namespace gfx {

struct DeviceCaps {
    // A GL 3.3 device answers shader questions as a Direct3D 9 device with model 3.0 shaders would.
    std::string vertexShaderProfile = "vs_3_0";
    std::string pixelShaderProfile = "ps_3_0";
    unsigned vertexShaderVersion = 0xfffe0300;
    unsigned pixelShaderVersion = 0xffff0300;
    int maxSimultaneousTextures = 0; // texture stages of the fixed-function draws
    int maxTextureSamplers = 0;      // samplers an effect may use
    int numSimultaneousRenderTargets = 0;
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    int maxCubeTextureSize = 0;
    int maxVolumeExtent = 0;
    int maxAnisotropy = 1;
    bool hardwareTransformAndLight = true;
    bool compressedTextures = false; // DXT1/3/5 sampled directly rather than decompressed on load
    std::string glVendor;
    std::string glRenderer;
    std::string glVersion;
    std::string glslVersion;
};

} // namespace gfx
