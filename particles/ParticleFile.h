#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "particles/ParticleDefinition.h"

class Content;
class RenderStateTables;
class TokenReader;

namespace gfx {
class Texture;
}

// The image of one frame of an animated record: "smoke.bmp" with three frames is smoke0.bmp,
// smoke1.bmp and smoke2.bmp.
std::string frameFileName(const std::string& file, int frame);

// Reads the particle file into the manager's definitions and texture list. Each "BEGIN#" ... "END#"
// record is one effect; its name enters the engine's particle-effect table with the record's index,
// and its textures are loaded as the record names them. Keys after the last record's "END#" have no
// record to land in and are read past.
class ParticleFileLoader {
public:
    using TextureList = std::vector<std::unique_ptr<gfx::Texture>>;

    ParticleFileLoader(Content& content, const RenderStateTables* states, std::vector<ParticleDefinition>& definitions,
                       TextureList& textures)
        : content_(content), states_(states), definitions_(definitions), textures_(textures) {}

    // False when the file cannot be opened or one of its textures does not load; the definitions and
    // textures read before the failure stay.
    bool load(std::string_view fileName);

private:
    bool readKey(TokenReader& in, const std::string& key, ParticleDefinition& record);
    void beginRecord(ParticleDefinition& record) const;
    void readType(TokenReader& in, ParticleDefinition& record) const;
    void readName(TokenReader& in, ParticleDefinition& record) const;
    void readBlend(TokenReader& in, ParticleDefinition& record) const;
    bool readTextures(TokenReader& in, ParticleDefinition& record);
    bool loadTexture(const std::string& name, int& slot);

    Content& content_;
    const RenderStateTables* states_;
    std::vector<ParticleDefinition>& definitions_;
    TextureList& textures_;
    std::size_t textureCapacity_ = 0;
    int current_ = 0;
};
