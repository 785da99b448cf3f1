#pragma once

#include <string>

#include "models/XFileOutline.h"

namespace Assimp {
class Importer;
}
struct aiScene;

// Reads an X file through the importing library with the library's own validation, after the file's
// outline has shown nothing the library cannot survive, and checks what comes back before any of our
// code walks it: frame depth, face and vertex indices, material indices, bone weights. The scene
// belongs to `importer`; null, with the reason in `error`, when the file is refused or unreadable.
const aiScene* readXFile(Assimp::Importer& importer, const std::string& path, unsigned steps, XFileOutline& outline,
                         std::string& error);
