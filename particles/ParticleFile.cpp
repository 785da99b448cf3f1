/*
 * Parses the particle file, a stream of "KEY#" tokens each followed by its operands, into the
 * definitions vector and the shared texture list. load sizes the definitions by a first pass that
 * counts "BEGIN#" tokens, then walks the tokens again, sending each to readKey with the record at
 * current_; "END#" alone moves current_ on. Keys that need loader state (BEGIN#, TYPE#,
 * EFFECTNAME#, BLEND#, TEXTURENAME#) have their own methods, and keys that only store operands go
 * through the kFieldKeys table. A record keeps list indices of its textures, and TYPE# has to come
 * before TEXTURENAME# for readTextures to see the frame count.
 */
#include "particles/ParticleFile.h"

#include <algorithm>
#include <string>

#include "core/RenderStateTables.h"
#include "core/Content.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"
#include "gfx/Texture.h"
#include "gfx/TextureLoader.h"

namespace {

// Separate statements fix the read order as x, y, z, matching the file.
math::Vec3 readVec3(TokenReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    return {x, y, in.readFloat()};
}

math::Vec4 readVec4(TokenReader& in) {
    const math::Vec3 xyz = readVec3(in);
    return {xyz.x, xyz.y, xyz.z, in.readFloat()};
}

// Six operands: the three of the minimum, then the three of the maximum.
void readRange(TokenReader& in, math::Vec3& minimum, math::Vec3& maximum) {
    minimum = readVec3(in);
    maximum = readVec3(in);
}

// The keys whose operands go straight into the record.
using FieldReader = void (*)(TokenReader&, ParticleDefinition&);
struct FieldKey {
    std::string_view key;
    FieldReader read;
};

// readKey searches this linearly with the exact token, trailing '#' included; each reader takes
// exactly the operands its key has in the file.
const FieldKey kFieldKeys[] = {
    {"GROW#",
     [](TokenReader& in, ParticleDefinition& d) {
         // GROW# both switches growth on and sets its value, so a record without it keeps grows
         // false from beginRecord.
         d.grows = true;
         d.grow = in.readFloat();
     }},
    {"RADIUS#", [](TokenReader& in, ParticleDefinition& d) { d.radius = in.readFloat(); }},
    {"VELOCITY#", [](TokenReader& in, ParticleDefinition& d) { readRange(in, d.velocityMin, d.velocityMax); }},
    {"ACCELERATION#",
     [](TokenReader& in, ParticleDefinition& d) { readRange(in, d.accelerationMin, d.accelerationMax); }},
    {"LIFETIME#", [](TokenReader& in, ParticleDefinition& d) { d.lifetime = in.readFloat(); }},
    {"BLENDTWO#", [](TokenReader& in, ParticleDefinition& d) { d.blendTwo = in.readSwitch(); }},
    {"COLOR#", [](TokenReader& in, ParticleDefinition& d) { d.colour = readVec4(in); }},
    {"COLORFADE01#", [](TokenReader& in, ParticleDefinition& d) { d.colourFades[0] = readVec4(in); }},
    {"COLORFADE02#", [](TokenReader& in, ParticleDefinition& d) { d.colourFades[1] = readVec4(in); }},
    {"COLORFADE03#", [](TokenReader& in, ParticleDefinition& d) { d.colourFades[2] = readVec4(in); }},
    {"STARTOFFSET#", [](TokenReader& in, ParticleDefinition& d) { readRange(in, d.startOffsetMin, d.startOffsetMax); }},
    {"GRAVITY#", [](TokenReader& in, ParticleDefinition& d) { d.gravity = readVec3(in); }},
    {"USEZWRITE#", [](TokenReader& in, ParticleDefinition& d) { d.zWrite = in.readSwitch(); }},
    {"BOUNCE#", [](TokenReader& in, ParticleDefinition& d) { d.bounce = in.readSwitch(); }},
    {"TOTALTIME#",
     [](TokenReader& in, ParticleDefinition& d) {
         d.totalTime = in.readFloat();
         // Any total time that is not positive, such as 0 or -1, makes the emitter endless; 2.5
         // makes it stop once its timer passes 2.5.
         d.endless = !(d.totalTime > 0.0f);
     }},
    {"SIZE#", [](TokenReader& in, ParticleDefinition& d) { d.size = in.readFloat(); }},
    {"EMITRATE#", [](TokenReader& in, ParticleDefinition& d) { d.emitRate = in.readFloat(); }},
    {"NUMPARTICLES#", [](TokenReader& in, ParticleDefinition& d) { d.particleCount = in.readInt(); }},
};

// Counts every BEGIN# in the whole file, including one with no matching END#; the reader is taken
// by value, so this pass advances only the copy.
int countRecords(TokenReader in) {
    int count = 0;
    std::string token;
    while (in.next(token)) count += token == "BEGIN#" ? 1 : 0;
    return count;
}

}  // namespace

