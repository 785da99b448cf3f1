#pragma once

#include <memory>

class Content;

#include "models/ModelFrame.h"
#include "models/XFileImport.h"

class Engine;

// The lightmap that goes with a texture: its name with the extension replaced by "_lightmap.bmp".
std::string lightmapNameFor(const std::string& textureName);

// A mesh container from an imported mesh: textures through the level's texture list, skinned into
// palette groups when the file weighs its vertices, tangent-space vertices, device buffers. Failures to
// skin or to make the device mesh are logged and leave a container that loads on without them.
std::unique_ptr<ModelMeshContainer> buildMeshContainer(Content& content, const ImportedMesh& imported);
