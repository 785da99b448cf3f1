// The peer scene: the demo level drawn by a widely used open-source engine (its OpenGL driver) from the
// game's own data, so the frame time of orval can be compared with what a developer would pick instead.
// Usage: peer_scene --root GAME --size WxH --frames N [--screenshot FILE]
// It draws N frames as fast as it can and exits; the timing script measures the wall time of runs.
#include <GL/gl.h>
#include <irrlicht/irrlicht.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "PeerLevel.h"

using namespace irr;

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr int kTerrainSamples = 897;  // 64 segments of 14 squares, plus the closing row and column

struct Options {
    std::string root;
    u32 width = 640, height = 480;
    int frames = 100;
    std::string screenshot;  // the last frame is written here, to compare the two pictures by eye
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--root" && hasValue) options.root = argv[++i];
        else if (arg == "--size" && hasValue) std::sscanf(argv[++i], "%ux%u", &options.width, &options.height);
        else if (arg == "--frames" && hasValue) options.frames = std::atoi(argv[++i]);
        else if (arg == "--screenshot" && hasValue) options.screenshot = argv[++i];
        else return false;
    }
    return !options.root.empty() && options.frames > 0;
}

// The engine's terrain covers 896 squares per side from a larger image; the peer's terrain node takes the
// whole image and mirrors it along x, so hand it exactly the used corner, pre-mirrored, as a file.
std::string writeTerrainHeightMap(video::IVideoDriver* driver, const std::string& source) {
    video::IImage* image = driver->createImageFromFile(source.c_str());
    if (!image) return {};
    video::IImage* used = driver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(kTerrainSamples, kTerrainSamples));
    for (u32 row = 0; row < kTerrainSamples; ++row)
        for (u32 column = 0; column < kTerrainSamples; ++column)
            used->setPixel(kTerrainSamples - 1 - column, row, image->getPixel(column, row));
    char path[] = "/tmp/peer_heightmap_XXXXXX.bmp";
    const int fd = mkstemps(path, 4);
    if (fd >= 0) close(fd);
    const bool written = fd >= 0 && driver->writeImageToFile(used, path);
    used->drop();
    image->drop();
    return written ? path : std::string{};
}

scene::ITerrainSceneNode* addTerrain(IrrlichtDevice* device, const peer::Level& level, const std::string& textures) {
    video::IVideoDriver* driver = device->getVideoDriver();
    const std::string heightMap = writeTerrainHeightMap(driver, textures + level.heightMap);
    if (heightMap.empty()) return nullptr;
    scene::ITerrainSceneNode* terrain = device->getSceneManager()->addTerrainSceneNode(
        heightMap.c_str(), nullptr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
        core::vector3df(level.spacing, level.heightScale, level.spacing));
    std::remove(heightMap.c_str());
    if (!terrain) return nullptr;
    terrain->setMaterialFlag(video::EMF_LIGHTING, false);
    terrain->setMaterialFlag(video::EMF_FOG_ENABLE, true);
    terrain->setMaterialTexture(0, driver->getTexture((textures + level.groundTexture).c_str()));
    // The engine's ground texture repeats once per 1024 samples' worth of its coordinates; tile it the same.
    terrain->scaleTexture(static_cast<f32>(kTerrainSamples) / 1024.0f);
    return terrain;
}

void addSky(IrrlichtDevice* device, const peer::Level& level, const std::string& textures) {
    video::IVideoDriver* driver = device->getVideoDriver();
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
    auto face = [&](int i) { return driver->getTexture((textures + level.sky[i]).c_str()); };
    device->getSceneManager()->addSkyBoxSceneNode(face(0), face(5), face(1), face(2), face(3), face(4));
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, true);
}

void prepareNode(scene::ISceneNode* node) {
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    node->setMaterialFlag(video::EMF_FOG_ENABLE, true);
    // Leaf and grass cut-outs: alpha-tested like the engine's, not blended.
    for (u32 i = 0; i < node->getMaterialCount(); ++i) {
        video::SMaterial& material = node->getMaterial(i);
        video::ITexture* texture = material.getTexture(0);
        if (texture && texture->hasAlpha()) material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
    }
}

bool addModel(IrrlichtDevice* device, const std::string& models, const std::string& name, const core::vector3df& at,
              float yawDegrees, bool animated) {
    scene::ISceneManager* scene = device->getSceneManager();
    scene::IAnimatedMesh* mesh = scene->getMesh((models + name).c_str());
    if (!mesh) {
        std::fprintf(stderr, "peer: cannot load %s\n", name.c_str());
        return false;
    }
    scene::ISceneNode* node = animated ? static_cast<scene::ISceneNode*>(scene->addAnimatedMeshSceneNode(mesh))
                                       : scene->addMeshSceneNode(mesh->getMesh(0));
    node->setPosition(at);
    node->setRotation(core::vector3df(0, yawDegrees, 0));
    prepareNode(node);
    return true;
}