// Drops the extension only when the last '.' comes after the last '/' or '\\', so "fx.v2/smoke"
// keeps its whole name and gives "fx.v2/smoke0.bmp", while "smoke.tga" gives "smoke0.bmp"; the new
// extension is always ".bmp".
std::string frameFileName(const std::string& file, int frame) {
    const std::size_t dot = file.rfind('.');
    const std::size_t folder = file.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (folder == std::string::npos || dot > folder);
    return file.substr(0, hasExtension ? dot : file.size()) + std::to_string(frame) + ".bmp";
}

bool ParticleFileLoader::load(std::string_view fileName) {
    TokenReader in;
    // An empty name or a file that will not open returns false before anything is reset, so the
    // earlier definitions and textures stay.
    if (fileName.empty() || !in.open(content_.mediaPath("data", fileName))) return false;
    // Every record starts value-initialised; a file with no BEGIN# leaves the vector empty, and
    // every key then lands in the unkept record.
    definitions_.assign(static_cast<std::size_t>(countRecords(in)), ParticleDefinition{});
    // kMaxTextures per counted record; loadTexture refuses to grow the list past this.
    textureCapacity_ = definitions_.size() * ParticleDefinition::kMaxTextures;
    // Textures from an earlier load are dropped, so texture indices restart at 0.
    textures_.clear();
    current_ = 0;

    // Past the last record the keys still consume their operands, into a record nobody keeps.
    ParticleDefinition unkept;
    std::string token;
    while (in.next(token)) {
        if (token == "END#") {
            // Records are numbered by END# tokens, not BEGIN#: keys before the first END# fill
            // record 0, and a missing END# makes two records share one slot.
            ++current_;
            continue;
        }
        const bool kept = current_ < static_cast<int>(definitions_.size());
        // These two only skip their operand here, since readName would register the name against a
        // row beyond the definitions and readTextures would load images that no kept record points
        // to.
        if (!kept && (token == "EFFECTNAME#" || token == "TEXTURENAME#")) {
            in.readToken();
            continue;
        }
        // A false stops the whole load, with the records and textures read so far left in place.
        if (!readKey(in, token, kept ? definitions_[current_] : unkept)) return false;
    }
    return true;
}

// A token that matches no key is passed over without reading any operands.
bool ParticleFileLoader::readKey(TokenReader& in, const std::string& key, ParticleDefinition& record) {
    if (key == "BEGIN#") {
        beginRecord(record);
    } else if (key == "TYPE#") {
        readType(in, record);
    } else if (key == "EFFECTNAME#") {
        readName(in, record);
    } else if (key == "BLEND#") {
        readBlend(in, record);
    } else if (key == "TEXTURENAME#") {
        return readTextures(in, record);
    } else {
        const auto field = std::find_if(std::begin(kFieldKeys), std::end(kFieldKeys),
                                        [&key](const FieldKey& entry) { return entry.key == key; });
        if (field != std::end(kFieldKeys)) field->read(in, record);
    }
    return true;
}

