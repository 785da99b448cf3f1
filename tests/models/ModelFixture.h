#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "XFileText.h"
#include "engine/EngineFixture.h"
#include "core/HashManager.h"
#include "core/TextureList.h"
#include "models/AnimatedModel.h"
#include "models/ModelFrame.h"

// Writes models/<name> under `root`; the media path of the file.
inline std::string writeXFile(const std::filesystem::path& root, Engine& engine, const std::string& name,
                              const std::string& text) {
    std::ofstream(root / "models" / name) << text;
    return engine.mediaPath("models", name);
}

// The message, then the name, as two consecutive lines of the message log.
inline bool loggedPair(const Engine& engine, const std::string& message, const std::string& name) {
    const auto& lines = engine.messageLog.lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == message && lines[i + 1] == name) return true;
    }
    return false;
}

// An engine with a texture list and an empty models folder, driven by hand; X files are written into
// the folder from their text or from a description.
class ModelFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(root / "models");
        std::filesystem::create_directories(root / "textures");
        engine = std::make_unique<Engine>(root.string());
        engine->hashManager = std::make_unique<HashManager>();
        engine->textures = std::make_unique<TextureList>(50);
    }
    void TearDown() override {
        engine.reset();
        EngineFixture::TearDown();
    }

    // The media path of the written file.
    std::string writeModel(const std::string& name, const std::string& text) {
        return writeXFile(root, *engine, name, text);
    }
    std::string writeModel(const std::string& name, const content::XFile& file) {
        return writeModel(name, content::xFileText(file));
    }

    std::unique_ptr<Engine> engine;
};

// Frames: "Root" at the origin carrying the mesh, with bones "Left" at x = -10 and "Right" at x = +10.
// The mesh is two unit boxes around the bones, each weighed wholly by its bone; one animation set
// ("sway") moves "Right" from x = 10 to x = 20 over 1 s.
content::XFile twoBoneFigure();

// A unit box (12 triangles) centred on `centre`, appended to `mesh`; its vertices weigh 1 on `bone`.
void appendBox(content::XMesh& mesh, content::XVector centre, float half, int bone);