bool addObjects(IrrlichtDevice* device, const peer::Level& level, scene::ITerrainSceneNode* terrain,
                const std::string& models, const core::vector3df& eye) {
    auto ground = [&](float x, float z) { return terrain->getHeight(x, z); };
    for (const peer::Placement& p : level.statics) {
        const core::vector3df at(p.x, p.onGround ? ground(p.x, p.z) : p.y, p.z);
        if (!addModel(device, models, p.model, at, p.yawDegrees, false)) return false;
    }
    for (const peer::Placement& p : level.characters)
        if (!addModel(device, models, p.model, core::vector3df(p.x, ground(p.x, p.z), p.z), p.yawDegrees, true))
            return false;
    unsigned seed = 1;
    for (const peer::Forest& forest : level.forests) {
        for (const auto& [x, z] : forest.positions) {
            const core::vector3df at(x, ground(x, z), z);
            // The scene's camera does not move, so each tree's near or far model is chosen once.
            const bool near = at.getDistanceFrom(eye) < forest.switchDistance;
            const float yaw = static_cast<float>(rand_r(&seed)) / RAND_MAX * 3.0f * kDegrees;
            if (!addModel(device, models, near ? forest.nearModel : forest.farModel, at, yaw, false)) return false;
        }
    }
    return true;
}

// Read straight from the back buffer before the frame is presented: the engine's own screenshot call
// reads the front buffer, which the virtual X server leaves black.
void saveScreenshot(video::IVideoDriver* driver, const std::string& path) {
    const core::dimension2d<u32> size = driver->getScreenSize();
    video::IImage* shot = driver->createImage(video::ECF_A8R8G8B8, size);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.Width, size.Height, GL_BGRA, GL_UNSIGNED_BYTE, shot->lock());
    shot->unlock();
    video::IImage* upright = driver->createImage(video::ECF_A8R8G8B8, size);
    for (u32 y = 0; y < size.Height; ++y)
        for (u32 x = 0; x < size.Width; ++x) upright->setPixel(x, size.Height - 1 - y, shot->getPixel(x, y));
    driver->writeImageToFile(upright, path.c_str());
    upright->drop();
    shot->drop();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: peer_scene --root GAME --size WxH --frames N [--screenshot FILE]\n");
        return 2;
    }
    peer::Level level;
    if (!peer::readLevel(options.root, "level1.orv", level)) return 1;

    SIrrlichtCreationParameters parameters;
    parameters.DriverType = video::EDT_OPENGL;
    parameters.WindowSize = core::dimension2d<u32>(options.width, options.height);
    parameters.Bits = 32;
    parameters.ZBufferBits = 24;
    parameters.Vsync = false;
    IrrlichtDevice* device = createDeviceEx(parameters);
    if (!device) return 1;
    device->getLogger()->setLogLevel(ELL_WARNING);
    video::IVideoDriver* driver = device->getVideoDriver();
    const std::string textures = options.root + "/textures/";
    device->getFileSystem()->addFileArchive(textures.c_str(), true, true, io::EFAT_FOLDER);

    scene::ITerrainSceneNode* terrain = addTerrain(device, level, textures);
    if (!terrain) {
        std::fprintf(stderr, "peer: cannot build the terrain\n");
        return 1;
    }
    addSky(device, level, textures);
    const core::vector3df eye(level.playerX, terrain->getHeight(level.playerX, level.playerZ) + level.eyeAboveGround,
                              level.playerZ);
    if (!addObjects(device, level, terrain, options.root + "/models/", eye)) return 1;

    const video::SColor fog(255, static_cast<u32>(level.fogColour[0] * 255), static_cast<u32>(level.fogColour[1] * 255),
                            static_cast<u32>(level.fogColour[2] * 255));
    driver->setFog(fog, video::EFT_FOG_LINEAR, level.fogStart, level.fogEnd, 0.01f, true, false);
    scene::ICameraSceneNode* camera = device->getSceneManager()->addCameraSceneNode();
    const float yaw = level.playerYawDegrees / kDegrees;
    camera->setPosition(eye);
    camera->setTarget(eye + core::vector3df(std::sin(yaw), 0, std::cos(yaw)));
    camera->setNearValue(level.nearPlane);
    camera->setFarValue(level.farPlane);
    camera->setFOV(level.fieldOfView);
    camera->setAspectRatio(static_cast<f32>(options.width) / options.height);

    int drawn = 0;
    for (; drawn < options.frames && device->run(); ++drawn) {
        driver->beginScene(true, true, fog);
        device->getSceneManager()->drawAll();
        if (drawn + 1 == options.frames && !options.screenshot.empty()) saveScreenshot(driver, options.screenshot);
        driver->endScene();
    }
    device->drop();
    if (drawn < options.frames) std::fprintf(stderr, "peer: the window closed after %d frames\n", drawn);
    return drawn == options.frames ? 0 : 1;
}
