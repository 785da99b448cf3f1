// Tools a developer runs from a script instead of playing: each does its work and ends the program.
#include "binding/Commands.h"
#include "binding/GameRootFile.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "core/TextureList.h"
#include "gfx/Device.h"
#include "gfx/ImageFile.h"
#include "gfx/Texture.h"

namespace {

// Writes the normal map made for texture slot `index` as a BMP image; a failure is logged with the
// file name, and the device's own words go to the console.
void saveNormalMap(Engine& engine, int index, const std::string& fileName) {
    const gfx::Texture* normalMap = engine.textures ? engine.textures->normalMap(index) : nullptr;
    const gfx::Device* device = GraphicsDevice::instance().device();
    const auto path = gameRootFile(engine, fileName);
    if (normalMap && device && path) {
        if (device->saveSurface(*normalMap->surfaceLevel(0), *path, gfx::ImageFileFormat::Bmp)) return;
        engine.reportDetail(device->lastError());
    }
    engine.log("Could Not Save Bump Map:", fileName);
}

// A texture name the level does not hold does nothing, so the program goes on.
void saveBumpMap(CommandCall& call) {
    const std::string textureName = call.nameArg(0);
    const std::string fileName = call.nameArg(1);
    Engine& engine = call.engine;
    const int index = engine.hashManager ? engine.hashManager->textures.lookup(textureName) : -1;
    if (index == -1) return;
    saveNormalMap(engine, index, fileName);
    engine.postQuitMessage();
}

}  // namespace

void addToolCommands(CommandTable& table) { table[67] = saveBumpMap; }
