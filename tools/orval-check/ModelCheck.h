#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/orval-check/Report.h"

class GameFolder;

// What the checks keep of one import: the importer's reason when it failed, else the parts the
// loaders insist on.
struct ImportedModel {
    bool loaded = false;
    std::string error;
    bool hasFrames = false;
    bool hasAnimations = false;
    std::string firstTexture;  // the texture of the file's first material; empty for none
};

// How the engine loads a model, which decides the importer's path and what it refuses at load.
enum class ModelUse {
    Pawn,       // animated; needs a frame and an animation set, or the pawn is not created
    Animation,  // animated; only its first animation set is taken
    Static,     // flattened into one mesh that needs a triangle: world segments, physics objects, trees, water
    Weapon,     // static, and the texture of its first material must load as well
};

// Loads the models a game names as the engine would and reports those it would refuse. Each file is
// imported once per import path however often it is named, since a world names the same rock over
// and over; every naming still gets its finding.
class ModelCheck {
public:
    explicit ModelCheck(const GameFolder& game) : game_(game) {}

    // Reports at `where`, with `severity`, a model `name` (a `what`: "model", "animation") that does
    // not exist or that the engine would not load for `use`. Returns whether it loads.
    bool check(const std::string& where, const char* what, const std::string& name, ModelUse use, Severity severity,
               Report& report);

private:
    const ImportedModel& imported(const std::string& path, bool animated);
    // Why the engine refuses an imported model for `use`, as the finding words it; empty when it takes it.
    std::string refusal(const ImportedModel& model, ModelUse use) const;
    std::string textureRefusal(const std::string& texture) const;

    const GameFolder& game_;
    std::map<std::pair<std::string, bool>, ImportedModel> imports_;  // by resolved path and whether animated
};