// Only these fields start afresh; a record that omits another key keeps the zero it was created with.
void ParticleFileLoader::beginRecord(ParticleDefinition& record) const {
    // The END# count so far, which for a kept record is its position in definitions_.
    record.index = current_;
    record.sourceBlend = ParticleDefinition::kDefaultSourceBlend;
    record.destinationBlend = ParticleDefinition::kDefaultDestinationBlend;
    record.blendTwo = false;
    record.frameCount = 0;
    record.radius = 0.0f;
    record.emitRate = 0.0f;
    record.totalTime = 0.0f;
    record.endless = true;
    record.size = 0.0f;
    record.particleCount = 0;
    record.grows = false;
    record.grow = 0.0f;
}

// The frame count is kept within the texture slots, since drawing steps through that many of them.
void ParticleFileLoader::readType(TokenReader& in, ParticleDefinition& record) const {
    // Any other type reads no further operands; ANIMATED is followed by a frame count and a frame
    // duration.
    if (in.readToken() != "ANIMATED") return;
    // A count of -3 becomes 0, and one above kMaxTextures becomes kMaxTextures.
    record.frameCount = std::clamp(in.readInt(), 0, ParticleDefinition::kMaxTextures);
    record.frameDuration = in.readFloat();
}

void ParticleFileLoader::readName(TokenReader& in, ParticleDefinition& record) const {
    const std::string name = in.readToken();
    record.name.assign(name);
    // The effect is registered under current_, its row in definitions_; without name tables the
    // name is stored on the record only.
    if (HashManager* tables = content_.nameTables()) tables->particleEffects.insert(record.name.view(), current_);
}

// A blend name that is not a render-state value keeps the record's default for that side.
void ParticleFileLoader::readBlend(TokenReader& in, ParticleDefinition& record) const {
    // Both names are read before either is looked up, so an unknown name never shifts the next
    // operand.
    const std::string source = in.readToken();
    const std::string destination = in.readToken();
    const auto valueOf = [this](const std::string& name, int fallback) {
        const HashManager* tables = content_.nameTables();
        // A lookup result of 0 counts as no such render state, as does having no name tables or no
        // translation tables.
        const int number = tables ? tables->renderStates.lookup(name) : 0;
        if (number == 0 || !states_) return fallback;
        return static_cast<int>(states_->translate(RenderStateTables::Category::Value, number));
    };
    record.sourceBlend = valueOf(source, ParticleDefinition::kDefaultSourceBlend);
    record.destinationBlend = valueOf(destination, ParticleDefinition::kDefaultDestinationBlend);
}

// An animated record loads one numbered image per frame; any other loads the file itself.
bool ParticleFileLoader::readTextures(TokenReader& in, ParticleDefinition& record) {
    const std::string file = in.readToken();
    // A record that is not animated takes its one image, under its exact name, into slot 0.
    if (!record.animated()) return loadTexture(file, record.textures[0]);
    for (int frame = 0; frame < record.frameCount; ++frame) {
        // Frames stop at the first image that fails, leaving the earlier frames loaded.
        if (!loadTexture(frameFileName(file, frame), record.textures[frame])) return false;
    }
    return true;
}

bool ParticleFileLoader::loadTexture(const std::string& name, int& slot) {
    // Preset so that a full list, where gfx::loadTexture is never called, still reports a reason.
    std::string error = "the particle texture list is full";
    std::unique_ptr<gfx::Texture> texture;
    if (textures_.size() < textureCapacity_) texture = gfx::loadTexture(content_.mediaPath("textures", name), error);
    if (!texture) {
        content_.log("Could Not Load Particle Texture.", name);
        content_.reportDetail(error);
        return false;
    }
    // The slot receives the texture's index in the shared list, taken before the push.
    slot = static_cast<int>(textures_.size());
    textures_.push_back(std::move(texture));
    return true;
}
