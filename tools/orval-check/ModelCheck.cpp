/*
 * Imports each model a game names the way the engine would for its use and words why the engine
 * would refuse it. check() resolves the file, imported() runs or reuses the import for the path
 * and for whether it is animated, and refusal() applies the use's demands to what was kept. A
 * weapon's first texture is checked as an image on top of its mesh.
 */
#include "tools/orval-check/ModelCheck.h"

#include "gfx/MeshGeometry.h"
#include "models/XFileImport.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/MediaFormats.h"
#include "world/StaticModelImport.h"

namespace {

// As a pawn's model and its animation files are read.
ImportedModel importAnimated(const std::string& path) {
    ImportedModel model;
    const auto scene = importXFile(path, model.error);
    if (!scene) return model;
    model.loaded = true;
    // A scene without root frames or without animation sets is still loaded; refusal() decides
    // what that means for the use.
    model.hasFrames = !scene->roots.empty();
    model.hasAnimations = !scene->animations.empty();
    return model;
}

// As scenery, physics objects, trees, water and weapons are read: flattened, then held to the
// geometry checks the mesh is made under.
ImportedModel importStatic(const std::string& path) {
    ImportedModel model;
    const auto data = importStaticModel(path, model.error);
    // A file that imports but fails the geometry checks keeps loaded false with the geometry's
    // reason.
    if (!data || !gfx::validateGeometry(data->geometry, model.error)) return model;
    model.loaded = true;
    if (!data->materialTextures.empty()) model.firstTexture = data->materialTextures.front();
    return model;
}

}  // namespace

bool ModelCheck::check(const std::string& where, const char* what, const std::string& name, ModelUse use,
                       Severity severity, Report& report) {
    const std::string shown = std::string(what) + " " + GameFolder::shown("models", name);
    if (!game_.hasFile("models", name)) {
        report.add(severity, where, shown + " does not exist");
        return false;
    }
    const bool animated = use == ModelUse::Pawn || use == ModelUse::Animation;
    // The import is shared by every naming of the same file used the same way, but each naming
    // gets its own finding.
    const std::string refused = refusal(imported(game_.resolve("models", name), animated), use);
    if (refused.empty()) return true;
    report.add(severity, where, shown + " " + refused);
    return false;
}

const ImportedModel& ModelCheck::imported(const std::string& path, bool animated) {
    const auto key = std::make_pair(path, animated);
    // The same file named once as a pawn and once as scenery is imported twice, once down each
    // path.
    if (const auto known = imports_.find(key); known != imports_.end()) return known->second;
    // A reference into the std::map stays valid as later imports are added.
    return imports_.emplace(key, animated ? importAnimated(path) : importStatic(path)).first->second;
}

std::string ModelCheck::refusal(const ImportedModel& model, ModelUse use) const {
    if (!model.loaded) return "cannot be loaded: " + model.error;
    switch (use) {
    case ModelUse::Pawn:
        if (!model.hasFrames) return "has no frame: the pawn cannot be created";
        if (!model.hasAnimations) return "has no animation set: the pawn cannot be created";
        return {};
    case ModelUse::Animation:
        // An animation needs no frame, only a set.
        return model.hasAnimations ? std::string() : "has no animation set: its track stays empty";
    case ModelUse::Weapon: return textureRefusal(model.firstTexture);
    case ModelUse::Static: return {};
    }
    return {};
}

// A weapon's first texture is loaded with its mesh, and the weapon is refused without it.
std::string ModelCheck::textureRefusal(const std::string& texture) const {
    // A model without a material texture is not refused on that account.
    if (texture.empty()) return {};
    const std::string shown = "names texture " + GameFolder::shown("textures", texture) + ", which ";
    if (!game_.hasFile("textures", texture)) return shown + "does not exist: the weapon does not load";
    const std::string problem = imageProblem(game_.resolve("textures", texture));
    return problem.empty() ? std::string() : shown + "cannot be read (" + problem + "): the weapon does not load";
}
